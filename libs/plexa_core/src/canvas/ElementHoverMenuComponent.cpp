#include "plexa_core/canvas/ElementHoverMenuComponent.h"

#include <optional>
#include <utility>

#include "plexa_core/canvas/ElementHoverMenuButtonsComponent.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent elementHoverMenuHitAreaBody(const ElementHoverMenuHitAreaComponentLayout& layout,
                                                      const toolwerk::IdentifierOf<plexa_model::Element>& element,
                                                      const ElementHoverMenuDebugAppearance& debugAppearance) {
  std::optional<vellox::FillStyle> fill;
  std::optional<vellox::StrokeStyle> stroke;
  if (debugAppearance.showsHitArea) {
    fill = vellox::FillStyle(vellox::Color::orange.withAlpha(0.1), vellox::defaultFillRule);
    stroke = vellox::StrokeStyle(vellox::Color::orange.withAlpha(0.5), 1.0f, vellox::defaultLineCap,
                                 vellox::LineJoin::default_(), std::nullopt);
  }
  return vellox::hitArea(ElementHoverMenuHitArea{element},
                         vellox::rect(layout.size(), vellox::defaultShapeFillSpan, std::move(fill), std::move(stroke)));
}

const vellox::Color elementHoverMenuOutlineGrey(0.6, 1.0);

vellox::RelativeComponent elementHoverMenuBody(const ElementHoverMenuComponentLayout& layout,
                                               const toolwerk::IdentifierOf<plexa_model::Element>& element,
                                               const ElementHoverMenuState& state,
                                               const ElementHoverMenuDebugAppearance& debugAppearance) {
  return vellox::composite(
      layout.size(),
      {vellox::absolute(layout.hitAreaLayout(),
                        [&](const ElementHoverMenuHitAreaComponentLayout& hitArea) {
                          return ElementHoverMenuHitAreaComponent(hitArea, element, debugAppearance);
                        }),
       vellox::absolute(layout.outlineLayout(),
                        [](const ElementHoverMenuOutlineComponentLayout& outline) {
                          return ElementHoverMenuOutlineComponent(outline);
                        }),
       vellox::absolute(layout.buttonsLayout(), [&](const ElementHoverMenuButtonsComponentLayout& buttons) {
         return ElementHoverMenuButtonsComponent(buttons, element, state);
       })});
}

}  // namespace

std::string ElementHoverMenuDebugAppearance::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementHoverMenuDebugAppearance")
      .addBodyComponent("showsHitArea", showsHitArea)
      .build();
}

std::string ElementHoverMenuHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementHoverMenuHitArea")
      .addBodyComponent("elementIdentifier", elementIdentifier)
      .build();
}

ElementHoverMenuHitAreaComponent::ElementHoverMenuHitAreaComponent(
    ElementHoverMenuHitAreaComponentLayout layout, toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
    ElementHoverMenuDebugAppearance debugAppearance)
    : CustomComponentOf(elementHoverMenuHitAreaBody(layout, elementIdentifier, debugAppearance)),
      layout_(layout),
      elementIdentifier_(std::move(elementIdentifier)),
      debugAppearance_(debugAppearance) {}

ElementHoverMenuOutlineComponent::ElementHoverMenuOutlineComponent(ElementHoverMenuOutlineComponentLayout layout)
    : CustomComponentOf(DashedOutlineComponent(layout.outlinePattern(), elementHoverMenuOutlineGrey)),
      layout_(std::move(layout)) {}

ElementHoverMenuComponent::ElementHoverMenuComponent(ElementHoverMenuComponentLayout layout,
                                                     toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                                     ElementHoverMenuState state,
                                                     ElementHoverMenuDebugAppearance debugAppearance)
    : CustomComponentOf(elementHoverMenuBody(layout, elementIdentifier, state, debugAppearance)),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)),
      state_(std::move(state)),
      debugAppearance_(debugAppearance) {}

}  // namespace plexa_core
