#include "plexa_core/events/MovementEventHandler.h"

#include <exception>
#include <memory>

#include "plexa_core/events/GestureRelease.h"
#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {

plexa_model::GridVector movementGridDelta(const DocumentState& state, const vellox::Point& from,
                                          const vellox::Point& to) {
  const CanvasToGridConvertor convertor(state.canvasState.scale, CanvasToGridRounding::toNearestOrEven());
  return plexa_model::GridVector(convertor.convert(to.x - from.x), convertor.convert(to.y - from.y));
}

std::optional<EventHandlerTransitionOutput> MovementEventHandler::activate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  // Relationships of the selection are left out: the session moves what is attached.
  output.addAction(MovementSessionAction::begin(identifierOfDraggedElement_, initialSelection_.elementIdentifiers()));
  return output;
}

EventHandlerOutput MovementEventHandler::handleRelease(const EventHandlerInput& input) const {
  EventHandlerOutput output;
  // Built before the finish is reduced: the finish ends the session the movement is made from.
  std::optional<MovementAction> movement;
  try {
    movement = makeMovementAction(input.context.documentState);
  } catch (...) {
    // The gesture still ends: left current, this handler would keep the live geometry on the
    // canvas with nothing to end it.
    output.errorToReport = std::current_exception();
  }
  output.addAction(MovementSessionAction::finish());
  output.addAction(SelectionAction::set(initialSelection_));
  if (movement) output.addAction(*movement);
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

std::optional<EventHandlerOutput> MovementEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    const plexa_model::GridVector delta =
        movementGridDelta(input.context.documentState, initialEvent_.position(), drag->position());
    if (delta == currentDelta_) return std::nullopt;
    currentDelta_ = delta;
    EventHandlerOutput output;
    output.addAction(MovementSessionAction::update(delta));
    return output;
  }
  if (releasesGesture(event)) return handleRelease(input);
  return std::nullopt;
}

std::optional<EventHandlerOutput> MovementThresholdCheckEventHandler::handleEvent(const EventHandlerInput& input) {
  return gridThresholdCheckOutput(input, initialEvent_.position(), [this] {
    return std::make_shared<MovementEventHandler>(initialEvent_, initialSelection_, identifierOfDraggedElement_);
  });
}

std::optional<EventHandlerOutput> gridThresholdCheckOutput(const EventHandlerInput& input, const vellox::Point& from,
                                                           const std::function<std::shared_ptr<EventHandler>()>& makeNext) {
  const Event& event = *input.event;
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    if (movementGridDelta(input.context.documentState, from, drag->position()) == plexa_model::GridVector::zero())
      return std::nullopt;
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::to(makeNext(), input.event));
    return output;
  }
  if (eventIs<LeftMouseUpEvent>(event)) {
    // The default handler takes the release as if no drag had happened.
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::toDefault(input.event));
    return output;
  }
  return std::nullopt;
}

}  // namespace plexa_core
