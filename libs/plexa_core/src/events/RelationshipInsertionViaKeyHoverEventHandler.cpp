#include "plexa_core/events/RelationshipInsertionViaKeyHoverEventHandler.h"

#include <memory>
#include <utility>

#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/ZoomEventHandler.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

// The overlay of the element under the pointer, offering its anchors as sources, and the source
// highlight that goes with it.
void addViaKeyHoverOverlayAndHighlight(EventHandlerOutputParts& output, const PositionedEvent& event,
                                       const EventHandlingContext& context) {
  const std::optional<ElementAttachmentOverlayDisplayAction> overlay =
      ElementAttachmentOverlayDisplayAction::forRelationshipInsertionViaKeyWithHoverUpdating(
          event.position(), context.canvas, context.documentState);
  if (!overlay) return;
  output.addAction(*overlay);
  if (overlay->is<ElementAttachmentOverlayDisplayAction::Show>())
    output.addAction(ElementAttachmentHighlightAction::setSource(
        overlay->as<ElementAttachmentOverlayDisplayAction::Show>().target.elementIdentifier));
  else
    output.addAction(ElementAttachmentHighlightAction::resetSource());
}

// Everything the hover shows, gone.
void addViaKeyHoverClearingActions(EventHandlerOutputParts& output) {
  output.addAction(HoverAction::clear());
  output.addAction(CursorAction::resetMomentary());
  output.addAction(ElementAttachmentOverlayDisplayAction::hide());
  output.addAction(ElementAttachmentHighlightAction::resetSource());
}

}  // namespace

RelationshipInsertionViaKeyHoverEventHandler::RelationshipInsertionViaKeyHoverEventHandler(EventPointer initialEvent)
    : initialEvent_(std::move(initialEvent)),
      initialPositionedEvent_(initialEvent_ ? eventAs<PositionedEvent>(*initialEvent_) : nullptr) {
  if (initialPositionedEvent_ == nullptr || !eventIs<ModifierFlagsEvent>(*initialEvent_))
    toolwerk::fatalError("The relationship insertion hover starts from an event with a position and modifier flags.");
}

std::optional<EventHandlerTransitionOutput> RelationshipInsertionViaKeyHoverEventHandler::activate(
    const EventHandlerTransitionInput& input) {
  EventHandlerTransitionOutput output;
  output.addAction(HoverMenuDisplayAction::clear());
  output.addAction(HoverAction::clear());
  output.addAction(CursorAction::setMomentary(Cursor::crosshairRouteHead()));
  addViaKeyHoverOverlayAndHighlight(output, *initialPositionedEvent_, input.context);
  output.addUIRequest(PaletteUIRequest::hide());
  output.setTimerRequest(TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()});
  return output;
}

std::optional<EventHandlerOutput> RelationshipInsertionViaKeyHoverEventHandler::handleEvent(
    const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* tracking = eventAs<MouseTrackingEvent>(event))
    return _handleMouseTrackingEvent(*tracking, input.context);
  if (const auto* scroll = eventAs<ScrollEvent>(event)) return _handleScrollEvent(*scroll, input.context);
  if (const auto* modifiers = eventAs<ModifierFlagsChangedEvent>(event))
    return _handleModifierFlagsChangedEvent(*modifiers, input.context);
  if (const auto* magnification = eventAs<MagnificationEvent>(event))
    return _handleMagnificationEvent(*magnification, input.context);
  if (const auto* sync = eventAs<SyncEvent>(event)) return _handleSyncEvent(*sync, input.event);
  return std::nullopt;
}

EventHandlerOutput RelationshipInsertionViaKeyHoverEventHandler::_handleHoverUpdatingEvent(
    const PositionedEvent& event, const EventHandlingContext& context) const {
  EventHandlerOutput output;
  addViaKeyHoverOverlayAndHighlight(output, event, context);
  if (const std::optional<HoverAction> hover = HoverAction::forRelationshipInsertionViaKey(
          event.position(), context.canvas, context.documentState.canvasState.hover))
    output.addAction(*hover);
  return output;
}

std::optional<EventHandlerOutput> RelationshipInsertionViaKeyHoverEventHandler::_handleMouseTrackingEvent(
    const MouseTrackingEvent& event, const EventHandlingContext& context) const {
  if (eventIs<MouseMovedEvent>(event)) return _handleHoverUpdatingEvent(event, context);
  if (eventIs<MouseExitedEvent>(event)) {
    // The crosshair stays: shift is still held, and the pointer may come back.
    EventHandlerOutput output;
    output.addAction(HoverAction::clear());
    output.addAction(ElementAttachmentOverlayDisplayAction::hide());
    output.addAction(ElementAttachmentHighlightAction::resetSource());
    return output;
  }
  return std::nullopt;
}

std::optional<EventHandlerOutput> RelationshipInsertionViaKeyHoverEventHandler::_handleScrollEvent(
    const ScrollEvent& event, const EventHandlingContext& context) const {
  // The content came to rest under the pointer.
  if (eventIs<ScrollDidEndEvent>(event)) return _handleHoverUpdatingEvent(event, context);
  return std::nullopt;
}

std::optional<EventHandlerOutput> RelationshipInsertionViaKeyHoverEventHandler::_handleModifierFlagsChangedEvent(
    const ModifierFlagsChangedEvent& event, const EventHandlingContext& context) const {
  if (event.modifierFlags() == ModifierFlags::shift) return _handleHoverUpdatingEvent(event, context);
  EventHandlerOutput output;
  addViaKeyHoverClearingActions(output);
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

std::optional<EventHandlerOutput> RelationshipInsertionViaKeyHoverEventHandler::_handleMagnificationEvent(
    const MagnificationEvent& event, const EventHandlingContext& context) const {
  if (event.phase() == MagnificationPhase::ended || event.phase() == MagnificationPhase::cancelled)
    return _handleHoverUpdatingEvent(event, context);
  // A pinch begins: the zoom handler comes back here when it ends with shift alone held.
  EventHandlerOutput output;
  addViaKeyHoverClearingActions(output);
  output.setTransition(EventHandlerTransition::to(
      std::make_shared<ZoomEventHandler>(ZoomEventHandlerLeaveMode::relationshipInsertionViaKeyHover, 0.0f)));
  return output;
}

std::optional<EventHandlerOutput> RelationshipInsertionViaKeyHoverEventHandler::_handleSyncEvent(
    const SyncEvent& event, const EventPointer& eventPointer) const {
  if (eventIs<RelationshipInsertionViaKeyDeactivateHoverSyncEvent>(event)) {
    // The source selection sent it and keeps the source highlighted for the target selection.
    EventHandlerOutput output;
    output.addAction(HoverAction::clear());
    output.addAction(CursorAction::resetMomentary());
    output.addAction(ElementAttachmentOverlayDisplayAction::hide());
    output.setTransition(EventHandlerTransition::toDefault());
    return output;
  }
  if (eventIs<PanSyncEvent>(event)) {
    EventHandlerOutput output;
    addViaKeyHoverClearingActions(output);
    output.setTransition(EventHandlerTransition::toDefault(eventPointer));
    return output;
  }
  return std::nullopt;
}

}  // namespace plexa_core
