#include "plexa_core/events/EventHandlingLoop.h"

#include <string>
#include <utility>

#include "toolwerk/FatalError.h"

namespace plexa_core {

EventHandlerTransition EventHandlerTransition::to(std::shared_ptr<EventHandler> handler, EventPointer forwardedEvent) {
  if (handler == nullptr) toolwerk::fatalError("EventHandlerTransition.to needs a handler.");
  return EventHandlerTransition(std::move(handler), std::move(forwardedEvent));
}

EventHandlingLoop::EventHandlingLoop(EventHandlingLoopIdentifier identifier, std::shared_ptr<EventHandler> defaultHandler,
                                     ContextProvider contextProvider, logging::Logger logger)
    : identifier_(identifier),
      defaultHandler_(std::move(defaultHandler)),
      currentHandler_(defaultHandler_),
      contextProvider_(std::move(contextProvider)),
      logger_(std::move(logger)) {
  if (defaultHandler_ == nullptr) toolwerk::fatalError("An event-handling loop needs a default handler.");
}

void EventHandlingLoop::processEvent(const EventPointer& event) {
  const std::shared_ptr<EventHandler> handlerBefore = currentHandler_;
  _performEventHandling(event);
  if (currentHandler_ != handlerBefore && delegate_ != nullptr)
    delegate_->eventHandlingLoopDidChangeCurrentHandlerTo(*this, currentHandler_);
}

void EventHandlingLoop::_performEventHandling(const EventPointer& event) {
  if (delegate_ != nullptr && !delegate_->eventHandlingLoopShouldHandleEvent(*this, *event)) return;

  // Held across the call: a nested synchronisation dispatch may switch this loop's handler.
  const std::shared_ptr<EventHandler> handler = currentHandler_;
  std::optional<EventHandlerOutput> output = handler->handleEvent(EventHandlerInput{event, contextProvider_()});
  if (!output) return;

  _emitOutputParts(*output);
  if (output->transition) {
    try {
      _performTransition(*output->transition);
    } catch (...) {
      _reportError(output->errorToReport);
      throw;
    }
  }
  _reportError(output->errorToReport);
}

void EventHandlingLoop::_emitOutputParts(const EventHandlerOutputParts& output) {
  // The delegate is looked up anew for each part; it never goes away while the dispatcher runs.
  if (delegate_ != nullptr)
    for (const DocumentAction& action : output.actions) delegate_->eventHandlingLoopDidProduceAction(*this, action);
  if (delegate_ != nullptr)
    for (const UIRequestPointer& request : output.uiRequests)
      delegate_->eventHandlingLoopDidProduceUIRequest(*this, request);
  _emitTimerRequest(output.timerRequest);
  _emitSyncEvents(output.syncEvents);
}

void EventHandlingLoop::_emitTimerRequest(const std::optional<TimerRequest>& request) {
  if (delegate_ != nullptr && request) delegate_->eventHandlingLoopDidProduceTimerRequest(*this, *request);
}

void EventHandlingLoop::_emitSyncEvents(const std::vector<SyncEventPointer>& events) {
  if (delegate_ == nullptr) return;
  for (const SyncEventPointer& event : events) delegate_->eventHandlingLoopDidProduceSyncEvent(*this, event);
}

void EventHandlingLoop::_reportError(std::exception_ptr error) {
  if (error != nullptr && delegate_ != nullptr) delegate_->eventHandlingLoopDidReportError(*this, std::move(error));
}

void EventHandlingLoop::_performTransition(const EventHandlerTransition& transition) {
  const std::shared_ptr<EventHandler> oldHandler = currentHandler_;
  if (std::optional<EventHandlerTransitionOutput> output =
          oldHandler->deactivate(EventHandlerTransitionInput{contextProvider_()})) {
    _emitOutputParts(*output);
    _reportError(output->errorToReport);
  }

  currentHandler_ = transition.isToDefault() ? defaultHandler_ : transition.target();
  const std::shared_ptr<EventHandler> newHandler = currentHandler_;
  logger_.debug([&] {
    std::string message = "Event handler transition: loop=";
    message += toString(identifier_);
    message += ", from=";
    message += oldHandler->typeName();
    message += ", to=";
    message += newHandler->typeName();
    return message;
  });

  // A fresh context: the deactivation's actions may have changed the state.
  if (std::optional<EventHandlerTransitionOutput> output =
          newHandler->activate(EventHandlerTransitionInput{contextProvider_()})) {
    _emitOutputParts(*output);
    _reportError(output->errorToReport);
  }

  if (transition.forwardedEvent() != nullptr) _performEventHandling(transition.forwardedEvent());
}

}  // namespace plexa_core
