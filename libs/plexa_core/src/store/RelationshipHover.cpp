#include "plexa_core/store/RelationshipHover.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string RelationshipHoverTarget::debugDescription() const {
  if (isWhole()) return "whole";
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("part")
      .addBodyComponent(partPointer().debugDescription())
      .build();
}

std::string RelationshipHover::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipHover")
      .addBodyComponent("identifier", identifier)
      .addBodyComponent("target", target.debugDescription())
      .build();
}

}  // namespace plexa_core
