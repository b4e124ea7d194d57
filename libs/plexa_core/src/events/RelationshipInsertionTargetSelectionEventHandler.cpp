#include "plexa_core/events/RelationshipInsertionTargetSelectionEventHandler.h"

#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/interaction/RelationshipInsertionSession.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {

RelationshipInsertionTargetSelectionMode RelationshipInsertionTargetSelectionEventHandler::currentMode() {
  if (!currentMode_)
    currentMode_ = sourceAnchorPointer_.interactiveAnchor.is<plexa_model::ElementInteractiveAnchor::Center>()
                       ? RelationshipInsertionTargetSelectionMode::mouseInsideSourceElement
                       : RelationshipInsertionTargetSelectionMode::regular;
  return *currentMode_;
}

std::optional<EventHandlerTransitionOutput> RelationshipInsertionTargetSelectionEventHandler::activate(
    const EventHandlerTransitionInput& input) {
  // Throws for a source element that is gone: nothing is begun then.
  plexa_model::RelationshipInteractiveInsertionTarget target = relationshipInsertionTargetAtMousePoint(
      initialEvent_.position(), input.context.documentState, sourceAnchorPointer_, currentMode());
  EventHandlerTransitionOutput output;
  output.addAction(RelationshipInsertionSessionAction::begin(sourceAnchorPointer_, std::move(target)));
  if (trigger_.is<ElementAttachmentOverlayTrigger::InsertionViaButton>())
    output.addAction(ElementAttachmentHighlightAction::setSource(sourceAnchorPointer_.elementIdentifier));
  return output;
}

std::optional<EventHandlerOutput> RelationshipInsertionTargetSelectionEventHandler::handleEvent(
    const EventHandlerInput& input) {
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(*input.event))
    return _handleLeftMouseDraggedEvent(*drag, input.context);
  if (eventIs<LeftMouseUpEvent>(*input.event)) return _handleLeftMouseUpEvent(input.context);
  return std::nullopt;
}

void RelationshipInsertionTargetSelectionEventHandler::_updateModeIfNecessary(const LeftMouseDraggedEvent& event,
                                                                              const vellox::Canvas& canvas) {
  if (currentMode() != RelationshipInsertionTargetSelectionMode::mouseInsideSourceElement) return;
  const std::optional<vellox::AnyHitArea> hitArea =
      vellox::hitTest(canvas, event.position(), hit_test_constraint::elementAttachmentTriggerOnly());
  const auto* trigger = hitArea ? hitArea->getIf<ElementAttachmentTriggerHitArea>() : nullptr;
  if (trigger != nullptr && trigger->elementIdentifier() == sourceAnchorPointer_.elementIdentifier) return;
  currentMode_ = RelationshipInsertionTargetSelectionMode::regular;
}

EventHandlerOutput RelationshipInsertionTargetSelectionEventHandler::_handleLeftMouseDraggedEvent(
    const LeftMouseDraggedEvent& event, const EventHandlingContext& context) {
  _updateModeIfNecessary(event, context.canvas);
  const RelationshipInsertionTargetSelectionMode mode = currentMode();
  std::optional<ElementAttachmentOverlayDisplayAction> overlay;
  std::optional<ElementAttachmentHighlightAction> highlight;
  if (mode == RelationshipInsertionTargetSelectionMode::regular) {
    overlay = ElementAttachmentOverlayDisplayAction::forMouseDrag(event.position(), context.canvas,
                                                                  context.documentState.canvasState, trigger_);
    if (overlay && overlay->is<ElementAttachmentOverlayDisplayAction::Hide>())
      highlight = ElementAttachmentHighlightAction::resetTarget();
    else if (overlay)
      highlight = ElementAttachmentHighlightAction::setTarget(
          overlay->as<ElementAttachmentOverlayDisplayAction::Show>().target.elementIdentifier);
  }
  const std::optional<RelationshipInsertionSessionAction> session = RelationshipInsertionSessionAction::forMouseDrag(
      event.position(), context.canvas, context.documentState, sourceAnchorPointer_, mode, overlay);
  EventHandlerOutput output;
  if (overlay) output.addAction(*overlay);
  if (highlight) output.addAction(*highlight);
  if (session) output.addAction(*session);
  return output;
}

EventHandlerOutput RelationshipInsertionTargetSelectionEventHandler::_handleLeftMouseUpEvent(
    const EventHandlingContext& context) const {
  const DocumentState& state = context.documentState;
  const auto* session = state.interactionState.currentSessionAs<RelationshipInsertionSession>();
  EventHandlerOutput output;
  if (session == nullptr) {
    // No session to finish (its begin failed, or something ended it): the gesture still ends, and
    // takes what it showed with it.
    output.addAction(ElementAttachmentOverlayDisplayAction::hide());
    output.addAction(ElementAttachmentHighlightAction::resetSource());
    output.setTransition(EventHandlerTransition::toDefault());
    return output;
  }
  const plexa_model::RelationshipInteractiveInsertionTarget& target = session->state.target;
  if (!target.isMousePointInsideSourceElement() &&
      target.as<plexa_model::RelationshipInteractiveTarget>().interactiveAnchorTarget()) {
    // The session runs on while the palette asks for the type; the palette finishes it.
    const vellox::Point position = SubGridToCanvasConvertor(state.canvasState.scale)
                                       .convert(session->state.relationshipGeometry.route().pointAtMiddleLength());
    output.addAction(ElementAttachmentOverlayDisplayAction::hide());
    output.addAction(ElementAttachmentHighlightAction::resetSource());
    output.addUIRequest(PaletteUIRequest::show(PaletteConfiguration(
        plexa_model::ObjectTypeKind::relationshipType, PalettePurpose::add, PaletteLocation::canvas(position, true))));
    output.setTransition(EventHandlerTransition::toDefault());
    return output;
  }
  output.addAction(RelationshipInsertionSessionAction::finish());
  output.addAction(ElementAttachmentHighlightAction::resetSource());
  output.addUIRequest(BeepUIRequest());
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

std::optional<EventHandlerOutput> RelationshipInsertionViaKeySourceSelectionEventHandler::handleEvent(
    const EventHandlerInput& input) {
  if (const auto* press = eventAs<LeftMouseDownEvent>(*input.event))
    return _handleLeftMouseDownEvent(*press, input.context);
  if (eventIs<LeftMouseUpEvent>(*input.event)) return _handleLeftMouseUpEvent();
  return std::nullopt;
}

EventHandlerOutput RelationshipInsertionViaKeySourceSelectionEventHandler::_handleLeftMouseDownEvent(
    const LeftMouseDownEvent& event, const EventHandlingContext& context) const {
  const std::optional<vellox::AnyHitArea> hitArea = vellox::hitTest(
      context.canvas, event.position(), hit_test_constraint::elementAttachmentOverlayInteractiveAnchorsOnly());
  const auto* anchor = hitArea ? hitArea->getIf<ElementAttachmentOverlayInteractiveAnchorHitArea>() : nullptr;
  EventHandlerOutput output;
  if (anchor == nullptr) {
    // Waits for a press on an anchor, or the release.
    output.addUIRequest(BeepUIRequest());
    return output;
  }
  const plexa_model::ElementInteractiveAnchorPointer& pointer = anchor->interactiveAnchorPointer;
  // The hover hides its overlay and crosshair before the target selection begins.
  output.addSyncEvent(RelationshipInsertionViaKeyDeactivateHoverSyncEvent({EventHandlingLoopIdentifier::secondary}));
  output.setTransition(EventHandlerTransition::to(std::make_shared<RelationshipInsertionTargetSelectionEventHandler>(
      event, pointer, ElementAttachmentOverlayTrigger::insertionViaKeyTarget(pointer))));
  return output;
}

EventHandlerOutput RelationshipInsertionViaKeySourceSelectionEventHandler::_handleLeftMouseUpEvent() const {
  EventHandlerOutput output;
  output.addSyncEvent(RelationshipInsertionViaKeyDeactivateHoverSyncEvent({EventHandlingLoopIdentifier::secondary}));
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

}  // namespace plexa_core
