#include "plexa_core/events/LabelMovementEventHandlers.h"

#include <exception>
#include <memory>

#include "plexa_core/events/GestureRelease.h"
#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/events/MovementEventHandler.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {

plexa_model::SubGridVector labelMovementSubGridDelta(const DocumentState& state, const vellox::Point& from,
                                                     const vellox::Point& to) {
  const CanvasToSubGridConvertor convertor(state.canvasState.scale, CanvasToSubGridRounding::toNearestOrEven);
  return plexa_model::SubGridVector(convertor.convert(to.x - from.x), convertor.convert(to.y - from.y));
}

std::optional<EventHandlerTransitionOutput> RelationshipLabelMovementEventHandler::activate(
    const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(RelationshipLabelMovementSessionAction::begin(relationshipIdentifier_, labelIdentifier_));
  return output;
}

EventHandlerOutput RelationshipLabelMovementEventHandler::handleRelease(const EventHandlerInput& input) const {
  EventHandlerOutput output;
  // Built before the finish is reduced: the finish ends the session the movement is made from.
  std::optional<RelationshipLabelMovementAction> movement;
  try {
    movement = RelationshipLabelMovementAction::fromState(input.context.documentState);
  } catch (...) {
    // The gesture still ends: left current, this handler would keep the live label on the
    // canvas with nothing to end it.
    output.errorToReport = std::current_exception();
  }
  output.addAction(RelationshipLabelMovementSessionAction::finish());
  if (movement) output.addAction(*movement);
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

std::optional<EventHandlerOutput> RelationshipLabelMovementEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    const plexa_model::SubGridVector delta =
        labelMovementSubGridDelta(input.context.documentState, initialEvent_.position(), drag->position());
    if (delta == currentDelta_) return std::nullopt;
    currentDelta_ = delta;
    EventHandlerOutput output;
    output.addAction(RelationshipLabelMovementSessionAction::update(delta));
    return output;
  }
  if (releasesGesture(event)) return handleRelease(input);
  return std::nullopt;
}

std::optional<EventHandlerOutput> RelationshipLabelMovementThresholdCheckEventHandler::handleEvent(
    const EventHandlerInput& input) {
  return gridThresholdCheckOutput(input, initialEvent_.position(), [this] {
    return std::make_shared<RelationshipLabelMovementEventHandler>(initialEvent_, relationshipIdentifier_,
                                                                   labelIdentifier_);
  });
}

}  // namespace plexa_core
