#include "plexa_core/canvas/RelationshipPreviewDescriptor.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string_view RelationshipPreviewDescriptor::caseName() const {
  if (is<Drag>()) return "drag";
  if (is<Untyped>()) return "untyped";
  return "typed";
}

std::string RelationshipPreviewDescriptor::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("RelationshipPreviewDescriptor").addLabelComponentEnumCaseFor(*this);
  visit([&](const auto& descriptor) { builder.addBodyComponent(descriptor); });
  return builder.build();
}

}  // namespace plexa_core
