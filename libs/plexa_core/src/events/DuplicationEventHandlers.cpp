#include "plexa_core/events/DuplicationEventHandlers.h"

#include <cmath>
#include <exception>
#include <utility>

#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/events/MovementEventHandler.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {

namespace {

bool duplicationSubDiagramContainsSource(const plexa_model::Diagram& subDiagram, const DuplicationDragSource& source) {
  if (source.is<DuplicationDragSource::Element>())
    return subDiagram.containsElement(source.as<DuplicationDragSource::Element>().identifier);
  return subDiagram.containsRelationship(source.as<DuplicationDragSource::Relationship>().identifier);
}

float duplicationDragDistance(const vellox::Point& from, const vellox::Point& to) {
  return std::hypot(to.x - from.x, to.y - from.y);
}

// Where the gesture goes after the drop: a single copied element opens its caption for editing
// with all its text selected; anything else returns to the default handler.
EventHandlerTransition duplicationDropTransition(const DuplicationAction& action) {
  const plexa_model::Diagram& copy = action.forwardSpecification.subDiagram;
  if (copy.elementIndices().size() != 1) return EventHandlerTransition::toDefault();
  return EventHandlerTransition::to(std::make_shared<ElementCaptionEditEventHandler>(
      copy.identifierOfElementAtIndex(0), false,
      TextEditEventHandlerInitialSelectionBehavior::request(TextEditorSelectionRequest::selectAll())));
}

}  // namespace

// --- DuplicationEventHandler -------------------------------------------------------------

DuplicationEventHandler::DuplicationEventHandler(LeftMouseDownEvent initialEvent, DuplicationDragSource dragSource,
                                                 DuplicationSubDiagram subDiagram,
                                                 std::shared_ptr<UUIDGenerator> uuidGenerator,
                                                 plexa_model::GridVector currentDelta)
    : initialEvent_(std::move(initialEvent)),
      dragSource_(std::move(dragSource)),
      subDiagram_(std::move(subDiagram)),
      uuidGenerator_(std::move(uuidGenerator)),
      currentDelta_(currentDelta) {}

std::optional<EventHandlerTransitionOutput> DuplicationEventHandler::activate(const EventHandlerTransitionInput& input) {
  EventHandlerTransitionOutput output;
  // The one copy of the sub-diagram the gesture makes before the drop: the session keeps it.
  output.addAction(DuplicationSessionAction::begin(*subDiagram_));
  output.addAction(
      CursorAction::setBase(Cursor::pointerDuplicate(input.context.documentState.debugState.duplicationCursor)));
  return output;
}

std::optional<EventHandlerTransitionOutput> DuplicationEventHandler::deactivate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(CursorAction::resetBase());
  return output;
}

EventHandlerOutput DuplicationEventHandler::handleDrop(const EventHandlerInput& input) const {
  EventHandlerOutput output;
  // Built before the finish is reduced, from the handler's own sub-diagram and delta.
  std::optional<DuplicationAction> duplication;
  try {
    duplication =
        makeDuplicationAction(*subDiagram_, currentDelta_, dragSource_, input.context.documentState, *uuidGenerator_);
  } catch (...) {
    // The gesture still ends: left current, this handler would keep the preview on the canvas
    // with nothing to end it.
    output.errorToReport = std::current_exception();
  }
  output.addAction(DuplicationSessionAction::finish());
  if (duplication) {
    output.addAction(*duplication);
    output.setTransition(duplicationDropTransition(*duplication));
  } else {
    output.setTransition(EventHandlerTransition::toDefault());
  }
  return output;
}

std::optional<EventHandlerOutput> DuplicationEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    // Measured from the press, not from the drag that passed the threshold.
    const plexa_model::GridVector delta =
        movementGridDelta(input.context.documentState, initialEvent_.position(), drag->position());
    if (delta == currentDelta_) return std::nullopt;
    currentDelta_ = delta;
    EventHandlerOutput output;
    output.addAction(DuplicationSessionAction::update(delta));
    return output;
  }
  // Modifier changes are ignored: releasing option no longer cancels a running duplication.
  if (eventIs<LeftMouseUpEvent>(event)) return handleDrop(input);
  return std::nullopt;
}

// --- DuplicationThresholdCheckEventHandler -----------------------------------------------

DuplicationThresholdCheckEventHandler::DuplicationThresholdCheckEventHandler(
    LeftMouseDownEvent initialEvent, DuplicationDragSource dragSource, DuplicationSubDiagram subDiagram,
    std::shared_ptr<UUIDGenerator> uuidGenerator)
    : initialEvent_(std::move(initialEvent)),
      dragSource_(std::move(dragSource)),
      subDiagram_(std::move(subDiagram)),
      uuidGenerator_(std::move(uuidGenerator)) {}

std::optional<EventHandlerTransitionOutput> DuplicationThresholdCheckEventHandler::activate(
    const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.setTimerRequest(TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()});
  return output;
}

std::optional<EventHandlerOutput> DuplicationThresholdCheckEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    if (duplicationDragDistance(initialEvent_.position(), drag->position()) <= threshold) return std::nullopt;
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::to(
        std::make_shared<DuplicationEventHandler>(initialEvent_, dragSource_, subDiagram_, uuidGenerator_),
        input.event));
    return output;
  }
  if (const auto* change = eventAs<ModifierFlagsChangedEvent>(event)) {
    if (change->modifierFlags().contains(ModifierFlags::option)) return std::nullopt;
    // Option released before the copy moved: the gesture is abandoned.
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::toDefault());
    return output;
  }
  if (eventIs<LeftMouseUpEvent>(event)) {
    // Not moved far enough: the press was a click.
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::toDefault(input.event));
    return output;
  }
  return std::nullopt;
}

// --- DuplicationInitiationEventHandler ---------------------------------------------------

DuplicationInitiationEventHandler::DuplicationInitiationEventHandler(DuplicationDragSource dragSource,
                                                                     std::shared_ptr<UUIDGenerator> uuidGenerator)
    : dragSource_(std::move(dragSource)), uuidGenerator_(std::move(uuidGenerator)) {}

std::optional<EventHandlerOutput> DuplicationInitiationEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* press = eventAs<LeftMouseDownEvent>(event)) {
    std::optional<plexa_model::Diagram> subDiagram = extractSubDiagramForCurrentSelection(input.context.documentState);
    EventHandlerOutput output;
    if (!subDiagram || !duplicationSubDiagramContainsSource(*subDiagram, dragSource_)) {
      // Nothing to copy from here: the handler stays and waits for the release.
      output.addUIRequest(BeepUIRequest());
      return output;
    }
    output.setTransition(EventHandlerTransition::to(std::make_shared<DuplicationThresholdCheckEventHandler>(
        *press, dragSource_, std::make_shared<const plexa_model::Diagram>(std::move(*subDiagram)), uuidGenerator_)));
    return output;
  }
  if (eventIs<LeftMouseUpEvent>(event)) {
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::toDefault());
    return output;
  }
  return std::nullopt;
}

}  // namespace plexa_core
