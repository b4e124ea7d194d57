#include "plexa_core/events/ElementInsertionEventHandler.h"

#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {

namespace {

// The new element's caption opens for editing at once, with nothing selected.
EventHandlerTransition elementInsertionDropTransition(const ElementInsertionAction& action) {
  return EventHandlerTransition::to(std::make_shared<ElementCaptionEditEventHandler>(
      action.elementIdentifier, true,
      TextEditEventHandlerInitialSelectionBehavior::request(TextEditorSelectionRequest::none())));
}

}  // namespace

plexa_model::GridPoint elementInsertionGridCenter(const DocumentState& state, const vellox::Point& point) {
  const CanvasToGridConvertor convertor(state.canvasState.scale, CanvasToGridRounding::toNearestOrEven());
  return plexa_model::GridPoint(convertor.convert(point.x), convertor.convert(point.y));
}

ElementInsertionEventHandler::ElementInsertionEventHandler(TypeIdentifier typeIdentifier,
                                                           DraggingEnteredEvent initialEvent,
                                                           std::shared_ptr<UUIDGenerator> uuidGenerator)
    : typeIdentifier_(std::move(typeIdentifier)),
      initialEvent_(std::move(initialEvent)),
      uuidGenerator_(std::move(uuidGenerator)),
      currentCenterPoint_(plexa_model::GridPoint::zero()) {}

std::optional<EventHandlerTransitionOutput> ElementInsertionEventHandler::activate(
    const EventHandlerTransitionInput& input) {
  currentCenterPoint_ = elementInsertionGridCenter(input.context.documentState, initialEvent_.position());
  EventHandlerTransitionOutput output;
  output.addAction(ElementInsertionSessionAction::begin(
      true, ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::existing(typeIdentifier_),
      currentCenterPoint_));
  return output;
}

EventHandlerOutput ElementInsertionEventHandler::handleDrop() const {
  const ElementInsertionAction insertion{toolwerk::IdentifierOf<plexa_model::Element>(uuidGenerator_->generate()),
                                         typeIdentifier_, currentCenterPoint_, plexa_model::ElementCaption::empty(),
                                         false};
  EventHandlerOutput output;
  output.addAction(ElementInsertionSessionAction::finish());
  output.addAction(insertion);
  output.setTransition(elementInsertionDropTransition(insertion));
  return output;
}

std::optional<EventHandlerOutput> ElementInsertionEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* update = eventAs<DraggingUpdatedEvent>(event)) {
    const plexa_model::GridPoint center = elementInsertionGridCenter(input.context.documentState, update->position());
    if (center == currentCenterPoint_) return std::nullopt;
    currentCenterPoint_ = center;
    EventHandlerOutput output;
    output.addAction(ElementInsertionSessionAction::updatePositionViaDrag(center));
    return output;
  }
  if (eventIs<DraggingExitedEvent>(event)) {
    // The drag left the canvas: nothing is inserted.
    EventHandlerOutput output;
    output.addAction(ElementInsertionSessionAction::finish());
    output.setTransition(EventHandlerTransition::toDefault());
    return output;
  }
  // The drop lands at the centre last sent, not at the drop position.
  if (eventIs<DraggingPerformedEvent>(event)) return handleDrop();
  return std::nullopt;
}

}  // namespace plexa_core
