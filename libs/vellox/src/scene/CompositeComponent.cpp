#include "vellox/scene/CompositeComponent.h"

#include "toolwerk/DebugDescription.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {

std::string_view toString(CompositeComponentLabel label) {
  switch (label) {
    case CompositeComponentLabel::composite:
      return "composite";
    case CompositeComponentLabel::background:
      return "background";
    case CompositeComponentLabel::overlay:
      return "overlay";
    case CompositeComponentLabel::stack:
      return "stack";
  }
  return {};
}

RenderOperation CompositeComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  // Children may lie partly outside the box; only what lies inside is drawn.
  return RenderOperation::clip(Mask::rect(bounds()), std::move(childOperations));
}

std::string CompositeComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(toString(label()))
      .addBodyComponent("bounds", bounds())
      .addBodyComponent("childrenCount", childComponents().size())
      .build();
}

}  // namespace vellox
