#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "logging/Logger.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/EventHandlingLoopIdentifier.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/store/DocumentReducer.h"

namespace plexa_core {

class EventHandlingLoop;

// Where everything that leaves a loop goes: the dispatcher.
class EventHandlingLoopDelegate {
 public:
  virtual ~EventHandlingLoopDelegate() = default;

  // Asked before the loop handles any event, forwarded events included.
  virtual bool eventHandlingLoopShouldHandleEvent(EventHandlingLoop& loop, const Event& event) = 0;
  virtual void eventHandlingLoopDidProduceAction(EventHandlingLoop& loop, const DocumentAction& action) = 0;
  virtual void eventHandlingLoopDidProduceUIRequest(EventHandlingLoop& loop, const UIRequestPointer& request) = 0;
  virtual void eventHandlingLoopDidProduceTimerRequest(EventHandlingLoop& loop, const TimerRequest& request) = 0;
  virtual void eventHandlingLoopDidProduceSyncEvent(EventHandlingLoop& loop, const SyncEventPointer& event) = 0;
  // After a dispatched event, when the current handler is another object than before it.
  virtual void eventHandlingLoopDidChangeCurrentHandlerTo(EventHandlingLoop& loop,
                                                          const std::shared_ptr<EventHandler>& handler) = 0;
  // An error an output reported without throwing, once the output has been carried out.
  virtual void eventHandlingLoopDidReportError(EventHandlingLoop& loop, std::exception_ptr error) = 0;
};

// Runs one handler at a time: hands each event it accepts to the current handler and carries out
// the output in a fixed order (actions, requests, timer request, synchronisation events, then the
// transition). Handler errors are not caught here; they reach the dispatcher.
class EventHandlingLoop {
 public:
  using ContextProvider = std::function<EventHandlingContext()>;

  EventHandlingLoop(EventHandlingLoopIdentifier identifier, std::shared_ptr<EventHandler> defaultHandler,
                    ContextProvider contextProvider, logging::Logger logger);
  EventHandlingLoop(const EventHandlingLoop&) = delete;
  EventHandlingLoop& operator=(const EventHandlingLoop&) = delete;

  EventHandlingLoopIdentifier identifier() const { return identifier_; }
  const std::shared_ptr<EventHandler>& defaultHandler() const { return defaultHandler_; }
  const std::shared_ptr<EventHandler>& currentHandler() const { return currentHandler_; }

  // The owner, which outlives the loop; null silences every emission and the routing test.
  EventHandlingLoopDelegate* delegate() const { return delegate_; }
  void setDelegate(EventHandlingLoopDelegate* delegate) { delegate_ = delegate; }

  // Handles one event and tells the delegate when the current handler changed. Throws what a
  // handler throws.
  void processEvent(const EventPointer& event);

 private:
  void _performEventHandling(const EventPointer& event);
  void _emitOutputParts(const EventHandlerOutputParts& output);
  void _emitTimerRequest(const std::optional<TimerRequest>& request);
  void _emitSyncEvents(const std::vector<SyncEventPointer>& events);
  void _reportError(std::exception_ptr error);
  void _performTransition(const EventHandlerTransition& transition);

  EventHandlingLoopIdentifier identifier_;
  std::shared_ptr<EventHandler> defaultHandler_;
  std::shared_ptr<EventHandler> currentHandler_;
  ContextProvider contextProvider_;
  logging::Logger logger_;
  EventHandlingLoopDelegate* delegate_ = nullptr;
};

}  // namespace plexa_core
