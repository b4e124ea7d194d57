#pragma once

// The secondary loop's handler while no gesture runs: the hover follows the pointer, the hover
// menu of an element appears (or goes) once the pointer has rested for the timer's interval, a
// pinch hands over to zooming, a pan parks the loop and shift alone starts relationship
// insertion via the keyboard.

#include <functional>
#include <optional>
#include <string_view>

#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentState.h"
#include "vellox/geometry/Point.h"
#include "vellox/scene/Canvas.h"

namespace plexa_core {

class DefaultSecondaryLoopEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "DefaultSecondaryLoopEventHandler";
  // Seconds until a timer of the identifier fires; asked on every schedule, so a changed
  // interval applies from the next pointer movement on.
  using TimerIntervalProvider = std::function<double(TimerIdentifier)>;

  // An empty provider stops the program: every schedule needs an interval.
  explicit DefaultSecondaryLoopEventHandler(TimerIntervalProvider timerIntervalProvider);

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return false; }
  bool supportsAutoscroll() const override { return true; }

  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  // The hover under the pointer, set only when it changed, and the hover-menu timer: scheduled
  // for the menu target the pointer wants while it differs from the shown one, else cancelled.
  // `position` and `modifierFlags` are those of an event that carries both.
  EventHandlerOutput handleHoverUpdatingEvent(vellox::Point position, ModifierFlags modifierFlags,
                                              const EventHandlingContext& context) const;

 private:
  std::optional<EventHandlerOutput> _handleMouseTrackingEvent(const MouseTrackingEvent& event,
                                                              const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleScrollEvent(const ScrollEvent& event,
                                                       const EventHandlingContext& context) const;
  EventHandlerOutput _handleMagnificationEvent(const MagnificationEvent& event,
                                               const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleTimerEvent(const TimerEvent& event,
                                                      const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleSyncEvent(const SyncEvent& event, const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleHoverMenuDisplayStateDidChangeEvent(
      const HoverMenuDisplayStateDidChangeEvent& event, const EventHandlingContext& context) const;
  // What lies under the pointer; the state is not consulted.
  CanvasHover _computeHover(vellox::Point position, ModifierFlags modifierFlags, const vellox::Canvas& canvas,
                            const DocumentState& state) const;
  // The element whose menu the pointer wants shown: the hovered element, the shown menu's while
  // the pointer is on one of its buttons or still inside its active area, else none.
  CanvasHoverMenuTarget _computeHoverMenuTarget(vellox::Point position, const vellox::Canvas& canvas,
                                                const DocumentState& state,
                                                const std::optional<CanvasHover>& newHover) const;

  TimerIntervalProvider timerIntervalProvider_;
};

}  // namespace plexa_core
