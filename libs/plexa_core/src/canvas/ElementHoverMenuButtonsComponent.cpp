#include "plexa_core/canvas/ElementHoverMenuButtonsComponent.h"

#include <optional>
#include <utility>
#include <vector>

#include "vellox/geometry/Orientation.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/Shadow.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

// A top-to-bottom grey gradient that darkens as the button is hovered, then pressed.
vellox::FillStyle elementHoverMenuButtonFaceFill(ElementHoverMenuButtonHighlightState highlightState) {
  double top = 1.0;
  double bottom = 0.95;
  switch (highlightState) {
    case ElementHoverMenuButtonHighlightState::normal: break;
    case ElementHoverMenuButtonHighlightState::hovered: top = 0.95, bottom = 0.9; break;
    case ElementHoverMenuButtonHighlightState::pressed: top = 0.9, bottom = 0.8; break;
  }
  return vellox::FillStyle(
      vellox::LinearGradient(vellox::Orientation::vertical, vellox::Color(top, 1.0), vellox::Color(bottom, 1.0)),
      vellox::defaultFillRule);
}

vellox::StrokeStyle elementHoverMenuButtonBorder(ElementHoverMenuButtonHighlightState highlightState,
                                                 float strokeWidth) {
  const double alpha = highlightState == ElementHoverMenuButtonHighlightState::pressed ? 0.4 : 0.3;
  return vellox::StrokeStyle(vellox::Color::black.withAlpha(alpha), strokeWidth, vellox::defaultLineCap,
                             vellox::LineJoin::default_(), std::nullopt);
}

// A pressed button lies flat and casts no shadow.
vellox::Shadow elementHoverMenuButtonShadow(const vellox::ShadowLayout& layout,
                                            ElementHoverMenuButtonHighlightState highlightState) {
  return vellox::Shadow(layout, highlightState == ElementHoverMenuButtonHighlightState::pressed
                                    ? vellox::Color::clear
                                    : vellox::Color::black.withAlpha(0.2));
}

vellox::RelativeComponent elementHoverMenuResizeFaceBody(const ElementHoverMenuResizeButtonInnerComponentLayout& layout,
                                                         ElementHoverMenuButtonHighlightState highlightState) {
  return vellox::rect(layout.size(), vellox::defaultShapeFillSpan, elementHoverMenuButtonFaceFill(highlightState),
                      elementHoverMenuButtonBorder(highlightState, layout.strokeWidth()));
}

vellox::RelativeComponent elementHoverMenuCreateRelationshipFaceBody(
    const ElementHoverMenuCreateRelationshipButtonInnerComponentLayout& layout,
    ElementHoverMenuButtonHighlightState highlightState) {
  const vellox::StrokeStyle iconStroke(vellox::Color::black, layout.iconStrokeWidth(), vellox::LineCap::round,
                                       vellox::LineJoin::round(), std::nullopt);
  return vellox::composite(
      layout.size(), {vellox::AbsoluteComponent(
                          vellox::Point::zero,
                          vellox::roundedRect(layout.size(), layout.cornerRadius(), vellox::defaultShapeFillSpan,
                                              elementHoverMenuButtonFaceFill(highlightState),
                                              elementHoverMenuButtonBorder(highlightState, layout.strokeWidth()))),
                      vellox::AbsoluteComponent(vellox::Point::zero, vellox::path(layout.iconPath(), layout.size(),
                                                                                  std::nullopt, iconStroke))});
}

vellox::RelativeComponent elementHoverMenuButtonsBody(const ElementHoverMenuButtonsComponentLayout& layout,
                                                      const toolwerk::IdentifierOf<plexa_model::Element>& element,
                                                      const ElementHoverMenuState& state) {
  const auto resizeButton = [&](ElementHoverMenuResizeButton side) {
    return [&, side](const ElementHoverMenuResizeButtonShadowedLayout& shadowed) {
      return ElementHoverMenuResizeButtonComponent(
          shadowed, element, side,
          elementHoverMenuButtonHighlightState(state, ElementHoverMenuButton::resizeElement(side)));
    };
  };
  return vellox::composite(
      layout.size(),
      {vellox::absolute(layout.leftResizeButtonLayout(), resizeButton(ElementHoverMenuResizeButton::left)),
       vellox::absolute(layout.rightResizeButtonLayout(), resizeButton(ElementHoverMenuResizeButton::right)),
       vellox::absolute(layout.createRelationshipButtonLayout(),
                        [&](const ElementHoverMenuCreateRelationshipButtonShadowedLayout& shadowed) {
                          return ElementHoverMenuCreateRelationshipButtonComponent(
                              shadowed, element,
                              elementHoverMenuButtonHighlightState(state,
                                                                   ElementHoverMenuButton::createRelationship()));
                        })});
}

}  // namespace

ElementHoverMenuResizeButtonInnerComponent::ElementHoverMenuResizeButtonInnerComponent(
    ElementHoverMenuResizeButtonInnerComponentLayout layout, ElementHoverMenuButtonHighlightState highlightState)
    : CustomComponentOf(elementHoverMenuResizeFaceBody(layout, highlightState)),
      layout_(layout),
      highlightState_(highlightState) {}

ElementHoverMenuResizeButtonComponent::ElementHoverMenuResizeButtonComponent(
    ElementHoverMenuResizeButtonShadowedLayout layout, toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
    ElementHoverMenuResizeButton resizeButton, ElementHoverMenuButtonHighlightState highlightState)
    : CustomComponentOf(vellox::shadow(
          elementHoverMenuButtonShadow(layout.shadowLayout(), highlightState),
          vellox::hitArea(
              ElementHoverMenuButtonHitArea{elementIdentifier, ElementHoverMenuButton::resizeElement(resizeButton)},
              ElementHoverMenuResizeButtonInnerComponent(layout.wrappedLayout(), highlightState)))),
      layout_(layout),
      elementIdentifier_(std::move(elementIdentifier)),
      resizeButton_(resizeButton),
      highlightState_(highlightState) {}

ElementHoverMenuCreateRelationshipButtonInnerComponent::ElementHoverMenuCreateRelationshipButtonInnerComponent(
    ElementHoverMenuCreateRelationshipButtonInnerComponentLayout layout,
    ElementHoverMenuButtonHighlightState highlightState)
    : CustomComponentOf(elementHoverMenuCreateRelationshipFaceBody(layout, highlightState)),
      layout_(std::move(layout)),
      highlightState_(highlightState) {}

ElementHoverMenuCreateRelationshipButtonComponent::ElementHoverMenuCreateRelationshipButtonComponent(
    ElementHoverMenuCreateRelationshipButtonShadowedLayout layout,
    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier, ElementHoverMenuButtonHighlightState highlightState)
    : CustomComponentOf(vellox::shadow(
          elementHoverMenuButtonShadow(layout.shadowLayout(), highlightState),
          vellox::hitArea(
              ElementHoverMenuButtonHitArea{elementIdentifier, ElementHoverMenuButton::createRelationship()},
              ElementHoverMenuCreateRelationshipButtonInnerComponent(layout.wrappedLayout(), highlightState)))),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)),
      highlightState_(highlightState) {}

ElementHoverMenuButtonsComponent::ElementHoverMenuButtonsComponent(
    ElementHoverMenuButtonsComponentLayout layout, toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
    ElementHoverMenuState state)
    : CustomComponentOf(elementHoverMenuButtonsBody(layout, elementIdentifier, state)),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)),
      state_(std::move(state)) {}

}  // namespace plexa_core
