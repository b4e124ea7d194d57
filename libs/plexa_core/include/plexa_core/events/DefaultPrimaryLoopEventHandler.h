#pragma once

// The primary loop's handler while no gesture runs. Every press, drag and release of the left
// button that could start a gesture arrives here first: from what lies under the pointer, the
// modifier flags and the click count it emits the selection, hover, hover-menu and paste-location
// actions and hands over to the gesture or the in-place editor. A right press (or a control
// press) opens the canvas context menu; a palette item dragged onto the canvas starts an element
// insertion; keys and commands fed back by the dispatcher are answered here too.

#include <memory>
#include <optional>
#include <string_view>

#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEventKinds.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/routes/RoutePointers.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

class DefaultPrimaryLoopEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "DefaultPrimaryLoopEventHandler";
  using ElementIdentifier = toolwerk::IdentifierOf<plexa_model::Element>;
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;
  using LabelIdentifier = toolwerk::IdentifierOf<plexa_model::RelationshipLabel>;

  // `uuidGenerator` is the document's; the handlers made here that create objects (duplication,
  // element insertion, label insertion) share it.
  explicit DefaultPrimaryLoopEventHandler(std::shared_ptr<UUIDGenerator> uuidGenerator);

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return false; }
  bool supportsAutoscroll() const override { return true; }

  // Dispatches on the kind of event, then remembers it as `recentEvent`, also when the step
  // threw (the error is rethrown after).
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const std::shared_ptr<UUIDGenerator>& uuidGenerator() const { return uuidGenerator_; }
  // The event most recently handed to `handleEvent`; null before the first.
  const EventPointer& recentEvent() const { return recentEvent_; }

  // A left press, drag or release: the control and shift presses first, then by hit area.
  std::optional<EventHandlerOutput> handleLeftMouseEvent(const LeftMouseEvent& event, const EventHandlingContext& context);
  std::optional<EventHandlerOutput> handleLeftMouseEvent(const LeftMouseEvent& event,
                                                         const ElementBodyHitArea& elementHitArea,
                                                         const EventHandlingContext& context);
  std::optional<EventHandlerOutput> handleLeftMouseEvent(const LeftMouseEvent& event,
                                                         const RelationshipPartHitArea& relationshipHitArea,
                                                         const EventHandlingContext& context);
  std::optional<EventHandlerOutput> handleLeftMouseEvent(const LeftMouseEvent& event,
                                                         const RelationshipContourHitArea& relationshipHitArea,
                                                         const EventHandlingContext& context);
  std::optional<EventHandlerOutput> handleLeftMouseEvent(const LeftMouseEvent& event,
                                                         const RelationshipLabelHitArea& relationshipLabelHitArea,
                                                         const EventHandlingContext& context);
  std::optional<EventHandlerOutput> handleLeftMouseEventOnCanvas(const LeftMouseEvent& event,
                                                                 const EventHandlingContext& context);

  // Whatever the case: the hover menu goes, and the secondary loop leaves a relationship
  // insertion via key.
  std::optional<EventHandlerOutput> handleTerminateInteractionEvent(const TerminateInteractionEvent& event,
                                                                    const EventHandlingContext& context);

  // The element's caption editor with all its text selected.
  EventHandlerOutput handleElementCaptionEditTrigger(const ElementIdentifier& elementIdentifier,
                                                     const DocumentState& state) const;
  // The editor of the relationship's body label with all its text selected, or a new body label
  // when it has none. Throws the diagram's error for a missing relationship.
  EventHandlerOutput handleRelationshipLabelEditTrigger(const RelationshipIdentifier& relationshipIdentifier,
                                                        const DocumentState& state) const;

  // The canvas context menu: a right press opens it whatever its flags; right drags and
  // releases give no output.
  std::optional<EventHandlerOutput> handleRightMouseEvent(const RightMouseEvent& event,
                                                          const EventHandlingContext& context);
  // Makes the selection match what was clicked and asks the view for the menu; no output on a
  // hover-menu button.
  std::optional<EventHandlerOutput> handleMouseDownEventForDisplayingContextMenu(const MouseDownEvent& event,
                                                                                 const EventHandlingContext& context);

 private:
  std::optional<EventHandlerOutput> _dispatchEvent(const EventHandlerInput& input);

  // ---- Keys and commands --------------------------------------------------------------------
  // Defined in DefaultPrimaryLoopEventHandler+Keys.cpp, apart from the mouse handling; each
  // gives no output until that part is built.
  std::optional<EventHandlerOutput> handleKeyEvent(const KeyEvent& event, const EventHandlingContext& context);
  std::optional<EventHandlerOutput> handleDocumentActionDispatchEvent(const DocumentActionDispatchEvent& event,
                                                                      const EventHandlingContext& context);

  // ---- Mouse --------------------------------------------------------------------------------
  std::optional<EventHandlerOutput> _handleLeftMouseDownEventForSingleClick(const LeftMouseDownEvent& event,
                                                                            const ElementIdentifier& element,
                                                                            const EventHandlingContext& context) const;
  EventHandlerOutput _handleLeftMouseDownEventForDoubleClick(const LeftMouseDownEvent& event,
                                                             const ElementIdentifier& element) const;
  std::optional<EventHandlerOutput> _handleLeftMouseDraggedEvent(const LeftMouseDraggedEvent& event,
                                                                 const ElementIdentifier& element,
                                                                 const EventHandlingContext& context) const;
  EventHandlerOutput _handleLeftMouseUpEvent(const LeftMouseUpEvent& event, const ElementIdentifier& element,
                                             const EventHandlingContext& context) const;

  // A plain press on a route part (no option, no command) reshapes it; any other single press
  // on a relationship acts on the whole relationship.
  std::optional<EventHandlerOutput> _handleLeftMouseEventOnRelationship(
      const LeftMouseEvent& event, const RelationshipIdentifier& relationship,
      const std::optional<plexa_model::RoutePartPointer>& partPointer, const EventHandlingContext& context);
  EventHandlerOutput _handleLeftMouseDownEventForSingleClick(const LeftMouseDownEvent& event,
                                                             const plexa_model::RoutePartPointer& onRoutePart,
                                                             const RelationshipIdentifier& relationship) const;
  EventHandlerOutput _handleLeftMouseDownEventForSingleClick(const LeftMouseDownEvent& event,
                                                             const RelationshipIdentifier& relationship,
                                                             const EventHandlingContext& context) const;
  EventHandlerOutput _handleLeftMouseUpEvent(const LeftMouseUpEvent& event, const RelationshipIdentifier& relationship,
                                             const EventHandlingContext& context) const;

  std::optional<EventHandlerOutput> _handleLeftMouseDraggedEvent(const LeftMouseDraggedEvent& event,
                                                                 const RelationshipLabelHitArea& relationshipLabelHitArea) const;

  EventHandlerOutput _handleLeftMouseDownEvent(const LeftMouseDownEvent& event,
                                               const ElementHoverMenuButtonHitArea& hoverMenuButtonHitArea,
                                               const EventHandlingContext& context) const;
  EventHandlerOutput _handleLeftMouseDownEventOnCanvas(const LeftMouseDownEvent& event,
                                                       const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> _handleDraggingEnteredEvent(const DraggingEnteredEvent& event,
                                                                const EventHandlingContext& context) const;

  // ---- Context menu -------------------------------------------------------------------------
  // `newSelection` is none when the selection stays as it is.
  EventHandlerOutput _handleMouseDownEventForDisplayingContextMenu(
      const MouseDownEvent& event, const std::optional<CanvasSelection>& newSelection, bool shouldUpdatePasteLocation,
      const std::optional<LabelIdentifier>& identifierOfTargetRelationshipLabel, const DocumentState& state) const;

  std::shared_ptr<UUIDGenerator> uuidGenerator_;
  EventPointer recentEvent_;
};

}  // namespace plexa_core
