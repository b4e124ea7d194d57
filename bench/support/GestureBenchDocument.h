#pragma once

// The document behind the gesture benchmarks: a store with fake services showing a diagram, the
// view's canvas over it (refreshed only when the benchmark asks, as the view's refresh is not the
// handler's cost), and an event dispatcher whose default primary handler is scripted (typically:
// a press handed over to the handler under test), as the real one hands over.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "reactive/Disposable.h"
#include "support/DocumentStates.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasController.h"

namespace plexa_bench {

class GestureBenchDocument {
 public:
  using PrimaryScript =
      std::function<std::optional<plexa_core::EventHandlerOutput>(const plexa_core::EventHandlerInput&)>;
  using ActionObserver = std::function<void(const plexa_core::DocumentAction&)>;

  explicit GestureBenchDocument(plexa_model::Diagram diagram)
      : store(plexa_core::makeDocumentStore(
            std::make_shared<plexa_core::DocumentReducer>(
                documentStrings(), plexa_core::ErrorContext(errors),
                std::make_shared<plexa_core::test_support::CountingUUIDGenerator>(), measurer),
            documentStateShowing(std::move(diagram), measurer))) {
    refreshCanvas();
  }
  GestureBenchDocument(const GestureBenchDocument&) = delete;
  GestureBenchDocument& operator=(const GestureBenchDocument&) = delete;
  ~GestureBenchDocument() { actionForwarding_.dispose(); }

  const plexa_core::DocumentState& state() const { return store->state(); }

  // The canvas the view shows after its refresh, from the store's content now.
  void refreshCanvas() {
    canvasController.setContent(store->state().canvasContent);
    canvas = canvasController.currentCanvas();
  }

  // The dispatcher over this document (idle secondary handler, manual timers). Each action it
  // produces goes to the store, tagged as event handling, as the document presenter sends it;
  // `beforeDispatch` and `afterDispatch` see it around its dispatch. One dispatcher a document.
  std::shared_ptr<plexa_core::EventDispatcher> makeDispatcher(PrimaryScript primaryScript,
                                                              ActionObserver beforeDispatch = {},
                                                              ActionObserver afterDispatch = {}) {
    using namespace plexa_core;
    auto primary = test_support::ScriptedEventHandler::make({"BenchDefaultPrimaryHandler", false, true, nullptr});
    primary->onEvent = std::move(primaryScript);
    auto secondary = test_support::ScriptedEventHandler::make({"BenchDefaultSecondaryHandler", false, true, nullptr});
    std::shared_ptr<EventDispatcher> dispatcher =
        EventDispatcher::make([this] { return EventHandlingContext{store->state(), canvas}; }, ErrorContext(errors),
                              TimerFactory::ofType<test_support::ManualTimer>(), primary, secondary);
    actionForwarding_ = dispatcher->didProduceActionSignal().observe(
        [this, before = std::move(beforeDispatch), after = std::move(afterDispatch)](const DocumentAction& action) {
          if (before) before(action);
          store->dispatch(DocumentTaggedAction{action, DocumentActionSource::eventHandling});
          if (after) after(action);
        });
    return dispatcher;
  }

  plexa_core::test_support::ManualMainQueue mainQueue;
  const std::shared_ptr<plexa_core::test_support::FakeTextMeasurer> measurer =
      std::make_shared<plexa_core::test_support::FakeTextMeasurer>();
  const std::shared_ptr<plexa_core::test_support::RecordingErrorCapturer> errors =
      std::make_shared<plexa_core::test_support::RecordingErrorCapturer>();
  std::unique_ptr<plexa_core::DocumentStore> store;
  vellox::CanvasController canvasController{vellox::CanvasBackground(std::nullopt, std::nullopt)};
  vellox::Canvas canvas = canvasController.currentCanvas();

 private:
  reactive::Disposable actionForwarding_;
};

}  // namespace plexa_bench
