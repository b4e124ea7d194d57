#include "plexa_core/events/ZoomEventHandler.h"

#include <cmath>
#include <memory>

#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/RelationshipInsertionViaKeyHoverEventHandler.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"

namespace plexa_core {

std::string_view toString(ZoomEventHandlerLeaveMode mode) {
  switch (mode) {
    case ZoomEventHandlerLeaveMode::regular:
      return "regular";
    case ZoomEventHandlerLeaveMode::relationshipInsertionViaKeyHover:
      return "relationshipInsertionViaKeyHover";
  }
  return "regular";
}

std::optional<EventHandlerTransitionOutput> ZoomEventHandler::activate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(HoverAction::clear());
  output.addAction(HoverMenuDisplayAction::clear());
  output.addUIRequest(PaletteUIRequest::hide());
  output.setTimerRequest(TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()});
  return output;
}

std::optional<EventHandlerOutput> ZoomEventHandler::handleEvent(const EventHandlerInput& input) {
  if (const auto* magnification = eventAs<MagnificationEvent>(*input.event))
    return _handleMagnificationEvent(*magnification, input.event);
  if (const auto* sync = eventAs<SyncEvent>(*input.event)) return _handleSyncEvent(*sync, input.event);
  return std::nullopt;
}

std::optional<EventHandlerOutput> ZoomEventHandler::_handleMagnificationEvent(const MagnificationEvent& event,
                                                                              const EventPointer& eventPointer) {
  switch (event.phase()) {
    case MagnificationPhase::ended:
    case MagnificationPhase::cancelled: {
      EventHandlerOutput output;
      if (leaveMode_ == ZoomEventHandlerLeaveMode::relationshipInsertionViaKeyHover &&
          event.modifierFlags() == ModifierFlags::shift) {
        // Shift is still held alone: the pinch interrupted the hover, which takes up again here.
        output.setTransition(EventHandlerTransition::to(
            std::make_shared<RelationshipInsertionViaKeyHoverEventHandler>(eventPointer), eventPointer));
      } else {
        output.setTransition(EventHandlerTransition::toDefault());
      }
      return output;
    }
    case MagnificationPhase::changed: {
      const float sum = totalMagnification_ + event.magnification();
      totalMagnification_ = sum;
      if (std::fabs(sum) <= magnificationThreshold) return std::nullopt;
      // What passed the threshold is dropped: one step per quarter, never two at once.
      totalMagnification_ = 0;
      EventHandlerOutput output;
      output.addAction(sum > 0 ? ZoomAction::zoomIn(event.position()) : ZoomAction::zoomOut(event.position()));
      return output;
    }
    case MagnificationPhase::began:
    case MagnificationPhase::unknown:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<EventHandlerOutput> ZoomEventHandler::_handleSyncEvent(const SyncEvent& event,
                                                                     const EventPointer& eventPointer) const {
  if (!eventIs<PanSyncEvent>(event)) return std::nullopt;
  // Panning takes the loop over: the default handler parks it.
  EventHandlerOutput output;
  output.setTransition(EventHandlerTransition::toDefault(eventPointer));
  return output;
}

}  // namespace plexa_core
