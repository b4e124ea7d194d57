#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"

#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementHoverMenuComponentLayout.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {

ElementHoverMenuCanvasObject::ElementHoverMenuCanvasObject(
    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier, plexa_model::GridRect elementFrame,
    ElementHoverMenuState state, ElementHoverMenuDebugAppearance debugAppearance, SharedCanvasScaleContext scaleContext)
    : identifier_(canvas_object_identifier::elementHoverMenu()),
      elementIdentifier_(std::move(elementIdentifier)),
      elementFrame_(elementFrame),
      state_(std::move(state)),
      debugAppearance_(debugAppearance),
      scaleContext_(std::move(scaleContext)) {}

vellox::AbsoluteComponent ElementHoverMenuCanvasObject::provideComponent() const {
  return vellox::absolute(ElementHoverMenuComponentLayout::computeFor<>(elementFrame_, state_, *scaleContext_),
                          [&](const ElementHoverMenuComponentLayout& layout) {
                            return ElementHoverMenuComponent(layout, elementIdentifier_, state_, debugAppearance_);
                          });
}

vellox::AnyCanvasObject ElementHoverMenuCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  ElementHoverMenuCanvasObject copy = *this;
  copy.scaleContext_ = std::move(scaleContext);
  return copy;
}

bool ElementHoverMenuCanvasObject::operator==(const ElementHoverMenuCanvasObject& other) const {
  return identifier_ == other.identifier_ && elementIdentifier_ == other.elementIdentifier_ &&
         elementFrame_ == other.elementFrame_ && state_ == other.state_ && debugAppearance_ == other.debugAppearance_ &&
         scaleContext_ == other.scaleContext_;
}

std::string ElementHoverMenuCanvasObject::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementHoverMenuCanvasObject")
      .addBodyComponent("elementIdentifier", elementIdentifier_)
      .addBodyComponent("elementFrame", elementFrame_)
      .addBodyComponent("state", state_)
      .addBodyComponent("debugAppearance", debugAppearance_)
      .addBodyComponent("scaleContext", *scaleContext_)
      .build();
}

}  // namespace plexa_core
