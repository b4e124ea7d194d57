#pragma once

// A trackpad pinch, in the secondary loop: the magnification of the pinch's steps is summed, and
// every time the sum passes a quarter in either direction the document zooms one level in or out
// around the pointer and the sum starts again.

#include <optional>
#include <string_view>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"

namespace plexa_core {

// Where the zoom handler goes when the pinch ends.
enum class ZoomEventHandlerLeaveMode { regular, relationshipInsertionViaKeyHover };

std::string_view toString(ZoomEventHandlerLeaveMode mode);

class ZoomEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "ZoomEventHandler";
  // The accumulated magnification that makes one zoom step; reaching it exactly is not enough.
  static constexpr float magnificationThreshold = 0.25f;

  explicit ZoomEventHandler(ZoomEventHandlerLeaveMode leaveMode, float totalMagnification = 0)
      : leaveMode_(leaveMode), totalMagnification_(totalMagnification) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Clears hover and hover menu, hides the palette and cancels a pending hover-menu timer: none
  // of them would follow the content while it scales.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  ZoomEventHandlerLeaveMode leaveMode() const { return leaveMode_; }
  // The magnification summed since the handler started or last zoomed.
  float totalMagnification() const { return totalMagnification_; }

 private:
  std::optional<EventHandlerOutput> _handleMagnificationEvent(const MagnificationEvent& event,
                                                              const EventPointer& eventPointer);
  std::optional<EventHandlerOutput> _handleSyncEvent(const SyncEvent& event, const EventPointer& eventPointer) const;

  ZoomEventHandlerLeaveMode leaveMode_;
  float totalMagnification_;
};

}  // namespace plexa_core
