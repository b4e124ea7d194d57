#include "plexa_core/events/EventHandlingLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "logging/test_support/RecordingLogHandler.h"
#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/store/DocumentState.h"
#include "vellox/scene/CanvasController.h"

namespace plexa_core {
namespace {

using events_test_support::EventHandlingTestError;
using events_test_support::hoverOnElement;
using events_test_support::LabelledTimerEvent;
using events_test_support::NamedUIRequest;
using events_test_support::PlainTestEvent;
using events_test_support::scriptedHandler;
using events_test_support::TargetedSyncEvent;
using test_support::ScriptedEventHandler;

// Logs what reaches it into the handlers' call log, so one list shows the order of everything.
class LoggingLoopDelegate final : public EventHandlingLoopDelegate {
 public:
  explicit LoggingLoopDelegate(std::shared_ptr<test_support::EventHandlerCallLog> log) : log_(std::move(log)) {}

  std::function<bool(const Event&)> accepts = [](const Event&) { return true; };

  bool eventHandlingLoopShouldHandleEvent(EventHandlingLoop&, const Event& event) override { return accepts(event); }
  void eventHandlingLoopDidProduceAction(EventHandlingLoop&, const DocumentAction& action) override {
    log_->push_back("action:" + std::string(action.regular().caseName()));
  }
  void eventHandlingLoopDidProduceUIRequest(EventHandlingLoop&, const UIRequestPointer& request) override {
    log_->push_back("request:" + requestAs<NamedUIRequest>(*request)->name());
  }
  void eventHandlingLoopDidProduceTimerRequest(EventHandlingLoop&, const TimerRequest& request) override {
    log_->push_back("timer:" + std::string(toString(request.identifier)));
  }
  void eventHandlingLoopDidProduceSyncEvent(EventHandlingLoop&, const SyncEventPointer& event) override {
    log_->push_back("sync:" + std::string(event->typeName()));
  }
  void eventHandlingLoopDidChangeCurrentHandlerTo(EventHandlingLoop&,
                                                  const std::shared_ptr<EventHandler>& handler) override {
    log_->push_back("changed:" + std::string(handler->typeName()));
  }
  void eventHandlingLoopDidReportError(EventHandlingLoop&, std::exception_ptr error) override {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& caught) {
      log_->push_back(std::string("error:") + caught.what());
    }
  }

 private:
  std::shared_ptr<test_support::EventHandlerCallLog> log_;
};

// A loop with a scripted default handler "Default" and a delegate, everything logging into one list.
struct LoopFixture {
  DocumentState state{DocumentStateConfiguration{CanvasZoomLevelScale::default_(), DynamicColorSet::initial}};
  vellox::CanvasController controller{vellox::CanvasBackground(std::nullopt, std::nullopt)};
  vellox::Canvas canvas = controller.currentCanvas();
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<ScriptedEventHandler> defaultHandler = scriptedHandler("Default", log);
  LoggingLoopDelegate delegate{log};
  int contextCalls = 0;
  EventHandlingLoop loop{EventHandlingLoopIdentifier::primary, defaultHandler,
                         [this] {
                           ++contextCalls;
                           return EventHandlingContext{state, canvas};
                         },
                         logging::Logger("test.eventHandling")};

  LoopFixture() { loop.setDelegate(&delegate); }

  void process(EventPointer event) { loop.processEvent(event); }
};

EventHandlerTransitionOutput transitionOutputWithAction(const std::string& element) {
  EventHandlerTransitionOutput output;
  output.addAction(hoverOnElement(element));
  return output;
}

TEST(EventHandlingLoopTests, anOutputIsEmittedInOrderThenTheTransitionRunsDeactivationActivationAndForwardedEvent) {
  LoopFixture fixture;
  auto next = scriptedHandler("Next", fixture.log);
  next->onActivate = [](const EventHandlerTransitionInput&) { return transitionOutputWithAction("activated"); };
  fixture.defaultHandler->onDeactivate = [](const EventHandlerTransitionInput&) {
    EventHandlerTransitionOutput output = transitionOutputWithAction("deactivated");
    output.addSyncEvent(TargetedSyncEvent({EventHandlingLoopIdentifier::secondary}));
    return output;
  };
  fixture.defaultHandler->onEvent = [next](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    EventHandlerOutput output;
    // Filled out of order: the loop emits by kind, not by call order.
    output.setTransition(EventHandlerTransition::to(next, input.event));
    output.addSyncEvent(TargetedSyncEvent({EventHandlingLoopIdentifier::secondary}));
    output.setTimerRequest(TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()});
    output.addUIRequest(NamedUIRequest("first"));
    output.addAction(HoverAction::clear());
    output.addUIRequest(NamedUIRequest("second"));
    output.addAction(HoverMenuDisplayAction::clear());
    return output;
  };

  fixture.process(std::make_shared<PlainTestEvent>());

  EXPECT_EQ(*fixture.log, (std::vector<std::string>{
                              "Default.handle(PlainTestEvent)", "action:hover", "action:hoverMenuDisplay",
                              "request:first", "request:second", "timer:updateHoverMenuDisplayState",
                              "sync:TargetedSyncEvent", "Default.deactivate", "action:hover", "sync:TargetedSyncEvent",
                              "Next.activate", "action:hover", "Next.handle(PlainTestEvent)", "changed:Next"}));
  EXPECT_EQ(fixture.loop.currentHandler(), next);
}

TEST(EventHandlingLoopTests, eachTransitionInputIsMadeFromAFreshContext) {
  LoopFixture fixture;
  fixture.defaultHandler->onEvent = [&](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    return events_test_support::transitionOutput(EventHandlerTransition::to(scriptedHandler("Next", fixture.log)));
  };
  fixture.process(std::make_shared<PlainTestEvent>());
  // One for the event, one before deactivation and one before activation.
  EXPECT_EQ(fixture.contextCalls, 3);
}

TEST(EventHandlingLoopTests, anEventWithoutOutputOrWithAnEmptyOutputChangesNothing) {
  LoopFixture fixture;
  fixture.process(std::make_shared<PlainTestEvent>());
  fixture.defaultHandler->onEvent = [](const EventHandlerInput&) { return std::optional(EventHandlerOutput()); };
  fixture.process(std::make_shared<PlainTestEvent>());
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Default.handle(PlainTestEvent)", "Default.handle(PlainTestEvent)"}));
  EXPECT_EQ(fixture.loop.currentHandler(), fixture.defaultHandler);
}

TEST(EventHandlingLoopTests, anEventTheDelegateRefusesReachesNoHandler) {
  LoopFixture fixture;
  fixture.delegate.accepts = [](const Event& event) { return !eventIs<PlainTestEvent>(event); };
  fixture.process(std::make_shared<PlainTestEvent>());
  EXPECT_TRUE(fixture.log->empty());
}

TEST(EventHandlingLoopTests, aRefusedForwardedEventIsDroppedSilently) {
  LoopFixture fixture;
  fixture.delegate.accepts = [](const Event& event) { return !eventIs<LabelledTimerEvent>(event); };
  auto next = scriptedHandler("Next", fixture.log);
  fixture.defaultHandler->onEvent = [next](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    return events_test_support::transitionOutput(
        EventHandlerTransition::to(next, std::make_shared<LabelledTimerEvent>("forwarded")));
  };
  fixture.process(std::make_shared<PlainTestEvent>());
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Default.handle(PlainTestEvent)", "Default.deactivate",
                                                     "Next.activate", "changed:Next"}));
}

TEST(EventHandlingLoopTests, aTransitionToTheCurrentDefaultHandlerReactivatesItWithoutAHandlerChange) {
  logging::test_support::RecordingLogHandlerFactoryScope logs;
  LoopFixture fixture;
  fixture.defaultHandler->onEvent = [](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    return events_test_support::transitionOutput(EventHandlerTransition::toDefault());
  };
  fixture.process(std::make_shared<PlainTestEvent>());
  EXPECT_EQ(*fixture.log,
            (std::vector<std::string>{"Default.handle(PlainTestEvent)", "Default.deactivate", "Default.activate"}));
  EXPECT_EQ(logs.record().messages("test.eventHandling"),
            (std::vector<std::string>{"Event handler transition: loop=primary, from=Default, to=Default"}));
}

TEST(EventHandlingLoopTests, theTransitionLogLineIsBuiltOnlyWhenDebugMessagesAreAdmitted) {
  logging::test_support::RecordingLogHandlerFactoryScope logs(logging::LogLevel::error);
  LoopFixture fixture;
  fixture.defaultHandler->onEvent = [&](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    return events_test_support::transitionOutput(EventHandlerTransition::to(scriptedHandler("Next", fixture.log)));
  };
  fixture.process(std::make_shared<PlainTestEvent>());
  EXPECT_TRUE(logs.record().entries().empty());
}

TEST(EventHandlingLoopTests, aFailingDeactivationKeepsTheOldHandlerAndEmitsNothingMore) {
  LoopFixture fixture;
  auto next = scriptedHandler("Next", fixture.log);
  fixture.defaultHandler->onDeactivate =
      [](const EventHandlerTransitionInput&) -> std::optional<EventHandlerTransitionOutput> {
    throw EventHandlingTestError("deactivate failed");
  };
  fixture.defaultHandler->onEvent = [next](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    EventHandlerOutput output;
    output.addAction(HoverAction::clear());
    output.setTransition(EventHandlerTransition::to(next, input.event));
    return output;
  };
  EXPECT_THROW(fixture.process(std::make_shared<PlainTestEvent>()), EventHandlingTestError);
  EXPECT_EQ(fixture.loop.currentHandler(), fixture.defaultHandler);
  // What was emitted before the failure stays emitted; the new handler never heard of it.
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Default.handle(PlainTestEvent)", "action:hover",
                                                     "Default.deactivate"}));
}

TEST(EventHandlingLoopTests, aFailingActivationKeepsTheNewHandlerAndDropsItsOutputAndTheForwardedEvent) {
  LoopFixture fixture;
  auto next = scriptedHandler("Next", fixture.log);
  next->onActivate = [](const EventHandlerTransitionInput&) -> std::optional<EventHandlerTransitionOutput> {
    throw EventHandlingTestError("activate failed");
  };
  fixture.defaultHandler->onEvent = [next](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    return events_test_support::transitionOutput(EventHandlerTransition::to(next, input.event));
  };
  EXPECT_THROW(fixture.process(std::make_shared<PlainTestEvent>()), EventHandlingTestError);
  EXPECT_EQ(fixture.loop.currentHandler(), next);
  // The error left processEvent before the handler comparison: no change is announced.
  EXPECT_EQ(*fixture.log,
            (std::vector<std::string>{"Default.handle(PlainTestEvent)", "Default.deactivate", "Next.activate"}));
}

TEST(EventHandlingLoopTests, anOutputsReportedErrorFollowsItsWholeTransition) {
  LoopFixture fixture;
  auto next = scriptedHandler("Next", fixture.log);
  next->onActivate = [](const EventHandlerTransitionInput&) { return transitionOutputWithAction("activated"); };
  fixture.defaultHandler->onEvent = [next](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    EventHandlerOutput output;
    output.addAction(HoverAction::clear());
    output.errorToReport = std::make_exception_ptr(EventHandlingTestError("release failed"));
    output.setTransition(EventHandlerTransition::toDefault());
    return output;
  };
  fixture.process(std::make_shared<PlainTestEvent>());
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Default.handle(PlainTestEvent)", "action:hover",
                                                     "Default.deactivate", "Default.activate", "error:release failed"}));
}

TEST(EventHandlingLoopTests, withoutADelegateHandlersStillSwitchButNothingIsEmitted) {
  LoopFixture fixture;
  fixture.loop.setDelegate(nullptr);
  auto next = scriptedHandler("Next", fixture.log);
  fixture.defaultHandler->onEvent = [next](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    EventHandlerOutput output;
    output.addAction(HoverAction::clear());
    output.setTransition(EventHandlerTransition::to(next));
    return output;
  };
  fixture.process(std::make_shared<PlainTestEvent>());
  EXPECT_EQ(fixture.loop.currentHandler(), next);
  EXPECT_EQ(*fixture.log,
            (std::vector<std::string>{"Default.handle(PlainTestEvent)", "Default.deactivate", "Next.activate"}));
}

TEST(EventHandlingLoopTests, handlersSeeTheEventAndTheCurrentStateAndCanvas) {
  LoopFixture fixture;
  const DocumentState* seenState = nullptr;
  const vellox::Canvas* seenCanvas = nullptr;
  EventPointer seenEvent;
  fixture.defaultHandler->onEvent = [&](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    seenState = &input.context.documentState;
    seenCanvas = &input.context.canvas;
    seenEvent = input.event;
    return std::nullopt;
  };
  const EventPointer event = std::make_shared<PlainTestEvent>(4);
  fixture.process(event);
  EXPECT_EQ(seenState, &fixture.state);
  EXPECT_EQ(seenCanvas, &fixture.canvas);
  EXPECT_EQ(seenEvent, event);
}

}  // namespace
}  // namespace plexa_core
