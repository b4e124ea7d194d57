#include "plexa_core/canvas/RelationshipHitArea.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

RelationshipHover RelationshipPartHitArea::hover(ModifierFlags eventModifierFlags) const {
  const bool actsOnWhole = eventModifierFlags.containsAny(ModifierFlags::option.union_(ModifierFlags::command));
  return RelationshipHover{relationshipIdentifier_, actsOnWhole ? RelationshipHoverTarget::whole()
                                                                : RelationshipHoverTarget::part(partPointer_)};
}

std::string RelationshipPartHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipPartHitArea")
      .addBodyComponent("relationshipIdentifier", relationshipIdentifier_)
      .addBodyComponent("partPointer", partPointer_.debugDescription())
      .build();
}

std::string RelationshipContourHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipContourHitArea")
      .addBodyComponent("relationshipIdentifier", relationshipIdentifier_)
      .build();
}

std::optional<toolwerk::IdentifierOf<plexa_model::Relationship>> relationshipIdentifierOfHitArea(
    const vellox::AnyHitArea& hitArea) {
  if (const auto* part = hitArea.getIf<RelationshipPartHitArea>()) return part->relationshipIdentifier();
  if (const auto* contour = hitArea.getIf<RelationshipContourHitArea>()) return contour->relationshipIdentifier();
  return std::nullopt;
}

}  // namespace plexa_core
