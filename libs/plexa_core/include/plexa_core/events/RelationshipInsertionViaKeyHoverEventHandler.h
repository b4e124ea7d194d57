#pragma once

// Relationship insertion with the keyboard, while shift alone is held: in the secondary loop the
// crosshair follows the pointer, and the element whose attachment band is under it shows all its
// anchors as possible sources and is highlighted; the anchor under the pointer is hovered. A
// press with shift then starts from one of these anchors (the source selection handler).

#include <optional>
#include <string_view>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"

namespace plexa_core {

class RelationshipInsertionViaKeyHoverEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInsertionViaKeyHoverEventHandler";

  // `initialEvent` started the hover: a modifier change, or the magnification with which a pinch
  // ended. It must carry a position and modifier flags; anything else stops the program.
  explicit RelationshipInsertionViaKeyHoverEventHandler(EventPointer initialEvent);

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return false; }
  bool supportsAutoscroll() const override { return true; }

  // The crosshair and the overlay under the initial event; clears hover and hover menu, hides
  // the palette and cancels a pending hover-menu timer.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const EventPointer& initialEvent() const { return initialEvent_; }

 private:
  std::optional<EventHandlerOutput> _handleMouseTrackingEvent(const MouseTrackingEvent& event,
                                                              const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleScrollEvent(const ScrollEvent& event,
                                                       const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleModifierFlagsChangedEvent(const ModifierFlagsChangedEvent& event,
                                                                     const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleMagnificationEvent(const MagnificationEvent& event,
                                                              const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleSyncEvent(const SyncEvent& event, const EventPointer& eventPointer) const;
  // Overlay, highlight and hover for the pointer at `event`, each only when it changes.
  EventHandlerOutput _handleHoverUpdatingEvent(const PositionedEvent& event, const EventHandlingContext& context) const;

  EventPointer initialEvent_;
  const PositionedEvent* initialPositionedEvent_;
};

}  // namespace plexa_core
