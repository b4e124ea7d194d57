#include "plexa_core/events/CanvasContextMenu.h"

#include "plexa_core/store/DocumentState.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string CanvasContextMenuSingleRelationshipTarget::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(caseName());
  if (is<Label>()) builder.addBodyComponent(as<Label>().identifier.rawIdentifier());
  return builder.build();
}

CanvasContextMenuDescriptor CanvasContextMenuDescriptor::forSelection(
    const std::optional<CanvasSelection>& newSelection,
    const std::optional<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>>& identifierOfTargetRelationshipLabel,
    const DocumentState& state) {
  const CanvasSelection& selection = newSelection ? *newSelection : state.canvasState.selection;
  // Counted without building identifier sets: the menu opens on every right click.
  std::size_t elementCount = 0;
  std::size_t relationshipCount = 0;
  for (const CanvasSelectionItem& item : selection.items) {
    if (item.objectIdentifier().isElement())
      ++elementCount;
    else if (item.objectIdentifier().isRelationship())
      ++relationshipCount;
  }
  if (elementCount == 0 && relationshipCount == 0) return canvas();
  if (elementCount > 0 && relationshipCount > 0) return multipleObjects();
  if (elementCount == 1) return singleElement();
  if (elementCount > 1) return multipleElements();
  if (relationshipCount > 1) return multipleRelationships();
  return singleRelationship(identifierOfTargetRelationshipLabel
                                ? CanvasContextMenuSingleRelationshipTarget::label(*identifierOfTargetRelationshipLabel)
                                : CanvasContextMenuSingleRelationshipTarget::body());
}

std::string_view CanvasContextMenuDescriptor::caseName() const {
  if (is<SingleRelationship>()) return "singleRelationship";
  if (is<Canvas>()) return "canvas";
  if (is<SingleElement>()) return "singleElement";
  if (is<MultipleElements>()) return "multipleElements";
  if (is<MultipleRelationships>()) return "multipleRelationships";
  return "multipleObjects";
}

std::string CanvasContextMenuDescriptor::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(caseName());
  if (is<SingleRelationship>()) builder.addBodyComponent(as<SingleRelationship>().target);
  return builder.build();
}

}  // namespace plexa_core
