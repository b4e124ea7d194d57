#pragma once

// Moving the selected elements by dragging one of them: the threshold check waits until the
// drag amounts to a whole grid step, then the movement handler runs the movement session and
// ends it with one undoable movement at the release.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/grid/GridVector.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

class MovementEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "MovementEventHandler";
  using ElementIdentifier = toolwerk::IdentifierOf<plexa_model::Element>;

  MovementEventHandler(LeftMouseDraggedEvent initialEvent, CanvasSelection initialSelection,
                       ElementIdentifier identifierOfDraggedElement,
                       plexa_model::GridVector currentDelta = plexa_model::GridVector::zero())
      : initialEvent_(std::move(initialEvent)),
        initialSelection_(std::move(initialSelection)),
        identifierOfDraggedElement_(std::move(identifierOfDraggedElement)),
        currentDelta_(currentDelta) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Begins the movement session with the dragged element and the selection's elements; the
  // session works out what moves with them.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDraggedEvent& initialEvent() const { return initialEvent_; }
  const CanvasSelection& initialSelection() const { return initialSelection_; }
  const ElementIdentifier& identifierOfDraggedElement() const { return identifierOfDraggedElement_; }
  // The delta last sent to the store.
  const plexa_model::GridVector& currentDelta() const { return currentDelta_; }

 private:
  EventHandlerOutput handleRelease(const EventHandlerInput& input) const;

  LeftMouseDraggedEvent initialEvent_;
  CanvasSelection initialSelection_;
  ElementIdentifier identifierOfDraggedElement_;
  plexa_model::GridVector currentDelta_;
};

class MovementThresholdCheckEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "MovementThresholdCheckEventHandler";
  using ElementIdentifier = toolwerk::IdentifierOf<plexa_model::Element>;

  // `initialEvent` is the first drag over the element, not the press: deltas are measured from
  // it.
  MovementThresholdCheckEventHandler(LeftMouseDraggedEvent initialEvent, CanvasSelection initialSelection,
                                     ElementIdentifier identifierOfDraggedElement)
      : initialEvent_(std::move(initialEvent)),
        initialSelection_(std::move(initialSelection)),
        identifierOfDraggedElement_(std::move(identifierOfDraggedElement)) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDraggedEvent& initialEvent() const { return initialEvent_; }
  const CanvasSelection& initialSelection() const { return initialSelection_; }
  const ElementIdentifier& identifierOfDraggedElement() const { return identifierOfDraggedElement_; }

 private:
  LeftMouseDraggedEvent initialEvent_;
  CanvasSelection initialSelection_;
  ElementIdentifier identifierOfDraggedElement_;
};

// The drag from `from` to `to` in whole grid units at the state's scale and zoom, each component
// rounded to nearest with ties to even.
plexa_model::GridVector movementGridDelta(const DocumentState& state, const vellox::Point& from,
                                          const vellox::Point& to);

// A grid threshold check's answer to one event: a drag whose whole-grid offset from `from` is
// not zero (exactly half a step rounds to zero and keeps waiting) hands over to the handler that
// `makeNext` builds, forwarding the drag; a release before that goes to the default handler as
// a click; anything else waits.
std::optional<EventHandlerOutput> gridThresholdCheckOutput(const EventHandlerInput& input, const vellox::Point& from,
                                                           const std::function<std::shared_ptr<EventHandler>()>& makeNext);

}  // namespace plexa_core
