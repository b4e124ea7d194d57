#include "plexa_core/canvas/ElementHoverMenuButton.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string_view toString(ElementHoverMenuResizeButton button) {
  switch (button) {
    case ElementHoverMenuResizeButton::left: return "left";
    case ElementHoverMenuResizeButton::right: return "right";
  }
  return {};
}

std::string_view ElementHoverMenuButton::caseName() const {
  return is<ResizeElement>() ? "resizeElement" : "createRelationship";
}

std::string ElementHoverMenuButton::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(*this);
  if (is<ResizeElement>()) builder.addBodyComponent(as<ResizeElement>().side);
  return builder.build();
}

std::string_view ElementHoverMenuState::caseName() const {
  if (is<Hover>()) return "hover";
  if (is<Resizing>()) return "resizing";
  return "normal";
}

std::string ElementHoverMenuState::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(*this);
  if (is<Hover>()) builder.addBodyComponent(as<Hover>().button);
  if (is<Resizing>()) builder.addBodyComponent(as<Resizing>().side);
  return builder.build();
}

std::string_view toString(ElementHoverMenuButtonHighlightState state) {
  switch (state) {
    case ElementHoverMenuButtonHighlightState::normal: return "normal";
    case ElementHoverMenuButtonHighlightState::hovered: return "hovered";
    case ElementHoverMenuButtonHighlightState::pressed: return "pressed";
  }
  return {};
}

ElementHoverMenuButtonHighlightState elementHoverMenuButtonHighlightState(const ElementHoverMenuState& state,
                                                                          const ElementHoverMenuButton& button) {
  if (state.is<ElementHoverMenuState::Hover>() && state.as<ElementHoverMenuState::Hover>().button == button)
    return ElementHoverMenuButtonHighlightState::hovered;
  if (state.is<ElementHoverMenuState::Resizing>() &&
      button == ElementHoverMenuButton::resizeElement(state.as<ElementHoverMenuState::Resizing>().side))
    return ElementHoverMenuButtonHighlightState::pressed;
  return ElementHoverMenuButtonHighlightState::normal;
}

std::string ElementHoverMenuButtonHitArea::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementHoverMenuButtonHitArea")
      .addBodyComponent("elementIdentifier", elementIdentifier)
      .addBodyComponent("button", button)
      .build();
}

}  // namespace plexa_core
