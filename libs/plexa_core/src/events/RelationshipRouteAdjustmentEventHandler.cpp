#include "plexa_core/events/RelationshipRouteAdjustmentEventHandler.h"

#include <exception>

#include "plexa_core/events/GestureRelease.h"
#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_core {

std::optional<EventHandlerTransitionOutput> RelationshipRouteAdjustmentEventHandler::activate(
    const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(RelationshipRouteAdjustmentSessionAction::begin(relationshipIdentifier_, pointerToDraggedPart_));
  return output;
}

std::optional<EventHandlerOutput> RelationshipRouteAdjustmentEventHandler::handleEvent(const EventHandlerInput& input) {
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(*input.event))
    return _handleLeftMouseDraggedEvent(*drag, input.context);
  if (releasesGesture(*input.event)) return _handleLeftMouseUpEvent(input.context);
  return std::nullopt;
}

EventHandlerOutput RelationshipRouteAdjustmentEventHandler::_handleLeftMouseDraggedEvent(
    const LeftMouseDraggedEvent& event, const EventHandlingContext& context) const {
  // Sent for every drag, also for an unchanged point: the session skips what it already shows.
  const CanvasToGridConvertor convertor(context.documentState.canvasState.scale,
                                        CanvasToGridRounding::toNearestOrEven());
  EventHandlerOutput output;
  output.addAction(RelationshipRouteAdjustmentSessionAction::update(
      plexa_model::GridPoint(convertor.convert(event.position().x), convertor.convert(event.position().y))));
  return output;
}

EventHandlerOutput RelationshipRouteAdjustmentEventHandler::_handleLeftMouseUpEvent(
    const EventHandlingContext& context) const {
  EventHandlerOutput output;
  // Built before the finish is reduced: the finish ends the session the adjustment is made from.
  std::optional<RelationshipRouteAdjustmentAction> adjustment;
  try {
    adjustment = RelationshipRouteAdjustmentAction::fromState(context.documentState);
  } catch (...) {
    // The gesture still ends: left current, this handler would keep the reshaped route on the
    // canvas with nothing to end it.
    output.errorToReport = std::current_exception();
  }
  output.addAction(RelationshipRouteAdjustmentSessionAction::finish());
  if (adjustment) output.addAction(*adjustment);
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

}  // namespace plexa_core
