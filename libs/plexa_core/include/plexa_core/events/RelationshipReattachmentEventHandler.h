#pragma once

// Dragging one end of a relationship to another anchor. The attachment overlay is shown on the
// dragged end's element from the start, then follows the element under the pointer; the release
// ends the session and, when the end lands on an anchor that changes the diagram, reattaches it
// as one undo step.

#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

class RelationshipReattachmentEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipReattachmentEventHandler";
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;

  RelationshipReattachmentEventHandler(RelationshipIdentifier relationshipIdentifier,
                                       plexa_model::RelationshipEnd reattachedEnd)
      : relationshipIdentifier_(std::move(relationshipIdentifier)), reattachedEnd_(reattachedEnd) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Begins the session, highlights the staying end's element as source and the dragged end's as
  // target, and shows the overlay on the dragged end's element with its present anchor covered.
  // Throws when the relationship or one of its attachments is missing.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const RelationshipIdentifier& relationshipIdentifier() const { return relationshipIdentifier_; }
  plexa_model::RelationshipEnd reattachedEnd() const { return reattachedEnd_; }

 private:
  EventHandlerOutput _handleLeftMouseDraggedEvent(const LeftMouseDraggedEvent& event,
                                                  const EventHandlingContext& context) const;
  EventHandlerOutput _handleLeftMouseUpEvent(const EventHandlingContext& context) const;

  RelationshipIdentifier relationshipIdentifier_;
  plexa_model::RelationshipEnd reattachedEnd_;
};

}  // namespace plexa_core
