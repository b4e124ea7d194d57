#include "plexa_core/test_support/EventHandlingHarness.h"

#include <utility>

#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "reactive/Scheduler.h"

namespace plexa_core::test_support {

EventHandlingHarness::EventHandlingHarness(DocumentStore& store, ErrorContext errorContext, Configuration configuration)
    : store_(store),
      canvasController_(vellox::CanvasBackground(std::nullopt, std::nullopt)),
      canvas_(canvasController_.currentCanvas()),
      refreshesCanvas_(configuration.refreshesCanvas) {
  refreshCanvas();
  TimerFactory timerFactory =
      configuration.timerFactory ? std::move(*configuration.timerFactory) : TimerFactory::ofType<ManualTimer>();
  dispatcher_ = EventDispatcher::make([this] { return EventHandlingContext{store_.state(), canvas_}; },
                                      std::move(errorContext), std::move(timerFactory),
                                      std::move(configuration.primaryDefaultHandler),
                                      std::move(configuration.secondaryDefaultHandler));

  observations_.push_back(dispatcher_->didProduceActionSignal().observe([this](const DocumentAction& action) {
    store_.dispatch(DocumentTaggedAction{action, DocumentActionSource::eventHandling});
  }));
  observations_.push_back(dispatcher_->didProduceUIRequestSignal().observe(
      [this](const UIRequestPointer& request) { uiRequests_.push_back(request); }));
  observations_.push_back(dispatcher_->wantsStartContinuousTrackingSignal().observe(
      [this](const std::shared_ptr<ContinuousEventTrackingContext>& context) { trackingContexts_.push_back(context); }));
  observations_.push_back(store_.observeState([this](const DocumentState&) {
    if (refreshesCanvas_) refreshCanvas();
  }));
  observations_.push_back(store_.observeDispatched([this](const DocumentStore::Dispatched& dispatched) {
    dispatchedActions_.push_back(dispatched.action);
    // On the next turn, as the presenter does; a dispatcher gone by then gets nothing.
    reactive::mainQueueScheduler()->schedule(
        reactive::DateScheduler::Interval(0),
        [weakDispatcher = std::weak_ptr<EventDispatcher>(dispatcher_), action = dispatched.action] {
          if (std::shared_ptr<EventDispatcher> dispatcher = weakDispatcher.lock())
            dispatcher->dispatchEvent(DocumentActionDispatchEvent(action));
        });
  }));
}

EventHandlingHarness::~EventHandlingHarness() {
  for (reactive::Disposable& observation : observations_) observation.dispose();
}

void EventHandlingHarness::releaseDispatcher() {
  for (reactive::Disposable& observation : observations_) observation.dispose();
  observations_.clear();
  dispatcher_.reset();
}

void EventHandlingHarness::refreshCanvas() {
  canvasController_.setContent(store_.state().canvasContent);
  canvas_ = canvasController_.currentCanvas();
}

}  // namespace plexa_core::test_support
