#include "plexa_core/store/CanvasSelection.h"

#include <algorithm>
#include <vector>

#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {

std::string CanvasSelectionItem::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasSelectionItem")
      .addLabelComponent("object")
      .addBodyComponent(objectIdentifier_)
      .build();
}

const CanvasSelection& CanvasSelection::empty() {
  static const CanvasSelection selection;
  return selection;
}

CanvasSelection CanvasSelection::forSelectionRect(const vellox::Rect& selectionRect, const vellox::Canvas& canvas) {
  CanvasSelection selection;
  // Several areas of one object, or a relationship met by its contour and a label, collapse
  // into one item.
  for (const vellox::AnyHitArea& hitArea :
       vellox::hitTest(canvas, selectionRect, hit_test_constraint::selectionRectInteraction())) {
    if (const auto* body = hitArea.getIf<ElementBodyHitArea>())
      selection.insertElement(body->elementIdentifier());
    else if (const auto* contour = hitArea.getIf<RelationshipContourHitArea>())
      selection.insertRelationship(contour->relationshipIdentifier());
    else if (const auto* label = hitArea.getIf<RelationshipLabelHitArea>())
      selection.insertRelationship(label->relationshipIdentifier);
  }
  return selection;
}

std::unordered_set<CanvasSelection::ElementIdentifier> CanvasSelection::elementIdentifiers() const {
  std::unordered_set<ElementIdentifier> identifiers;
  for (const CanvasSelectionItem& item : items)
    if (const ElementIdentifier* identifier = item.objectIdentifier().elementValueIfPresent())
      identifiers.insert(*identifier);
  return identifiers;
}

std::unordered_set<CanvasSelection::RelationshipIdentifier> CanvasSelection::relationshipIdentifiers() const {
  std::unordered_set<RelationshipIdentifier> identifiers;
  for (const CanvasSelectionItem& item : items)
    if (const RelationshipIdentifier* identifier = item.objectIdentifier().relationshipValueIfPresent())
      identifiers.insert(*identifier);
  return identifiers;
}

std::unordered_set<plexa_model::ObjectIdentifier> CanvasSelection::identifiersOfObjects(
    plexa_model::ObjectKind kind) const {
  std::unordered_set<plexa_model::ObjectIdentifier> identifiers;
  for (const CanvasSelectionItem& item : items)
    if (item.objectIdentifier().objectKind() == kind) identifiers.insert(item.objectIdentifier());
  return identifiers;
}

bool CanvasSelection::containsElement(const ElementIdentifier& identifier) const {
  return items.contains(CanvasSelectionItem::object(plexa_model::ObjectIdentifier::element(identifier)));
}

bool CanvasSelection::containsRelationship(const RelationshipIdentifier& identifier) const {
  return items.contains(CanvasSelectionItem::object(plexa_model::ObjectIdentifier::relationship(identifier)));
}

std::string CanvasSelection::debugDescription() const {
  // Sorted, so that equal selections read the same whatever the set's order.
  std::vector<std::string> elements;
  std::vector<std::string> relationships;
  for (const CanvasSelectionItem& item : items) {
    const plexa_model::ObjectIdentifier& identifier = item.objectIdentifier();
    if (identifier.isElement())
      elements.push_back(identifier.elementValue().rawIdentifier());
    else
      relationships.push_back(identifier.relationshipValue().rawIdentifier());
  }
  std::ranges::sort(elements);
  std::ranges::sort(relationships);
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasSelection")
      .addBodyComponent("elements", elements)
      .addBodyComponent("relationships", relationships)
      .build();
}

}  // namespace plexa_core
