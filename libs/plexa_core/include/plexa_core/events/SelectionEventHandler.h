#pragma once

// The rubber band: a press on empty canvas waits in the threshold check until the pointer has
// moved far enough (or a modifier changed), then the selection handler shows the rectangle and
// keeps the canvas selection equal to what it covers, toggled against the selection at the
// press while command is held in a command-press gesture.

#include <memory>
#include <optional>
#include <string_view>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"

namespace plexa_core {

class SelectionEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "SelectionEventHandler";

  // `currentSelection` is the selection the store holds when the band starts.
  SelectionEventHandler(LeftMouseDownEvent initialEvent, CanvasSelectionAdjustmentMode initialMode,
                        CanvasSelection initialSelection, CanvasSelection currentSelection)
      : initialEvent_(std::move(initialEvent)),
        initialMode_(initialMode),
        initialSelection_(std::move(initialSelection)),
        currentSelection_(std::move(currentSelection)) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Inserts the 1 × 1 band at the rounded press point.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  // Removes the band.
  std::optional<EventHandlerTransitionOutput> deactivate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDownEvent& initialEvent() const { return initialEvent_; }
  CanvasSelectionAdjustmentMode initialMode() const { return initialMode_; }
  const CanvasSelection& initialSelection() const { return initialSelection_; }
  // The selection last sent to the store.
  const CanvasSelection& currentSelection() const { return currentSelection_; }

  // The band between the press and `position`, both rounded to whole canvas units, each side at
  // least 1.
  static vellox::Rect selectionRect(const vellox::Point& pressPosition, const vellox::Point& position);

 private:
  // Works out the selection for the band `rect` under the flags; true when it differs from the last
  // one sent, which it then replaces.
  bool updateCurrentSelection(const vellox::Rect& rect, ModifierFlags flags, const vellox::Canvas& canvas);

  LeftMouseDownEvent initialEvent_;
  CanvasSelectionAdjustmentMode initialMode_;
  CanvasSelection initialSelection_;
  CanvasSelection currentSelection_;
};

class SelectionThresholdCheckEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "SelectionThresholdCheckEventHandler";
  // How far, in canvas units, the pointer must move from the press before the band starts;
  // within it a release is a click on the canvas.
  static constexpr float dragThreshold = 3.0f;

  SelectionThresholdCheckEventHandler(LeftMouseDownEvent initialEvent, CanvasSelection initialSelection,
                                      CanvasSelectionAdjustmentMode initialSelectionMode)
      : initialEvent_(std::move(initialEvent)),
        initialSelection_(std::move(initialSelection)),
        initialSelectionMode_(initialSelectionMode) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Clears a selection in replace mode, so a click on empty canvas deselects.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDownEvent& initialEvent() const { return initialEvent_; }
  const CanvasSelection& initialSelection() const { return initialSelection_; }
  CanvasSelectionAdjustmentMode initialSelectionMode() const { return initialSelectionMode_; }

 private:
  EventHandlerOutput handOverToSelection(const EventHandlerInput& input) const;

  LeftMouseDownEvent initialEvent_;
  CanvasSelection initialSelection_;
  CanvasSelectionAdjustmentMode initialSelectionMode_;
};

}  // namespace plexa_core
