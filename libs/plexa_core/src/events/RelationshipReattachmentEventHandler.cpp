#include "plexa_core/events/RelationshipReattachmentEventHandler.h"

#include <exception>

#include "plexa_core/events/GestureRelease.h"
#include "plexa_core/canvas/ElementAttachmentOverlayTarget.h"
#include "plexa_core/interaction/RelationshipReattachmentSession.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/ElementGeometry.h"

namespace plexa_core {

namespace {

// What the overlay offers on the dragged end's element at the start: with both ends there, the
// staying end's anchor is no place to go.
ElementAttachmentOverlayAnchorsMap reattachmentStartAnchorsMap(const plexa_model::Attachment& dragged,
                                                               const plexa_model::Attachment& staying) {
  if (dragged.elementIdentifier != staying.elementIdentifier)
    return ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter();
  if (const std::optional<plexa_model::ElementAnchor> anchor = staying.kind.anchor())
    return ElementAttachmentOverlayAnchorsMap::edgeMiddlePoints(anchor->edge);
  return ElementAttachmentOverlayAnchorsMap::center();
}

}  // namespace

std::optional<EventHandlerTransitionOutput> RelationshipReattachmentEventHandler::activate(
    const EventHandlerTransitionInput& input) {
  const plexa_model::Diagram& diagram = input.context.documentState.diagram;
  const plexa_model::Attachment& dragged = diagram.loadAttachment(relationshipIdentifier_, reattachedEnd_);
  const plexa_model::Attachment& staying =
      diagram.loadAttachment(relationshipIdentifier_, plexa_model::opposite(reattachedEnd_));
  EventHandlerTransitionOutput output;
  output.addAction(RelationshipReattachmentSessionAction::begin(relationshipIdentifier_, reattachedEnd_));
  output.addAction(ElementAttachmentHighlightAction::setSource(staying.elementIdentifier));
  output.addAction(ElementAttachmentHighlightAction::setTarget(dragged.elementIdentifier));
  output.addAction(ElementAttachmentOverlayDisplayAction::show(
      ElementAttachmentOverlayTarget{dragged.elementIdentifier, reattachmentStartAnchorsMap(dragged, staying)},
      plexa_model::ElementInteractiveAnchor::forAttachmentKind(dragged.kind)));
  return output;
}

std::optional<EventHandlerOutput> RelationshipReattachmentEventHandler::handleEvent(const EventHandlerInput& input) {
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(*input.event))
    return _handleLeftMouseDraggedEvent(*drag, input.context);
  if (releasesGesture(*input.event)) return _handleLeftMouseUpEvent(input.context);
  return std::nullopt;
}

EventHandlerOutput RelationshipReattachmentEventHandler::_handleLeftMouseDraggedEvent(
    const LeftMouseDraggedEvent& event, const EventHandlingContext& context) const {
  const DocumentState& state = context.documentState;
  const auto* session = state.interactionState.currentSessionAs<RelationshipReattachmentSession>();
  if (session == nullptr) return EventHandlerOutput();
  // Loaded afresh: a command during the drag may have changed the staying end.
  const plexa_model::Attachment& staying =
      state.diagram.loadAttachment(relationshipIdentifier_, plexa_model::opposite(reattachedEnd_));
  const std::optional<ElementAttachmentOverlayDisplayAction> overlay =
      ElementAttachmentOverlayDisplayAction::forMouseDrag(event.position(), context.canvas, state.canvasState,
                                                          ElementAttachmentOverlayTrigger::reattachment(staying));
  std::optional<ElementAttachmentHighlightAction> highlight;
  if (overlay && overlay->is<ElementAttachmentOverlayDisplayAction::Hide>())
    highlight = ElementAttachmentHighlightAction::resetTarget();
  else if (overlay)
    highlight = ElementAttachmentHighlightAction::setTarget(
        overlay->as<ElementAttachmentOverlayDisplayAction::Show>().target.elementIdentifier);
  const std::optional<RelationshipReattachmentSessionAction> update = RelationshipReattachmentSessionAction::forMouseDrag(
      event.position(), context.canvas, session->state, state, overlay);
  EventHandlerOutput output;
  if (overlay) output.addAction(*overlay);
  if (highlight) output.addAction(*highlight);
  if (update) output.addAction(*update);
  return output;
}

EventHandlerOutput RelationshipReattachmentEventHandler::_handleLeftMouseUpEvent(
    const EventHandlingContext& context) const {
  EventHandlerOutput output;
  // Built before the finish is reduced: the finish ends the session the reattachment is made from.
  std::optional<RelationshipReattachmentAction> reattachment;
  try {
    reattachment = RelationshipReattachmentAction::fromState(context.documentState);
  } catch (...) {
    // The gesture still ends: left current, this handler would keep the overlay, the highlights
    // and the dragged route on the canvas with nothing to end them.
    output.errorToReport = std::current_exception();
  }
  output.addAction(ElementAttachmentOverlayDisplayAction::hide());
  output.addAction(ElementAttachmentHighlightAction::reset());
  output.addAction(RelationshipReattachmentSessionAction::finish());
  if (reattachment) output.addAction(*reattachment);
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

}  // namespace plexa_core
