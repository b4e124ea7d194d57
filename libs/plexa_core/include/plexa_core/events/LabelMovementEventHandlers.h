#pragma once

// Dragging a relationship label: the threshold check waits until the drag amounts to more than
// half a grid step on an axis, then the movement handler runs the label movement session in
// half-grid steps and ends it with one undoable label movement at the release.

#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/grid/GridVector.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

class RelationshipLabelMovementEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelMovementEventHandler";
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;
  using LabelIdentifier = toolwerk::IdentifierOf<plexa_model::RelationshipLabel>;

  RelationshipLabelMovementEventHandler(LeftMouseDraggedEvent initialEvent, RelationshipIdentifier relationshipIdentifier,
                                        LabelIdentifier labelIdentifier,
                                        plexa_model::SubGridVector currentDelta = plexa_model::SubGridVector::zero())
      : initialEvent_(std::move(initialEvent)),
        relationshipIdentifier_(std::move(relationshipIdentifier)),
        labelIdentifier_(std::move(labelIdentifier)),
        currentDelta_(currentDelta) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Begins the label movement session; the drag that passed the threshold follows at once.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDraggedEvent& initialEvent() const { return initialEvent_; }
  const RelationshipIdentifier& relationshipIdentifier() const { return relationshipIdentifier_; }
  const LabelIdentifier& labelIdentifier() const { return labelIdentifier_; }
  // The delta last sent to the store.
  const plexa_model::SubGridVector& currentDelta() const { return currentDelta_; }

 private:
  EventHandlerOutput handleRelease(const EventHandlerInput& input) const;

  LeftMouseDraggedEvent initialEvent_;
  RelationshipIdentifier relationshipIdentifier_;
  LabelIdentifier labelIdentifier_;
  plexa_model::SubGridVector currentDelta_;
};

class RelationshipLabelMovementThresholdCheckEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelMovementThresholdCheckEventHandler";
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;
  using LabelIdentifier = toolwerk::IdentifierOf<plexa_model::RelationshipLabel>;

  // `initialEvent` is the first drag over the label, not the press: every delta is measured
  // from it.
  RelationshipLabelMovementThresholdCheckEventHandler(LeftMouseDraggedEvent initialEvent,
                                                      RelationshipIdentifier relationshipIdentifier,
                                                      LabelIdentifier labelIdentifier)
      : initialEvent_(std::move(initialEvent)),
        relationshipIdentifier_(std::move(relationshipIdentifier)),
        labelIdentifier_(std::move(labelIdentifier)) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDraggedEvent& initialEvent() const { return initialEvent_; }
  const RelationshipIdentifier& relationshipIdentifier() const { return relationshipIdentifier_; }
  const LabelIdentifier& labelIdentifier() const { return labelIdentifier_; }

 private:
  LeftMouseDraggedEvent initialEvent_;
  RelationshipIdentifier relationshipIdentifier_;
  LabelIdentifier labelIdentifier_;
};

// The drag from `from` to `to` in half grid units at the state's scale and zoom, each component
// rounded to nearest with ties to even.
plexa_model::SubGridVector labelMovementSubGridDelta(const DocumentState& state, const vellox::Point& from,
                                                     const vellox::Point& to);

}  // namespace plexa_core
