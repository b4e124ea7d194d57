#include "plexa_core/store/DocumentStateSelection.h"

#include <vector>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_model/operations/SubDiagramExtraction.h"

namespace plexa_core {

namespace {

// One side of a selection change: the items of one selection that the other lacks, with the
// labels of its relationships.
struct SelectionChangeSide {
  std::vector<plexa_model::Diagram::ElementIdentifier> elements;
  std::vector<plexa_model::Diagram::RelationshipIdentifier> relationships;
  plexa_model::Diagram::RelationshipLabelIdentifierSet labels;

  // Throws relationshipMissing.
  static SelectionChangeSide itemsMissingFrom(const CanvasSelection& selection, const CanvasSelection& other,
                                              const plexa_model::Diagram& diagram) {
    SelectionChangeSide side;
    for (const CanvasSelectionItem& item : selection.items) {
      if (other.items.contains(item)) continue;
      const plexa_model::ObjectIdentifier& identifier = item.objectIdentifier();
      if (const auto* element = identifier.elementValueIfPresent())
        side.elements.push_back(*element);
      else if (const auto* relationship = identifier.relationshipValueIfPresent())
        side.relationships.push_back(*relationship);
    }
    side.labels = diagram.identifiersOfLabelsAttachedToRelationships(side.relationships);
    return side;
  }

  void mark(vellox::CanvasContent& content, bool isSelected, const vellox::CanvasChangeToken& changeToken) const {
    for (const auto& identifier : elements) {
      const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::element(identifier);
      if (!content.containsObject(objectIdentifier)) continue;
      content.changeTypedObject<ElementCanvasObject>(objectIdentifier, changeToken, [&](ElementCanvasObject& object) {
        object.interactionState().isSelected = isSelected;
      });
    }
    for (const auto& identifier : relationships) {
      const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::relationship(identifier);
      if (!content.containsObject(objectIdentifier)) continue;
      content.changeTypedObject<RelationshipCanvasObject>(
          objectIdentifier, changeToken,
          [&](RelationshipCanvasObject& object) { object.interactionState().isSelected = isSelected; });
    }
    for (const auto& identifier : labels) {
      const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::relationshipLabel(identifier);
      if (!content.containsObject(objectIdentifier)) continue;
      content.changeTypedObject<RelationshipLabelCanvasObject>(
          objectIdentifier, changeToken,
          [&](RelationshipLabelCanvasObject& object) { object.interactionState().isSelected = isSelected; });
    }
  }
};

}  // namespace

std::string_view toString(CanvasSelectionAdjustmentMode mode) {
  switch (mode) {
    case CanvasSelectionAdjustmentMode::replace:
      return "replace";
    case CanvasSelectionAdjustmentMode::extendByToggling:
      return "extendByToggling";
  }
  return "unknown";
}

std::optional<plexa_model::Diagram> extractSubDiagramForCurrentSelection(const DocumentState& state) {
  plexa_model::SubDiagramSelection selection;
  selection.elementIdentifiers = state.canvasState.selection.elementIdentifiers();
  if (selection.elementIdentifiers.empty()) return std::nullopt;
  selection.relationshipIdentifiers = state.canvasState.selection.relationshipIdentifiers();
  return plexa_model::subDiagram(state.diagram, selection, plexa_model::SubDiagramTypesInclusionRule::usedOnly);
}

void setCanvasSelection(DocumentState& state, const CanvasSelection& selection,
                        const vellox::CanvasChangeToken& changeToken) {
  const CanvasSelection& current = state.canvasState.selection;
  // Both label lookups come first, so a failing one leaves the selection in step with the canvas.
  const SelectionChangeSide deselected = SelectionChangeSide::itemsMissingFrom(current, selection, state.diagram);
  const SelectionChangeSide selected = SelectionChangeSide::itemsMissingFrom(selection, current, state.diagram);
  state.canvasState.selection = selection;
  deselected.mark(state.canvasContent, false, changeToken);
  selected.mark(state.canvasContent, true, changeToken);
}

}  // namespace plexa_core
