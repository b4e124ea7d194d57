#include "plexa_core/events/DefaultSecondaryLoopEventHandler.h"

#include <memory>
#include <utility>

#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuComponent.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/events/PanEventHandlers.h"
#include "plexa_core/events/RelationshipInsertionViaKeyHoverEventHandler.h"
#include "plexa_core/events/ZoomEventHandler.h"
#include "plexa_core/store/DocumentActions.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {

namespace {

TimerRequest secondaryDefaultHoverMenuTimerCancel() {
  return TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()};
}

}  // namespace

DefaultSecondaryLoopEventHandler::DefaultSecondaryLoopEventHandler(TimerIntervalProvider timerIntervalProvider)
    : timerIntervalProvider_(std::move(timerIntervalProvider)) {
  if (!timerIntervalProvider_) toolwerk::fatalError("The default secondary handler needs a timer interval provider.");
}

std::optional<EventHandlerOutput> DefaultSecondaryLoopEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* tracking = eventAs<MouseTrackingEvent>(event))
    return _handleMouseTrackingEvent(*tracking, input.context);
  if (const auto* scroll = eventAs<ScrollEvent>(event)) return _handleScrollEvent(*scroll, input.context);
  if (const auto* modifiers = eventAs<ModifierFlagsChangedEvent>(event)) {
    if (modifiers->modifierFlags() == ModifierFlags::shift) {
      EventHandlerOutput output;
      output.setTransition(EventHandlerTransition::to(
          std::make_shared<RelationshipInsertionViaKeyHoverEventHandler>(input.event), input.event));
      return output;
    }
    // Option and command turn a segment's hover into the whole relationship's and back.
    return handleHoverUpdatingEvent(modifiers->position(), modifiers->modifierFlags(), input.context);
  }
  if (const auto* magnification = eventAs<MagnificationEvent>(event))
    return _handleMagnificationEvent(*magnification, input.context);
  if (const auto* timer = eventAs<TimerEvent>(event)) return _handleTimerEvent(*timer, input.context);
  if (const auto* sync = eventAs<SyncEvent>(event)) return _handleSyncEvent(*sync, input.context);
  if (const auto* menu = eventAs<HoverMenuDisplayStateDidChangeEvent>(event))
    return _handleHoverMenuDisplayStateDidChangeEvent(*menu, input.context);
  return std::nullopt;
}

std::optional<EventHandlerOutput> DefaultSecondaryLoopEventHandler::_handleMouseTrackingEvent(
    const MouseTrackingEvent& event, const EventHandlingContext& context) const {
  if (const auto* moved = eventAs<MouseMovedEvent>(event))
    return handleHoverUpdatingEvent(moved->position(), moved->modifierFlags(), context);
  if (eventIs<MouseExitedEvent>(event)) {
    EventHandlerOutput output;
    output.addAction(HoverAction::clear());
    return output;
  }
  return std::nullopt;
}

std::optional<EventHandlerOutput> DefaultSecondaryLoopEventHandler::_handleScrollEvent(
    const ScrollEvent& event, const EventHandlingContext& context) const {
  // The content came to rest under the pointer: what it points at may have changed.
  if (eventIs<ScrollDidEndEvent>(event)) return handleHoverUpdatingEvent(event.position(), event.modifierFlags(), context);
  return std::nullopt;
}

EventHandlerOutput DefaultSecondaryLoopEventHandler::_handleMagnificationEvent(const MagnificationEvent&,
                                                                               const EventHandlingContext&) const {
  // Whatever its phase, the event that starts the pinch is not handed on: the zoom handler
  // counts magnification from its own first event.
  EventHandlerOutput output;
  output.setTransition(EventHandlerTransition::to(std::make_shared<ZoomEventHandler>(ZoomEventHandlerLeaveMode::regular, 0.0f)));
  return output;
}

std::optional<EventHandlerOutput> DefaultSecondaryLoopEventHandler::_handleTimerEvent(
    const TimerEvent& event, const EventHandlingContext&) const {
  const auto* update = eventAs<HoverMenuDisplayStateUpdateTimerEvent>(event);
  if (update == nullptr) return std::nullopt;
  EventHandlerOutput output;
  output.addAction(HoverMenuDisplayAction::set(update->newState()));
  return output;
}

std::optional<EventHandlerOutput> DefaultSecondaryLoopEventHandler::_handleSyncEvent(
    const SyncEvent& event, const EventHandlingContext&) const {
  const auto* pan = eventAs<PanSyncEvent>(event);
  if (pan == nullptr || pan->caseValue() != PanSyncEvent::Case::activate) return std::nullopt;
  EventHandlerOutput output;
  output.setTransition(EventHandlerTransition::to(std::make_shared<PanSecondaryLoopEventHandler>()));
  return output;
}

std::optional<EventHandlerOutput> DefaultSecondaryLoopEventHandler::_handleHoverMenuDisplayStateDidChangeEvent(
    const HoverMenuDisplayStateDidChangeEvent& event, const EventHandlingContext&) const {
  // A menu shown by a click must not be replaced by a timer that was started before it; a menu
  // the timer showed leaves the timers alone.
  if (event.newState().trigger != CanvasHoverMenuTrigger::direct) return std::nullopt;
  EventHandlerOutput output;
  output.setTimerRequest(secondaryDefaultHoverMenuTimerCancel());
  return output;
}

EventHandlerOutput DefaultSecondaryLoopEventHandler::handleHoverUpdatingEvent(vellox::Point position,
                                                                              ModifierFlags modifierFlags,
                                                                              const EventHandlingContext& context) const {
  const DocumentState& state = context.documentState;
  const CanvasState& canvasState = state.canvasState;
  CanvasHover hover = _computeHover(position, modifierFlags, context.canvas, state);
  std::optional<CanvasHover> changedHover;
  if (!(hover == canvasState.hover)) changedHover = std::move(hover);
  CanvasHoverMenuTarget target = _computeHoverMenuTarget(position, context.canvas, state, changedHover);

  EventHandlerOutput output;
  if (changedHover) output.addAction(HoverAction::set(*changedHover));
  if (target == canvasState.hoverMenuDisplayState.target) {
    output.setTimerRequest(secondaryDefaultHoverMenuTimerCancel());
  } else {
    // A schedule replaces the pending timer: the menu changes only once the pointer rests.
    const double interval = timerIntervalProvider_(TimerIdentifier::updateHoverMenuDisplayState);
    output.setTimerRequest(TimerRequest{
        TimerIdentifier::updateHoverMenuDisplayState,
        TimerRequestKind::schedule(interval, std::make_shared<const HoverMenuDisplayStateUpdateTimerEvent>(
                                                 CanvasHoverMenuDisplayState{std::move(target),
                                                                             CanvasHoverMenuTrigger::timer}))});
  }
  return output;
}

CanvasHover DefaultSecondaryLoopEventHandler::_computeHover(vellox::Point position, ModifierFlags modifierFlags,
                                                            const vellox::Canvas& canvas, const DocumentState&) const {
  const std::optional<vellox::AnyHitArea> hit =
      vellox::hitTest(canvas, position, hit_test_constraint::pointerInteraction());
  if (!hit) return CanvasHover::none();
  if (const auto* body = hit->getIf<ElementBodyHitArea>())
    return CanvasHover::element(ElementHover{body->elementIdentifier()});
  if (const auto* button = hit->getIf<ElementHoverMenuButtonHitArea>())
    return CanvasHover::elementHoverMenuButton(button->button);
  if (const auto* part = hit->getIf<RelationshipPartHitArea>())
    return CanvasHover::relationship(part->hover(modifierFlags));
  if (const auto* contour = hit->getIf<RelationshipContourHitArea>())
    return CanvasHover::relationship(RelationshipHover{contour->relationshipIdentifier(), RelationshipHoverTarget::whole()});
  if (const auto* label = hit->getIf<RelationshipLabelHitArea>())
    return CanvasHover::relationshipLabel(RelationshipLabelHover{label->labelIdentifier});
  return CanvasHover::none();
}

CanvasHoverMenuTarget DefaultSecondaryLoopEventHandler::_computeHoverMenuTarget(
    vellox::Point position, const vellox::Canvas& canvas, const DocumentState& state,
    const std::optional<CanvasHover>& newHover) const {
  const CanvasHover& hover = newHover ? *newHover : state.canvasState.hover;
  if (hover.is<ElementHover>()) return CanvasHoverMenuTarget::element(hover.as<ElementHover>().identifier);
  // On the menu itself: it stays as it is.
  if (hover.is<ElementHoverMenuButton>()) return state.canvasState.hoverMenuDisplayState.target;
  if (!hover.isNone()) return CanvasHoverMenuTarget::none();
  // Off the element but still inside its shown menu's active area: the menu stays.
  const std::optional<vellox::AnyHitArea> hit =
      vellox::hitTest(canvas, position, hit_test_constraint::elementHoverMenuOnly());
  if (hit) {
    if (const auto* menu = hit->getIf<ElementHoverMenuHitArea>())
      return CanvasHoverMenuTarget::element(menu->elementIdentifier);
  }
  return CanvasHoverMenuTarget::none();
}

}  // namespace plexa_core
