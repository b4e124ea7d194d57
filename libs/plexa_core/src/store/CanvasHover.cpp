#include "plexa_core/store/CanvasHover.h"

#include <type_traits>

#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {

std::string_view CanvasHover::caseName() const {
  return visit([](const auto& payload) -> std::string_view {
    using Payload = std::remove_cvref_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, ElementHover>) return "element";
    else if constexpr (std::is_same_v<Payload, ElementHoverMenuButton>) return "elementHoverMenuButton";
    else if constexpr (std::is_same_v<Payload, ElementInteractiveAnchorHover>) return "elementInteractiveAnchor";
    else if constexpr (std::is_same_v<Payload, RelationshipHover>) return "relationship";
    else if constexpr (std::is_same_v<Payload, RelationshipLabelHover>) return "relationshipLabel";
    else return "none";
  });
}

std::string CanvasHover::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("CanvasHover").addLabelComponent(caseName());
  visit([&](const auto& payload) {
    using Payload = std::remove_cvref_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, ElementHover>)
      builder.addBodyComponent("element", payload.identifier);
    else if constexpr (std::is_same_v<Payload, ElementHoverMenuButton>)
      builder.addBodyComponent(payload.debugDescription());
    else if constexpr (std::is_same_v<Payload, ElementInteractiveAnchorHover>)
      builder.addBodyComponent(payload.interactiveAnchorPointer.debugDescription());
    else if constexpr (std::is_same_v<Payload, RelationshipHover>)
      builder.addBodyComponent("relationship", payload.identifier)
          .addBodyComponent("target", payload.target.debugDescription());
    else if constexpr (std::is_same_v<Payload, RelationshipLabelHover>)
      builder.addBodyComponent("label", payload.identifier);
  });
  return builder.build();
}

std::optional<HoverAction> HoverAction::forRelationshipInsertionViaKey(const vellox::Point& position,
                                                                       const vellox::Canvas& canvas,
                                                                       const CanvasHover& currentHover) {
  const std::optional<vellox::AnyHitArea> hitArea =
      vellox::hitTest(canvas, position, hit_test_constraint::elementAttachmentOverlayInteractiveAnchorsOnly());
  const auto* anchor = hitArea ? hitArea->getIf<ElementAttachmentOverlayInteractiveAnchorHitArea>() : nullptr;
  CanvasHover newHover = anchor ? CanvasHover::elementInteractiveAnchor({anchor->interactiveAnchorPointer})
                                : CanvasHover::none();
  if (newHover == currentHover) return std::nullopt;
  return HoverAction::set(std::move(newHover));
}

std::string HoverAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("HoverAction");
  if (is<Set>())
    builder.addLabelComponent("set").addBodyComponent(as<Set>().hover.debugDescription());
  else
    builder.addLabelComponent("clear");
  return builder.build();
}

std::string CanvasHoverMenuTarget::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("CanvasHoverMenuTarget");
  if (is<Element>())
    builder.addLabelComponent("element").addBodyComponent("element", as<Element>().identifier);
  else
    builder.addLabelComponent("none");
  return builder.build();
}

std::string_view toString(CanvasHoverMenuTrigger trigger) {
  switch (trigger) {
    case CanvasHoverMenuTrigger::direct:
      return "direct";
    case CanvasHoverMenuTrigger::timer:
      return "timer";
  }
  return "unknown";
}

std::string CanvasHoverMenuDisplayState::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasHoverMenuDisplayState")
      .addBodyComponent("target", target.debugDescription())
      .addBodyComponent("trigger", std::string(toString(trigger)))
      .build();
}

std::string HoverMenuDisplayAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("HoverMenuDisplayAction");
  if (is<Set>())
    builder.addLabelComponent("set").addBodyComponent(as<Set>().displayState.debugDescription());
  else
    builder.addLabelComponent("clear");
  return builder.build();
}

}  // namespace plexa_core
