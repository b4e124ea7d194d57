#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"

#include <exception>
#include <utility>

#include "plexa_core/canvas/ElementAttachmentOverlayTarget.h"
#include "plexa_core/events/DuplicationEventHandlers.h"
#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/events/ElementInsertionEventHandler.h"
#include "plexa_core/events/ElementResizeEventHandler.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/events/LabelMovementEventHandlers.h"
#include "plexa_core/events/MovementEventHandler.h"
#include "plexa_core/events/RelationshipInsertionTargetSelectionEventHandler.h"
#include "plexa_core/events/RelationshipLabelCaptionEditEventHandler.h"
#include "plexa_core/events/RelationshipLabelInsertionEventHandler.h"
#include "plexa_core/events/RelationshipReattachmentEventHandler.h"
#include "plexa_core/events/RelationshipRouteAdjustmentEventHandler.h"
#include "plexa_core/events/SelectionEventHandler.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/PasteLocationState.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/operations/ElementResizeParameters.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {
namespace {

// The hover menu must not come up under a gesture that starts now.
TimerRequest defaultPrimaryHoverMenuTimerCancel() {
  return TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()};
}

// The selection a single press on an object leads to: none when the object is selected and the
// press has no command (the selection stays, so a multi-selection can be dragged); with command
// the object is toggled; otherwise it alone is selected.
std::optional<SelectionAction> defaultPrimarySingleClickSelectionAction(const CanvasSelection& selection,
                                                                        const plexa_model::ObjectIdentifier& object,
                                                                        ModifierFlags flags) {
  const CanvasSelectionItem item = CanvasSelectionItem::object(object);
  const bool isSelected = selection.items.contains(item);
  const bool hasCommand = flags.contains(ModifierFlags::command);
  if (isSelected && !hasCommand) return std::nullopt;
  CanvasSelection newSelection;
  if (hasCommand) {
    newSelection = selection;
    if (isSelected)
      newSelection.items.erase(item);
    else
      newSelection.items.insert(item);
  } else {
    newSelection.items.insert(item);
  }
  return SelectionAction::set(std::move(newSelection));
}

CanvasSelection defaultPrimarySelectionOf(const plexa_model::ObjectIdentifier& object) {
  CanvasSelection selection;
  selection.items.insert(CanvasSelectionItem::object(object));
  return selection;
}

EventHandlerOutput defaultPrimaryHandOver(std::shared_ptr<EventHandler> handler, EventPointer forwardedEvent = nullptr) {
  EventHandlerOutput output;
  output.setTransition(EventHandlerTransition::to(std::move(handler), std::move(forwardedEvent)));
  return output;
}

// The event as a shared pointer of its own for forwarding; the loop hands the handler only a
// reference to the concrete value.
template <class E>
EventPointer defaultPrimaryForwarded(const E& event) {
  return std::make_shared<const E>(event);
}

plexa_model::ElementResizeHandle defaultPrimaryResizeHandle(ElementHoverMenuResizeButton side) {
  return side == ElementHoverMenuResizeButton::left ? plexa_model::ElementResizeHandle::left
                                                    : plexa_model::ElementResizeHandle::right;
}

}  // namespace

DefaultPrimaryLoopEventHandler::DefaultPrimaryLoopEventHandler(std::shared_ptr<UUIDGenerator> uuidGenerator)
    : uuidGenerator_(std::move(uuidGenerator)) {}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleEvent(const EventHandlerInput& input) {
  std::optional<EventHandlerOutput> output;
  try {
    output = _dispatchEvent(input);
  } catch (...) {
    recentEvent_ = input.event;
    throw;
  }
  recentEvent_ = input.event;
  return output;
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::_dispatchEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* left = eventAs<LeftMouseEvent>(event)) return handleLeftMouseEvent(*left, input.context);
  if (const auto* right = eventAs<RightMouseEvent>(event)) return handleRightMouseEvent(*right, input.context);
  if (const auto* key = eventAs<KeyEvent>(event)) return handleKeyEvent(*key, input.context);
  if (eventIs<DraggingEvent>(event)) {
    if (const auto* entered = eventAs<DraggingEnteredEvent>(event))
      return _handleDraggingEnteredEvent(*entered, input.context);
    return std::nullopt;
  }
  if (const auto* terminate = eventAs<TerminateInteractionEvent>(event))
    return handleTerminateInteractionEvent(*terminate, input.context);
  if (const auto* dispatched = eventAs<DocumentActionDispatchEvent>(event))
    return handleDocumentActionDispatchEvent(*dispatched, input.context);
  return std::nullopt;
}

// ---- Left button ------------------------------------------------------------------------------

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleLeftMouseEvent(
    const LeftMouseEvent& event, const EventHandlingContext& context) {
  if (const auto* press = eventAs<LeftMouseDownEvent>(event)) {
    // Control first: a control-shift press opens the context menu.
    if (press->containsFlag(ModifierFlags::control)) return handleMouseDownEventForDisplayingContextMenu(*press, context);
    if (press->containsFlag(ModifierFlags::shift))
      return defaultPrimaryHandOver(std::make_shared<RelationshipInsertionViaKeySourceSelectionEventHandler>(),
                                    defaultPrimaryForwarded(*press));
  }
  const std::optional<vellox::AnyHitArea> hitArea =
      vellox::hitTest(context.canvas, event.position(), hit_test_constraint::pointerInteraction());
  if (!hitArea) return handleLeftMouseEventOnCanvas(event, context);
  if (const auto* body = hitArea->getIf<ElementBodyHitArea>()) return handleLeftMouseEvent(event, *body, context);
  if (const auto* button = hitArea->getIf<ElementHoverMenuButtonHitArea>()) {
    if (const auto* press = eventAs<LeftMouseDownEvent>(event)) return _handleLeftMouseDownEvent(*press, *button, context);
    return std::nullopt;
  }
  if (const auto* part = hitArea->getIf<RelationshipPartHitArea>()) return handleLeftMouseEvent(event, *part, context);
  if (const auto* contour = hitArea->getIf<RelationshipContourHitArea>())
    return handleLeftMouseEvent(event, *contour, context);
  if (const auto* label = hitArea->getIf<RelationshipLabelHitArea>()) return handleLeftMouseEvent(event, *label, context);
  // The label-insertion affordance and anything else: as empty canvas.
  return handleLeftMouseEventOnCanvas(event, context);
}

// ---- Element body ---------------------------------------------------------------------------

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleLeftMouseEvent(
    const LeftMouseEvent& event, const ElementBodyHitArea& elementHitArea, const EventHandlingContext& context) {
  const ElementIdentifier& element = elementHitArea.elementIdentifier();
  if (const auto* press = eventAs<LeftMouseDownEvent>(event)) {
    if (press->clickCount() == 1) return _handleLeftMouseDownEventForSingleClick(*press, element, context);
    if (press->clickCount() == 2) return _handleLeftMouseDownEventForDoubleClick(*press, element);
    return std::nullopt;
  }
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) return _handleLeftMouseDraggedEvent(*drag, element, context);
  if (const auto* release = eventAs<LeftMouseUpEvent>(event)) return _handleLeftMouseUpEvent(*release, element, context);
  return std::nullopt;
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::_handleLeftMouseDownEventForSingleClick(
    const LeftMouseDownEvent& event, const ElementIdentifier& element, const EventHandlingContext& context) const {
  EventHandlerOutput output;
  if (std::optional<SelectionAction> selection = defaultPrimarySingleClickSelectionAction(
          context.documentState.canvasState.selection, plexa_model::ObjectIdentifier::element(element),
          event.modifierFlags()))
    output.addAction(*selection);
  output.addAction(HoverMenuDisplayAction::clear());
  output.addAction(HoverAction::set(CanvasHover::element(ElementHover{element})));
  output.setTimerRequest(defaultPrimaryHoverMenuTimerCancel());
  if (event.containsFlag(ModifierFlags::option))
    output.setTransition(EventHandlerTransition::to(
        std::make_shared<DuplicationInitiationEventHandler>(DuplicationDragSource::element(element), uuidGenerator_),
        defaultPrimaryForwarded(event)));
  // Without option the handler stays current: the movement check starts with the first drag.
  return output;
}

EventHandlerOutput DefaultPrimaryLoopEventHandler::_handleLeftMouseDownEventForDoubleClick(
    const LeftMouseDownEvent& event, const ElementIdentifier& element) const {
  return defaultPrimaryHandOver(std::make_shared<ElementCaptionEditEventHandler>(
      element, false, TextEditEventHandlerInitialSelectionBehavior::clickSequence(event)));
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::_handleLeftMouseDraggedEvent(
    const LeftMouseDraggedEvent& event, const ElementIdentifier& element, const EventHandlingContext& context) const {
  // Only the first drag after the press may start a movement: one that found the element
  // unselected (a command-press toggled it off) leaves the rest of the gesture doing nothing.
  if (recentEvent_ != nullptr && eventIs<LeftMouseDraggedEvent>(*recentEvent_)) return std::nullopt;
  const CanvasSelection& selection = context.documentState.canvasState.selection;
  if (!selection.containsElement(element)) return std::nullopt;
  return defaultPrimaryHandOver(std::make_shared<MovementThresholdCheckEventHandler>(event, selection, element));
}

EventHandlerOutput DefaultPrimaryLoopEventHandler::_handleLeftMouseUpEvent(const LeftMouseUpEvent& event,
                                                                           const ElementIdentifier& element,
                                                                           const EventHandlingContext& context) const {
  EventHandlerOutput output;
  if (event.modifierFlags().containsAny({ModifierFlags::option, ModifierFlags::command})) {
    output.addAction(HoverMenuDisplayAction::clear());
    return output;
  }
  output.addAction(HoverMenuDisplayAction::set(
      CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(element), CanvasHoverMenuTrigger::direct}));
  // A plain click on one object of a multi-selection narrows the selection to it.
  if (context.documentState.canvasState.selection.containsElement(element))
    output.addAction(SelectionAction::set(defaultPrimarySelectionOf(plexa_model::ObjectIdentifier::element(element))));
  return output;
}

// ---- Hover-menu buttons -----------------------------------------------------------------------

EventHandlerOutput DefaultPrimaryLoopEventHandler::_handleLeftMouseDownEvent(
    const LeftMouseDownEvent& event, const ElementHoverMenuButtonHitArea& hoverMenuButtonHitArea,
    const EventHandlingContext& context) const {
  const ElementIdentifier& element = hoverMenuButtonHitArea.elementIdentifier;
  if (hoverMenuButtonHitArea.button.is<ElementHoverMenuButton::CreateRelationship>())
    return defaultPrimaryHandOver(std::make_shared<RelationshipInsertionTargetSelectionEventHandler>(
        event, plexa_model::ElementInteractiveAnchorPointer{element, plexa_model::ElementInteractiveAnchor::center()},
        ElementAttachmentOverlayTrigger::insertionViaButton()));
  const ElementHoverMenuResizeButton side = hoverMenuButtonHitArea.button.as<ElementHoverMenuButton::ResizeElement>().side;
  // Throws the model's error for a missing element or type; no hand-over then.
  return defaultPrimaryHandOver(std::make_shared<ElementResizeEventHandler>(
      event, element, defaultPrimaryResizeHandle(side), context.documentState));
}

// ---- Relationship -----------------------------------------------------------------------------

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleLeftMouseEvent(
    const LeftMouseEvent& event, const RelationshipPartHitArea& relationshipHitArea, const EventHandlingContext& context) {
  return _handleLeftMouseEventOnRelationship(event, relationshipHitArea.relationshipIdentifier(),
                                             relationshipHitArea.partPointer(), context);
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleLeftMouseEvent(
    const LeftMouseEvent& event, const RelationshipContourHitArea& relationshipHitArea,
    const EventHandlingContext& context) {
  return _handleLeftMouseEventOnRelationship(event, relationshipHitArea.relationshipIdentifier(), std::nullopt, context);
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::_handleLeftMouseEventOnRelationship(
    const LeftMouseEvent& event, const RelationshipIdentifier& relationship,
    const std::optional<plexa_model::RoutePartPointer>& partPointer, const EventHandlingContext& context) {
  if (const auto* press = eventAs<LeftMouseDownEvent>(event)) {
    if (press->clickCount() == 2) return handleRelationshipLabelEditTrigger(relationship, context.documentState);
    if (press->clickCount() != 1) return std::nullopt;
    if (partPointer && !press->modifierFlags().containsAny({ModifierFlags::option, ModifierFlags::command}))
      return _handleLeftMouseDownEventForSingleClick(*press, *partPointer, relationship);
    return _handleLeftMouseDownEventForSingleClick(*press, relationship, context);
  }
  if (const auto* release = eventAs<LeftMouseUpEvent>(event)) return _handleLeftMouseUpEvent(*release, relationship, context);
  return std::nullopt;
}

EventHandlerOutput DefaultPrimaryLoopEventHandler::_handleLeftMouseDownEventForSingleClick(
    const LeftMouseDownEvent&, const plexa_model::RoutePartPointer& onRoutePart,
    const RelationshipIdentifier& relationship) const {
  const plexa_model::RoutePartPointer::InnerPartView view = onRoutePart.innerPartView();
  std::shared_ptr<EventHandler> handler;
  if (view.is<plexa_model::RouteInnerPartPointer>()) {
    handler = std::make_shared<RelationshipRouteAdjustmentEventHandler>(relationship,
                                                                        view.as<plexa_model::RouteInnerPartPointer>());
  } else {
    const plexa_model::RouteEnd end = view.as<plexa_model::RouteEndPointPointer>().end;
    handler = std::make_shared<RelationshipReattachmentEventHandler>(relationship, plexa_model::relationshipEnd(end));
  }
  EventHandlerOutput output;
  output.addAction(HoverMenuDisplayAction::clear());
  output.setTimerRequest(defaultPrimaryHoverMenuTimerCancel());
  output.setTransition(EventHandlerTransition::to(std::move(handler)));
  return output;
}

EventHandlerOutput DefaultPrimaryLoopEventHandler::_handleLeftMouseDownEventForSingleClick(
    const LeftMouseDownEvent& event, const RelationshipIdentifier& relationship,
    const EventHandlingContext& context) const {
  EventHandlerOutput output;
  if (std::optional<SelectionAction> selection = defaultPrimarySingleClickSelectionAction(
          context.documentState.canvasState.selection, plexa_model::ObjectIdentifier::relationship(relationship),
          event.modifierFlags()))
    output.addAction(*selection);
  output.addAction(HoverMenuDisplayAction::clear());
  output.setTimerRequest(defaultPrimaryHoverMenuTimerCancel());
  if (event.containsFlag(ModifierFlags::option))
    output.setTransition(EventHandlerTransition::to(
        std::make_shared<DuplicationInitiationEventHandler>(DuplicationDragSource::relationship(relationship),
                                                            uuidGenerator_),
        defaultPrimaryForwarded(event)));
  return output;
}

EventHandlerOutput DefaultPrimaryLoopEventHandler::_handleLeftMouseUpEvent(const LeftMouseUpEvent& event,
                                                                           const RelationshipIdentifier& relationship,
                                                                           const EventHandlingContext& context) const {
  EventHandlerOutput output;
  if (event.modifierFlags().containsAny({ModifierFlags::option, ModifierFlags::command})) return output;
  if (context.documentState.canvasState.selection.containsRelationship(relationship))
    output.addAction(
        SelectionAction::set(defaultPrimarySelectionOf(plexa_model::ObjectIdentifier::relationship(relationship))));
  return output;
}

// ---- Relationship label -----------------------------------------------------------------------

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleLeftMouseEvent(
    const LeftMouseEvent& event, const RelationshipLabelHitArea& relationshipLabelHitArea,
    const EventHandlingContext& context) {
  const RelationshipIdentifier& relationship = relationshipLabelHitArea.relationshipIdentifier;
  if (const auto* press = eventAs<LeftMouseDownEvent>(event)) {
    if (press->clickCount() == 1) {
      // Labels are not selectable: the press selects their relationship.
      EventHandlerOutput output;
      if (std::optional<SelectionAction> selection = defaultPrimarySingleClickSelectionAction(
              context.documentState.canvasState.selection, plexa_model::ObjectIdentifier::relationship(relationship),
              press->modifierFlags()))
        output.addAction(*selection);
      return output;
    }
    if (press->clickCount() == 2)
      return defaultPrimaryHandOver(std::make_shared<RelationshipLabelCaptionEditEventHandler>(
          relationship, relationshipLabelHitArea.labelIdentifier,
          TextEditEventHandlerInitialSelectionBehavior::clickSequence(*press)));
    return std::nullopt;
  }
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event))
    return _handleLeftMouseDraggedEvent(*drag, relationshipLabelHitArea);
  if (const auto* release = eventAs<LeftMouseUpEvent>(event)) return _handleLeftMouseUpEvent(*release, relationship, context);
  return std::nullopt;
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::_handleLeftMouseDraggedEvent(
    const LeftMouseDraggedEvent& event, const RelationshipLabelHitArea& relationshipLabelHitArea) const {
  if (recentEvent_ != nullptr && eventIs<LeftMouseDraggedEvent>(*recentEvent_)) return std::nullopt;
  return defaultPrimaryHandOver(std::make_shared<RelationshipLabelMovementThresholdCheckEventHandler>(
      event, relationshipLabelHitArea.relationshipIdentifier, relationshipLabelHitArea.labelIdentifier));
}

// ---- Empty canvas -----------------------------------------------------------------------------

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleLeftMouseEventOnCanvas(
    const LeftMouseEvent& event, const EventHandlingContext& context) {
  if (const auto* press = eventAs<LeftMouseDownEvent>(event)) {
    if (press->clickCount() == 1) return _handleLeftMouseDownEventOnCanvas(*press, context);
    if (press->clickCount() == 2 && press->modifierFlags().isEmpty()) {
      // A double click on empty canvas offers the palette there, without scrolling.
      EventHandlerOutput output;
      output.addUIRequest(PaletteUIRequest::show(PaletteConfiguration(
          plexa_model::ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::canvas(press->position(), false))));
      return output;
    }
    return std::nullopt;
  }
  if (const auto* release = eventAs<LeftMouseUpEvent>(event)) {
    EventHandlerOutput output;
    output.addAction(PasteLocationAction::changeAfterClick(release->position()));
    return output;
  }
  return std::nullopt;
}

EventHandlerOutput DefaultPrimaryLoopEventHandler::_handleLeftMouseDownEventOnCanvas(
    const LeftMouseDownEvent& event, const EventHandlingContext& context) const {
  EventHandlerOutput output;
  output.addAction(HoverMenuDisplayAction::clear());
  output.setTransition(EventHandlerTransition::to(std::make_shared<SelectionThresholdCheckEventHandler>(
      event, context.documentState.canvasState.selection,
      event.containsFlag(ModifierFlags::command) ? CanvasSelectionAdjustmentMode::extendByToggling
                                                 : CanvasSelectionAdjustmentMode::replace)));
  return output;
}

// ---- Edit triggers ----------------------------------------------------------------------------

EventHandlerOutput DefaultPrimaryLoopEventHandler::handleElementCaptionEditTrigger(
    const ElementIdentifier& elementIdentifier, const DocumentState&) const {
  return defaultPrimaryHandOver(std::make_shared<ElementCaptionEditEventHandler>(
      elementIdentifier, false, TextEditEventHandlerInitialSelectionBehavior::request(TextEditorSelectionRequest::selectAll())));
}

EventHandlerOutput DefaultPrimaryLoopEventHandler::handleRelationshipLabelEditTrigger(
    const RelationshipIdentifier& relationshipIdentifier, const DocumentState& state) const {
  const std::optional<LabelIdentifier> label = state.diagram.identifierOfLabelAttachedToRelationship(
      relationshipIdentifier, plexa_model::RelationshipLabelPosition::body);
  if (label)
    return defaultPrimaryHandOver(std::make_shared<RelationshipLabelCaptionEditEventHandler>(
        relationshipIdentifier, *label,
        TextEditEventHandlerInitialSelectionBehavior::request(TextEditorSelectionRequest::selectAll())));
  return defaultPrimaryHandOver(std::make_shared<RelationshipLabelInsertionEventHandler>(
      relationshipIdentifier, plexa_model::RelationshipLabelPosition::body, uuidGenerator_));
}

// ---- Palette drag and termination -------------------------------------------------------------

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::_handleDraggingEnteredEvent(
    const DraggingEnteredEvent& event, const EventHandlingContext& context) const {
  // The drag type is the application's, so a palette item of another document's window can be
  // dragged here: an element type this diagram lacks could be neither previewed nor inserted.
  const auto& type = event.payload().elementTypeIdentifier();
  if (!plexa_model::containsElementType(context.documentState.diagram, type)) return std::nullopt;
  EventHandlerOutput output;
  output.addUIRequest(PaletteUIRequest::hide());
  output.setTransition(
      EventHandlerTransition::to(std::make_shared<ElementInsertionEventHandler>(type, event, uuidGenerator_)));
  return output;
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleTerminateInteractionEvent(
    const TerminateInteractionEvent&, const EventHandlingContext&) {
  EventHandlerOutput output;
  output.addAction(HoverMenuDisplayAction::clear());
  output.addSyncEvent(RelationshipInsertionViaKeyDeactivateHoverSyncEvent({EventHandlingLoopIdentifier::secondary}));
  return output;
}

}  // namespace plexa_core
