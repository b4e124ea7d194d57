#include "plexa_model/diagram/RelationshipInteractiveTarget.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::string RelationshipInteractiveAnchorTarget::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("interactiveAnchorPointer", interactiveAnchorPointer)
      .build();
}

std::string RelationshipInteractiveTarget::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  visit([&](const auto& payload) { builder.addBodyComponent(payload); });
  return builder.build();
}

std::string RelationshipInteractiveInsertionTarget::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  visit([&](const auto& payload) { builder.addBodyComponent(payload); });
  return builder.build();
}

}  // namespace plexa_model
