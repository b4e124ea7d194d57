#include "plexa_core/events/EventDispatcher.h"

#include <utility>

#include "logging/Logger.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"
#include "plexa_core/events/DefaultSecondaryLoopEventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "reactive/Scheduler.h"

namespace plexa_core {
namespace {

// The events the secondary loop takes while nothing tracks continuously; the primary loop
// takes every other kind.
bool isSecondaryLoopInputEvent(const Event& event) {
  return eventIs<MouseTrackingEvent>(event) || eventIs<ScrollEvent>(event) || eventIs<MagnificationEvent>(event);
}

}  // namespace

std::shared_ptr<EventDispatcher> EventDispatcher::make(EventHandlingLoop::ContextProvider contextProvider,
                                                       TimerIntervalProvider timerIntervalProvider,
                                                       ErrorContext errorContext,
                                                       std::shared_ptr<UUIDGenerator> uuidGenerator,
                                                       TimerFactory timerFactory) {
  return make(std::move(contextProvider), std::move(errorContext), std::move(timerFactory),
              std::make_shared<DefaultPrimaryLoopEventHandler>(std::move(uuidGenerator)),
              std::make_shared<DefaultSecondaryLoopEventHandler>(std::move(timerIntervalProvider)));
}

std::shared_ptr<EventDispatcher> EventDispatcher::make(EventHandlingLoop::ContextProvider contextProvider,
                                                       ErrorContext errorContext, TimerFactory timerFactory,
                                                       std::shared_ptr<EventHandler> primaryDefaultHandler,
                                                       std::shared_ptr<EventHandler> secondaryDefaultHandler) {
  return std::make_shared<EventDispatcher>(ConstructionToken{}, std::move(contextProvider), std::move(errorContext),
                                           std::move(timerFactory), std::move(primaryDefaultHandler),
                                           std::move(secondaryDefaultHandler));
}

EventDispatcher::EventDispatcher(ConstructionToken, EventHandlingLoop::ContextProvider contextProvider,
                                 ErrorContext errorContext, TimerFactory timerFactory,
                                 std::shared_ptr<EventHandler> primaryDefaultHandler,
                                 std::shared_ptr<EventHandler> secondaryDefaultHandler)
    : errorContext_(std::move(errorContext)),
      timerFactory_(std::move(timerFactory)),
      primaryLoop_(EventHandlingLoopIdentifier::primary, std::move(primaryDefaultHandler), contextProvider,
                   logging::Logger(logging::makeLabel(".PlexaCore.eventHandling"))),
      secondaryLoop_(EventHandlingLoopIdentifier::secondary, std::move(secondaryDefaultHandler),
                     std::move(contextProvider), logging::Logger(logging::makeLabel(".PlexaCore.eventHandling"))) {
  primaryLoop_.setDelegate(this);
  secondaryLoop_.setDelegate(this);
}

void EventDispatcher::dispatchEvent(const EventPointer& event) {
  if (event == nullptr) return;
  _dispatchEvent(event, EventHandlingLoopIdentifierSet());
}

void EventDispatcher::_dispatchEvent(const EventPointer& event, EventHandlingLoopIdentifierSet identifiersOfIgnoredLoops) {
  // Held for the whole dispatch: an observer of the signals may drop the last outside reference.
  const std::shared_ptr<EventDispatcher> keepAlive = weak_from_this().lock();
  errorContext_.execute([&] {
    for (EventHandlingLoop* loop : {&primaryLoop_, &secondaryLoop_}) {
      if (identifiersOfIgnoredLoops.contains(loop->identifier())) continue;
      // A loop's error ends the dispatch: no later loop sees the event.
      loop->processEvent(event);
    }
  });
}

bool EventDispatcher::eventHandlingLoopShouldHandleEvent(EventHandlingLoop& loop, const Event& event) {
  if (eventIs<SyncEvent>(event)) return true;
  if (&loop == &secondaryLoop_ && primaryLoop_.currentHandler()->requiresContinuousTracking()) return false;
  if (eventIs<TimerEvent>(event)) return true;
  if (&loop == &primaryLoop_) return !isSecondaryLoopInputEvent(event);
  if (&loop != &secondaryLoop_) return false;
  return isSecondaryLoopInputEvent(event) || eventIs<ModifierFlagsChangedEvent>(event) ||
         eventIs<HoverMenuDisplayStateDidChangeEvent>(event);
}

void EventDispatcher::eventHandlingLoopDidProduceAction(EventHandlingLoop&, const DocumentAction& action) {
  if (!_didProduceActionSignalPipe) _didProduceActionSignalPipe.emplace(reactive::Signal<DocumentAction>::pipe());
  _didProduceActionSignalPipe->input.send(action);
}

void EventDispatcher::eventHandlingLoopDidProduceUIRequest(EventHandlingLoop&, const UIRequestPointer& request) {
  if (!_didProduceUIRequestSignalPipe)
    _didProduceUIRequestSignalPipe.emplace(reactive::Signal<UIRequestPointer>::pipe());
  _didProduceUIRequestSignalPipe->input.send(request);
}

void EventDispatcher::eventHandlingLoopDidProduceTimerRequest(EventHandlingLoop&, const TimerRequest& request) {
  if (request.kind.is<TimerRequestKind::Schedule>()) {
    const TimerRequestKind::Schedule& schedule = request.kind.as<TimerRequestKind::Schedule>();
    _scheduleTimer(request.identifier, schedule.interval, schedule.event);
  } else
    _cancelTimerIfScheduled(request.identifier);
}

void EventDispatcher::eventHandlingLoopDidProduceSyncEvent(EventHandlingLoop&, const SyncEventPointer& event) {
  _dispatchEvent(event, identifiersOfAllLoops.subtracting(event->identifiersOfTargetLoops()));
}

void EventDispatcher::eventHandlingLoopDidChangeCurrentHandlerTo(EventHandlingLoop&,
                                                                 const std::shared_ptr<EventHandler>& handler) {
  if (_currentContinuousTrackingContext) {
    _currentContinuousTrackingContext->shouldTerminate_ = true;
    _currentContinuousTrackingContext.reset();
  }
  if (!handler->requiresContinuousTracking()) return;
  _currentContinuousTrackingContext = std::make_shared<ContinuousEventTrackingContext>();
  if (!_wantsStartContinuousTrackingSignalPipe)
    _wantsStartContinuousTrackingSignalPipe.emplace(
        reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>>::pipe());
  _wantsStartContinuousTrackingSignalPipe->input.send(_currentContinuousTrackingContext);
}

void EventDispatcher::eventHandlingLoopDidReportError(EventHandlingLoop&, std::exception_ptr error) {
  errorContext_.handleError(std::move(error));
}

reactive::Signal<DocumentAction> EventDispatcher::didProduceActionSignal() {
  if (!_didProduceActionSignalPipe) _didProduceActionSignalPipe.emplace(reactive::Signal<DocumentAction>::pipe());
  return _didProduceActionSignalPipe->output;
}

reactive::Signal<UIRequestPointer> EventDispatcher::didProduceUIRequestSignal() {
  if (!_didProduceUIRequestSignalPipe)
    _didProduceUIRequestSignalPipe.emplace(reactive::Signal<UIRequestPointer>::pipe());
  return _didProduceUIRequestSignalPipe->output;
}

reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>> EventDispatcher::wantsStartContinuousTrackingSignal() {
  if (!wantsStartContinuousTrackingSignal_) {
    if (!_wantsStartContinuousTrackingSignalPipe)
      _wantsStartContinuousTrackingSignalPipe.emplace(
          reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>>::pipe());
    wantsStartContinuousTrackingSignal_.emplace(
        _wantsStartContinuousTrackingSignalPipe->output.delay(reactive::DateScheduler::Interval(0),
                                                              reactive::mainQueueScheduler()));
  }
  return *wantsStartContinuousTrackingSignal_;
}

bool EventDispatcher::isAutoscrollSupported() const {
  for (const EventHandlingLoop* loop : {&primaryLoop_, &secondaryLoop_})
    if (!loop->currentHandler()->supportsAutoscroll()) return false;
  return true;
}

void EventDispatcher::_scheduleTimer(TimerIdentifier identifier, double interval, TimerEventPointer event) {
  _cancelTimerIfScheduled(identifier);
  std::function<void()> closure = [weakDispatcher = weak_from_this(), event = std::move(event)] {
    if (std::shared_ptr<EventDispatcher> dispatcher = weakDispatcher.lock()) dispatcher->dispatchEvent(event);
  };
  _scheduledTimers.insert_or_assign(identifier, timerFactory_.createTimer(interval, std::move(closure)));
}

void EventDispatcher::_cancelTimerIfScheduled(TimerIdentifier identifier) {
  auto found = _scheduledTimers.find(identifier);
  if (found == _scheduledTimers.end()) return;
  found->second->cancel();
  _scheduledTimers.erase(found);
}

std::string_view toString(TimerIdentifier identifier) {
  switch (identifier) {
    case TimerIdentifier::updateHoverMenuDisplayState:
      return "updateHoverMenuDisplayState";
  }
  return "";
}

}  // namespace plexa_core
