#pragma once

// Drawing a new relationship with the mouse. The target selection runs the drag from the source
// anchor to the release: it begins the relationship insertion session, keeps its target in step
// with the pointer, shows the attachment overlay of the element under the pointer and highlights
// source and target; released over an anchor it asks the palette for the type, elsewhere it
// cancels. With shift held, the source selection waits for a press on an anchor that the
// relationship insertion hover offers.

#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/ElementAttachmentOverlayTarget.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/store/RelationshipInsertionTargetSelectionMode.h"
#include "plexa_model/diagram/ElementGeometry.h"

namespace plexa_core {

class RelationshipInsertionTargetSelectionEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInsertionTargetSelectionEventHandler";

  // `initialEvent` is the press on the source anchor; `trigger` is handed to every overlay
  // decision.
  RelationshipInsertionTargetSelectionEventHandler(LeftMouseDownEvent initialEvent,
                                                   plexa_model::ElementInteractiveAnchorPointer sourceAnchorPointer,
                                                   ElementAttachmentOverlayTrigger trigger)
      : initialEvent_(std::move(initialEvent)),
        sourceAnchorPointer_(std::move(sourceAnchorPointer)),
        trigger_(std::move(trigger)) {}

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Begins the session at the press; from the hover-menu button it also highlights the source
  // (the shift route's hover has highlighted it already). Throws when the source element is gone.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDownEvent& initialEvent() const { return initialEvent_; }
  const plexa_model::ElementInteractiveAnchorPointer& sourceAnchorPointer() const { return sourceAnchorPointer_; }
  const ElementAttachmentOverlayTrigger& trigger() const { return trigger_; }
  // `regular` from an edge anchor, `mouseInsideSourceElement` from the centre until the pointer
  // leaves the source element's attachment band; it never goes back.
  RelationshipInsertionTargetSelectionMode currentMode();

 private:
  EventHandlerOutput _handleLeftMouseDraggedEvent(const LeftMouseDraggedEvent& event,
                                                  const EventHandlingContext& context);
  EventHandlerOutput _handleLeftMouseUpEvent(const EventHandlingContext& context) const;
  void _updateModeIfNecessary(const LeftMouseDraggedEvent& event, const vellox::Canvas& canvas);

  LeftMouseDownEvent initialEvent_;
  plexa_model::ElementInteractiveAnchorPointer sourceAnchorPointer_;
  ElementAttachmentOverlayTrigger trigger_;
  std::optional<RelationshipInsertionTargetSelectionMode> currentMode_;
};

// The primary loop after a press with shift: a press on an anchor of the shown overlay starts
// the target selection from it, any other press beeps; the release gives up.
class RelationshipInsertionViaKeySourceSelectionEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInsertionViaKeySourceSelectionEventHandler";

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

 private:
  EventHandlerOutput _handleLeftMouseDownEvent(const LeftMouseDownEvent& event,
                                               const EventHandlingContext& context) const;
  EventHandlerOutput _handleLeftMouseUpEvent() const;
};

}  // namespace plexa_core
