#pragma once

// Dragging a mid point or a segment of a relationship's route to another grid point. Every drag
// event sends the grid point under the pointer (the session skips one it already shows); the
// release ends the session and, after at least one reduced update, reshapes the route as one
// undo step.

#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/routes/RoutePointers.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

class RelationshipRouteAdjustmentEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipRouteAdjustmentEventHandler";
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;

  RelationshipRouteAdjustmentEventHandler(RelationshipIdentifier relationshipIdentifier,
                                          plexa_model::RouteInnerPartPointer pointerToDraggedPart)
      : relationshipIdentifier_(std::move(relationshipIdentifier)), pointerToDraggedPart_(pointerToDraggedPart) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const RelationshipIdentifier& relationshipIdentifier() const { return relationshipIdentifier_; }
  const plexa_model::RouteInnerPartPointer& pointerToDraggedPart() const { return pointerToDraggedPart_; }

 private:
  EventHandlerOutput _handleLeftMouseDraggedEvent(const LeftMouseDraggedEvent& event,
                                                  const EventHandlingContext& context) const;
  EventHandlerOutput _handleLeftMouseUpEvent(const EventHandlingContext& context) const;

  RelationshipIdentifier relationshipIdentifier_;
  plexa_model::RouteInnerPartPointer pointerToDraggedPart_;
};

}  // namespace plexa_core
