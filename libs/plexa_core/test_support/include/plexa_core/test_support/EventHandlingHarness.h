#pragma once

// Stands in for the canvas view presenter around an event dispatcher: the document's store, a
// canvas controller kept in step with the state's canvas content, the context provider, every
// action a handler produces dispatched to the store at once (tagged `eventHandling`), and every
// dispatched action handed back to the dispatcher as a DocumentActionDispatchEvent on the next
// turn of the main queue. Needs a main-queue scheduler (a ManualMainQueue) installed first.

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/store/DocumentReducer.h"
#include "reactive/Disposable.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasController.h"

namespace plexa_core::test_support {

class EventHandlingHarness {
 public:
  struct Configuration {
    std::shared_ptr<EventHandler> primaryDefaultHandler;
    std::shared_ptr<EventHandler> secondaryDefaultHandler;
    // ManualTimer's when absent.
    std::optional<TimerFactory> timerFactory;
    // Off: the canvas stays as it was at the start (benchmarks of the dispatch alone).
    bool refreshesCanvas = true;
  };

  // The store must outlive the harness.
  EventHandlingHarness(DocumentStore& store, ErrorContext errorContext, Configuration configuration);
  ~EventHandlingHarness();
  EventHandlingHarness(const EventHandlingHarness&) = delete;
  EventHandlingHarness& operator=(const EventHandlingHarness&) = delete;

  EventDispatcher& dispatcher() { return *dispatcher_; }
  const std::shared_ptr<EventDispatcher>& sharedDispatcher() const { return dispatcher_; }
  // Drops the harness's reference: with no other owner the dispatcher is gone.
  void releaseDispatcher();
  const vellox::Canvas& canvas() const { return canvas_; }
  DocumentStore& store() { return store_; }

  // As the presenter hands an event over: straight to the dispatcher.
  void handleEvent(const EventPointer& event) { dispatcher_->dispatchEvent(event); }
  template <class E>
    requires std::derived_from<E, Event>
  void handleEvent(E event) {
    handleEvent(EventPointer(std::make_shared<const E>(std::move(event))));
  }

  // What the dispatcher published, in order.
  const std::vector<UIRequestPointer>& uiRequests() const { return uiRequests_; }
  const std::vector<std::shared_ptr<ContinuousEventTrackingContext>>& trackingContexts() const {
    return trackingContexts_;
  }
  // Every action the store reduced, with its tag, in order.
  const std::vector<DocumentTaggedAction>& dispatchedActions() const { return dispatchedActions_; }

 private:
  void refreshCanvas();

  DocumentStore& store_;
  vellox::CanvasController canvasController_;
  vellox::Canvas canvas_;
  bool refreshesCanvas_;
  std::shared_ptr<EventDispatcher> dispatcher_;
  std::vector<UIRequestPointer> uiRequests_;
  std::vector<std::shared_ptr<ContinuousEventTrackingContext>> trackingContexts_;
  std::vector<DocumentTaggedAction> dispatchedActions_;
  std::vector<reactive::Disposable> observations_;
};

}  // namespace plexa_core::test_support
