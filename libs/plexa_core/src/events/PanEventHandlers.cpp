#include "plexa_core/events/PanEventHandlers.h"

#include <memory>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

namespace {

// Back to the default handler, taking the secondary loop out of its parking handler with it.
EventHandlerOutput panLeavingOutput() {
  EventHandlerOutput output;
  output.setTransition(EventHandlerTransition::toDefault());
  output.addSyncEvent(PanSyncEvent::deactivate());
  return output;
}

}  // namespace

std::string PanHoverEventHandlerEnterMode::debugDescription() const {
  if (isRegular()) return "regular";
  return std::string("afterDrag(isSpacePressed: ") + (isSpacePressed_ ? "true" : "false") + ")";
}

std::optional<EventHandlerTransitionOutput> PanHoverEventHandler::activate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(HoverAction::clear());
  output.addAction(HoverMenuDisplayAction::clear());
  output.addAction(CursorAction::setBase(Cursor::openHand()));
  // Back from a drag the secondary loop is still parked.
  if (enterMode_.isRegular()) output.addSyncEvent(PanSyncEvent::activate());
  return output;
}

std::optional<EventHandlerTransitionOutput> PanHoverEventHandler::deactivate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(CursorAction::resetBase());
  return output;
}

std::optional<EventHandlerOutput> PanHoverEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* press = eventAs<LeftMouseDownEvent>(event)) {
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::to(std::make_shared<PanDragEventHandler>(press->position(), true)));
    return output;
  }
  if (eventIs<LeftMouseUpEvent>(event)) {
    // The mouse-up a drag forwards: the space key went up during that drag, so panning is over.
    if (enterMode_ == PanHoverEventHandlerEnterMode::afterDrag(false)) return panLeavingOutput();
    return std::nullopt;
  }
  if (const auto* keyUp = eventAs<KeyUpEvent>(event)) {
    if (keyUp->key() == Key::space) return panLeavingOutput();
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<EventHandlerTransitionOutput> PanDragEventHandler::activate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(CursorAction::setMomentary(Cursor::closedHand()));
  return output;
}

std::optional<EventHandlerTransitionOutput> PanDragEventHandler::deactivate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(CursorAction::resetMomentary());
  return output;
}

std::optional<EventHandlerOutput> PanDragEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (eventIs<KeyEvent>(event)) {
    if (const auto* keyDown = eventAs<KeyDownEvent>(event); keyDown != nullptr && keyDown->key() == Key::space)
      isSpacePressed_ = true;
    else if (const auto* keyUp = eventAs<KeyUpEvent>(event); keyUp != nullptr && keyUp->key() == Key::space)
      isSpacePressed_ = false;
    return std::nullopt;
  }
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    // The grabbed point stays the reference: the content the view scrolled is where the pointer
    // now is, so the delta to the grab point is what is left to scroll.
    EventHandlerOutput output;
    output.addUIRequest(ScrollUIRequest(vellox::Vector(drag->position(), recentPosition_)));
    return output;
  }
  if (eventIs<LeftMouseUpEvent>(event)) {
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::to(
        std::make_shared<PanHoverEventHandler>(PanHoverEventHandlerEnterMode::afterDrag(isSpacePressed_)),
        input.event));
    return output;
  }
  return std::nullopt;
}

std::optional<EventHandlerOutput> PanSecondaryLoopEventHandler::handleEvent(const EventHandlerInput& input) {
  const auto* pan = eventAs<PanSyncEvent>(*input.event);
  if (pan == nullptr || pan->caseValue() != PanSyncEvent::Case::deactivate) return std::nullopt;
  EventHandlerOutput output;
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

}  // namespace plexa_core
