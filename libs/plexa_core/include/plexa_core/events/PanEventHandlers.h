#pragma once

// Panning with the space bar held: the open hand while the space bar is down, a press grabs the
// canvas point under the pointer and every drag asks the view to scroll so that the point stays
// under it. Meanwhile the secondary loop is parked, so the hover does not follow the pointer.

#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

// How the open-hand handler was entered: from the default handler by the space key (`regular`),
// or back from a drag, with whether the space key was still down when the drag ended.
class PanHoverEventHandlerEnterMode {
 public:
  static constexpr PanHoverEventHandlerEnterMode afterDrag(bool isSpacePressed) {
    return PanHoverEventHandlerEnterMode(Case::afterDrag, isSpacePressed);
  }
  static constexpr PanHoverEventHandlerEnterMode regular() { return PanHoverEventHandlerEnterMode(Case::regular, false); }

  constexpr bool isRegular() const { return case_ == Case::regular; }
  constexpr bool isAfterDrag() const { return case_ == Case::afterDrag; }
  // The payload of `afterDrag`; false for `regular`.
  constexpr bool isSpacePressed() const { return isSpacePressed_; }

  constexpr bool operator==(const PanHoverEventHandlerEnterMode&) const = default;
  // "regular", "afterDrag(isSpacePressed: true)".
  std::string debugDescription() const;

 private:
  enum class Case { afterDrag, regular };
  constexpr PanHoverEventHandlerEnterMode(Case value, bool isSpacePressed)
      : case_(value), isSpacePressed_(isSpacePressed) {}

  Case case_;
  bool isSpacePressed_;
};

// The open hand, in the primary loop, while the space key is held and no button is down.
class PanHoverEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "PanHoverEventHandler";

  explicit PanHoverEventHandler(PanHoverEventHandlerEnterMode enterMode) : enterMode_(enterMode) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return false; }
  bool supportsAutoscroll() const override { return true; }

  // The open hand; entering from the default handler also parks the secondary loop.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerTransitionOutput> deactivate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  PanHoverEventHandlerEnterMode enterMode() const { return enterMode_; }

 private:
  PanHoverEventHandlerEnterMode enterMode_;
};

// The closed hand while the canvas is dragged.
class PanDragEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "PanDragEventHandler";

  PanDragEventHandler(vellox::Point recentPosition, bool isSpacePressed)
      : recentPosition_(recentPosition), isSpacePressed_(isSpacePressed) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  // The view scrolls by itself while panning; autoscroll would fight it.
  bool supportsAutoscroll() const override { return false; }

  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerTransitionOutput> deactivate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  // The canvas point grabbed at the press; every scroll is measured from it.
  const vellox::Point& recentPosition() const { return recentPosition_; }
  bool isSpacePressed() const { return isSpacePressed_; }

 private:
  vellox::Point recentPosition_;
  bool isSpacePressed_;
};

// The secondary loop while panning: ignores everything until the pan's deactivation arrives.
class PanSecondaryLoopEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "PanSecondaryLoopEventHandler";

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return false; }
  bool supportsAutoscroll() const override { return true; }

  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;
};

}  // namespace plexa_core
