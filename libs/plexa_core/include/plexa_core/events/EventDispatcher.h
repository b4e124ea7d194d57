#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/EventHandlingLoop.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/Timer.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/DocumentReducer.h"
#include "reactive/Signal.h"

namespace plexa_core {

// Shared between the dispatcher and the window that runs a nested event-tracking loop for a
// handler that needs continuous tracking: the window stops once `shouldTerminate` is true.
class ContinuousEventTrackingContext {
 public:
  bool shouldTerminate() const { return shouldTerminate_; }

 private:
  friend class EventDispatcher;
  // Set once by the dispatcher, never back.
  bool shouldTerminate_ = false;
};

// The entry of event handling for one canvas: offers every event to the primary loop, then to
// the secondary loop, decides which loop takes which event, publishes the handlers' actions and
// requests, runs their timers, re-dispatches their synchronisation events at once, and announces
// when a handler that needs continuous tracking becomes current. An error a handler throws ends
// the dispatch and goes to the error context; nothing reaches the caller.
class EventDispatcher final : public EventHandlingLoopDelegate, public std::enable_shared_from_this<EventDispatcher> {
 public:
  // Seconds until a timer of the identifier fires.
  using TimerIntervalProvider = std::function<double(TimerIdentifier)>;

  // The dispatcher of a canvas: the primary loop's default handler is a
  // DefaultPrimaryLoopEventHandler with `uuidGenerator`, the secondary loop's a
  // DefaultSecondaryLoopEventHandler with `timerIntervalProvider`.
  static std::shared_ptr<EventDispatcher> make(EventHandlingLoop::ContextProvider contextProvider,
                                               TimerIntervalProvider timerIntervalProvider, ErrorContext errorContext,
                                               std::shared_ptr<UUIDGenerator> uuidGenerator, TimerFactory timerFactory);
  // Any default handlers, for tests. The loops start with the default handlers as current
  // handlers. Timer closures hold the dispatcher weakly, so it is always owned by a shared
  // pointer.
  static std::shared_ptr<EventDispatcher> make(EventHandlingLoop::ContextProvider contextProvider,
                                               ErrorContext errorContext, TimerFactory timerFactory,
                                               std::shared_ptr<EventHandler> primaryDefaultHandler,
                                               std::shared_ptr<EventHandler> secondaryDefaultHandler);
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Both loops, no loop ignored. Never throws.
  void dispatchEvent(const EventPointer& event);
  template <class E>
    requires std::derived_from<E, Event>
  void dispatchEvent(E event) {
    dispatchEvent(EventPointer(std::make_shared<const E>(std::move(event))));
  }

  // Every document action of every output, at once, in output order.
  reactive::Signal<DocumentAction> didProduceActionSignal();
  // Every user-interface request of every output, at once, in output order.
  reactive::Signal<UIRequestPointer> didProduceUIRequestSignal();
  // A context for each new current handler that needs continuous tracking, always on a later
  // turn of the main queue, never inside the dispatch that made it.
  reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>> wantsStartContinuousTrackingSignal();

  // False while any loop's current handler does not support autoscroll.
  bool isAutoscrollSupported() const;

  const EventHandlingLoop& primaryLoop() const { return primaryLoop_; }
  const EventHandlingLoop& secondaryLoop() const { return secondaryLoop_; }

  // The delegate of both loops.
  bool eventHandlingLoopShouldHandleEvent(EventHandlingLoop& loop, const Event& event) override;
  void eventHandlingLoopDidProduceAction(EventHandlingLoop& loop, const DocumentAction& action) override;
  void eventHandlingLoopDidProduceUIRequest(EventHandlingLoop& loop, const UIRequestPointer& request) override;
  void eventHandlingLoopDidProduceTimerRequest(EventHandlingLoop& loop, const TimerRequest& request) override;
  void eventHandlingLoopDidProduceSyncEvent(EventHandlingLoop& loop, const SyncEventPointer& event) override;
  void eventHandlingLoopDidChangeCurrentHandlerTo(EventHandlingLoop& loop,
                                                  const std::shared_ptr<EventHandler>& handler) override;
  void eventHandlingLoopDidReportError(EventHandlingLoop& loop, std::exception_ptr error) override;

 private:
  struct ConstructionToken {};

 public:
  EventDispatcher(ConstructionToken, EventHandlingLoop::ContextProvider contextProvider, ErrorContext errorContext,
                  TimerFactory timerFactory, std::shared_ptr<EventHandler> primaryDefaultHandler,
                  std::shared_ptr<EventHandler> secondaryDefaultHandler);

 private:
  void _dispatchEvent(const EventPointer& event, EventHandlingLoopIdentifierSet identifiersOfIgnoredLoops);
  void _scheduleTimer(TimerIdentifier identifier, double interval, TimerEventPointer event);
  void _cancelTimerIfScheduled(TimerIdentifier identifier);

  ErrorContext errorContext_;
  TimerFactory timerFactory_;
  EventHandlingLoop primaryLoop_;
  EventHandlingLoop secondaryLoop_;
  std::shared_ptr<ContinuousEventTrackingContext> _currentContinuousTrackingContext;
  std::unordered_map<TimerIdentifier, std::unique_ptr<Timer>> _scheduledTimers;
  std::optional<reactive::Pipe<std::shared_ptr<ContinuousEventTrackingContext>>> _wantsStartContinuousTrackingSignalPipe;
  std::optional<reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>>> wantsStartContinuousTrackingSignal_;
  std::optional<reactive::Pipe<DocumentAction>> _didProduceActionSignalPipe;
  std::optional<reactive::Pipe<UIRequestPointer>> _didProduceUIRequestSignalPipe;
};

}  // namespace plexa_core
