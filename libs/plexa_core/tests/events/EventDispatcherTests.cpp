#include "plexa_core/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"

namespace plexa_core {
namespace {

using events_test_support::EventHandlingTestError;
using events_test_support::hoverOnElement;
using events_test_support::LabelledTimerEvent;
using events_test_support::PlainTestEvent;
using events_test_support::scriptedHandler;
using events_test_support::TargetedSyncEvent;
using events_test_support::transitionOutput;
using test_support::ScriptedEventHandler;
using vellox::Point;

const EventHandlingLoopIdentifierSet dispatchTestSecondaryOnly{EventHandlingLoopIdentifier::secondary};
const EventHandlingLoopIdentifierSet dispatchTestPrimaryOnly{EventHandlingLoopIdentifier::primary};

// A loaded document behind the harness, with scripted default handlers "Primary" and
// "Secondary" logging into one list.
struct DispatcherFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<ScriptedEventHandler> primary = scriptedHandler("Primary", log);
  std::shared_ptr<ScriptedEventHandler> secondary = scriptedHandler("Secondary", log);
  test_support::EventHandlingHarness harness{*document.store, ErrorContext(document.errors),
                                             {primary, secondary, std::nullopt, true}};

  EventDispatcher& dispatcher() { return harness.dispatcher(); }
  std::size_t errorCount() const { return document.errors->errors().size(); }
  // Makes the primary loop's handler one that needs continuous tracking.
  std::shared_ptr<ScriptedEventHandler> startTracking() {
    auto tracking = scriptedHandler("Tracking", log, true);
    primary->onEvent = [tracking](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (!eventIs<PlainTestEvent>(*input.event)) return std::nullopt;
      return transitionOutput(EventHandlerTransition::to(tracking));
    };
    harness.handleEvent(PlainTestEvent());
    log->clear();
    return tracking;
  }
};

struct RoutingCase {
  std::string name;
  EventPointer event;
  bool primary;
  bool secondary;
};

std::vector<RoutingCase> routingCases() {
  const Point at(5, 5);
  return {
      {"mouse moved", std::make_shared<MouseMovedEvent>(at, ModifierFlags()), false, true},
      {"mouse entered", std::make_shared<MouseEnteredEvent>(at), false, true},
      {"mouse exited", std::make_shared<MouseExitedEvent>(at), false, true},
      {"scroll will start", std::make_shared<ScrollWillStartEvent>(at, ModifierFlags()), false, true},
      {"scroll did end", std::make_shared<ScrollDidEndEvent>(at, ModifierFlags()), false, true},
      {"magnification", std::make_shared<MagnificationEvent>(at, ModifierFlags(), 0.1f, MagnificationPhase::began),
       false, true},
      {"modifier flags changed", std::make_shared<ModifierFlagsChangedEvent>(at, ModifierFlags::shift), true, true},
      {"hover menu did change",
       std::make_shared<HoverMenuDisplayStateDidChangeEvent>(CanvasHoverMenuDisplayState::initial()), true, true},
      {"timer", std::make_shared<LabelledTimerEvent>("t"), true, true},
      {"left mouse down", std::make_shared<LeftMouseDownEvent>(at, ModifierFlags(), 1), true, false},
      {"right mouse dragged", std::make_shared<RightMouseDraggedEvent>(at, ModifierFlags()), true, false},
      {"key down", std::make_shared<KeyDownEvent>(Key::escape, ModifierFlags()), true, false},
      {"key up", std::make_shared<KeyUpEvent>(Key::space, ModifierFlags()), true, false},
      {"pressure", std::make_shared<PressureEvent>(at, ModifierFlags(), 0.5f, PressureStage::click), true, false},
      {"dragging updated", std::make_shared<DraggingUpdatedEvent>(at), true, false},
      {"terminate interaction", std::make_shared<TerminateInteractionEvent>(TerminateInteractionEvent::commit()), true,
       false},
      {"zoom did change", std::make_shared<ZoomDidChangeEvent>(), true, false},
      {"sync to both", std::make_shared<TargetedSyncEvent>(identifiersOfAllLoops), true, true},
      // Only a handler's synchronisation events are limited to their targets; one handed to the
      // dispatcher directly is offered to both loops.
      {"sync to secondary, dispatched directly", std::make_shared<TargetedSyncEvent>(dispatchTestSecondaryOnly), true,
       true},
      {"sync to primary, dispatched directly", std::make_shared<TargetedSyncEvent>(dispatchTestPrimaryOnly), true,
       true},
  };
}

std::vector<std::string> expectedHandling(const RoutingCase& routingCase, const std::string& primaryName) {
  std::vector<std::string> expected;
  const std::string type(routingCase.event->typeName());
  if (routingCase.primary) expected.push_back(primaryName + ".handle(" + type + ")");
  if (routingCase.secondary) expected.push_back("Secondary.handle(" + type + ")");
  return expected;
}

TEST(EventDispatcherTests, eachEventReachesTheLoopsItsKindIsRoutedTo) {
  DispatcherFixture fixture;
  for (const RoutingCase& routingCase : routingCases()) {
    SCOPED_TRACE(routingCase.name);
    fixture.log->clear();
    fixture.harness.handleEvent(routingCase.event);
    EXPECT_EQ(*fixture.log, expectedHandling(routingCase, "Primary"));
  }
}

TEST(EventDispatcherTests, whileThePrimaryHandlerTracksTheSecondaryLoopTakesOnlySynchronisationEvents) {
  DispatcherFixture fixture;
  fixture.startTracking();
  for (RoutingCase routingCase : routingCases()) {
    SCOPED_TRACE(routingCase.name);
    fixture.log->clear();
    fixture.harness.handleEvent(routingCase.event);
    if (!eventIs<SyncEvent>(*routingCase.event)) routingCase.secondary = false;
    EXPECT_EQ(*fixture.log, expectedHandling(routingCase, "Tracking"));
  }
}

TEST(EventDispatcherTests, handlerActionsReachTheStoreAtOnceAndComeBackToThePrimaryLoopOnTheNextTurn) {
  DispatcherFixture fixture;
  fixture.secondary->onEvent = [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (!eventIs<MouseMovedEvent>(*input.event)) return std::nullopt;
    EventHandlerOutput output;
    output.addAction(CursorAction::setBase(Cursor::openHand()));
    return output;
  };
  const std::size_t before = fixture.harness.dispatchedActions().size();
  fixture.harness.handleEvent(MouseMovedEvent(Point(1, 1), ModifierFlags()));

  ASSERT_EQ(fixture.harness.dispatchedActions().size(), before + 1);
  EXPECT_EQ(fixture.harness.dispatchedActions().back().tag, DocumentActionSource::eventHandling);
  EXPECT_EQ(fixture.document.state().canvasState.cursorState.baseCursor, Cursor::openHand());
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Secondary.handle(MouseMovedEvent)"}));

  fixture.mainQueue.scheduler().advance();
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Secondary.handle(MouseMovedEvent)",
                                                     "Primary.handle(DocumentActionDispatchEvent)"}));
}

TEST(EventDispatcherTests, aSynchronisationEventReachesItsOwnLoopBeforeThatLoopsTransition) {
  DispatcherFixture fixture;
  fixture.primary->onEvent = [&](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (!eventIs<PlainTestEvent>(*input.event)) return std::nullopt;
    EventHandlerOutput output;
    output.addSyncEvent(TargetedSyncEvent(identifiersOfAllLoops));
    output.setTransition(EventHandlerTransition::to(scriptedHandler("Next", fixture.log)));
    return output;
  };
  fixture.harness.handleEvent(PlainTestEvent());
  EXPECT_EQ(*fixture.log,
            (std::vector<std::string>{"Primary.handle(PlainTestEvent)", "Primary.handle(TargetedSyncEvent)",
                                      "Secondary.handle(TargetedSyncEvent)", "Primary.deactivate", "Next.activate"}));
}

TEST(EventDispatcherTests, switchingBetweenTrackingHandlersEndsTheFirstContextAndAnnouncesASecondAfterTheDispatch) {
  DispatcherFixture fixture;
  auto secondTracking = scriptedHandler("SecondTracking", fixture.log, true);
  auto tracking = fixture.startTracking();
  ASSERT_TRUE(fixture.harness.trackingContexts().empty()) << "announced inside the dispatch";
  fixture.mainQueue.scheduler().advance();
  ASSERT_EQ(fixture.harness.trackingContexts().size(), 1u);
  const auto first = fixture.harness.trackingContexts().front();
  EXPECT_FALSE(first->shouldTerminate());

  tracking->onEvent = [secondTracking](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    return transitionOutput(EventHandlerTransition::to(secondTracking));
  };
  fixture.harness.handleEvent(PlainTestEvent());
  EXPECT_TRUE(first->shouldTerminate());
  EXPECT_EQ(fixture.harness.trackingContexts().size(), 1u);
  fixture.mainQueue.scheduler().advance();
  ASSERT_EQ(fixture.harness.trackingContexts().size(), 2u);
  const auto second = fixture.harness.trackingContexts().back();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->shouldTerminate());

  // Back to a handler that does not track: the context ends and no other is announced.
  secondTracking->onEvent = [](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    return transitionOutput(EventHandlerTransition::toDefault());
  };
  fixture.harness.handleEvent(PlainTestEvent());
  fixture.mainQueue.scheduler().advance();
  EXPECT_TRUE(second->shouldTerminate());
  EXPECT_EQ(fixture.harness.trackingContexts().size(), 2u);
}

TEST(EventDispatcherTests, aPrimaryHandlersErrorKeepsTheEventFromTheSecondaryLoopAndIsCapturedOnce) {
  DispatcherFixture fixture;
  bool fails = true;
  fixture.primary->onEvent = [&](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    if (fails) throw EventHandlingTestError("primary failed");
    return std::nullopt;
  };
  const std::size_t errorsBefore = fixture.errorCount();
  fixture.harness.handleEvent(ModifierFlagsChangedEvent(Point(), ModifierFlags::shift));
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Primary.handle(ModifierFlagsChangedEvent)"}));
  ASSERT_EQ(fixture.errorCount(), errorsBefore + 1);
  EXPECT_EQ(fixture.document.errors->messages().back(), "primary failed");

  fails = false;
  fixture.log->clear();
  fixture.harness.handleEvent(ModifierFlagsChangedEvent(Point(), ModifierFlags()));
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Primary.handle(ModifierFlagsChangedEvent)",
                                                     "Secondary.handle(ModifierFlagsChangedEvent)"}));
  EXPECT_EQ(fixture.errorCount(), errorsBefore + 1);
}

TEST(EventDispatcherTests, anErrorInANestedSynchronisationDispatchEndsOnlyThatDispatch) {
  DispatcherFixture fixture;
  fixture.secondary->onEvent = [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (eventIs<TargetedSyncEvent>(*input.event)) throw EventHandlingTestError("sync failed");
    return std::nullopt;
  };
  auto next = scriptedHandler("Next", fixture.log);
  fixture.primary->onEvent = [next](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (!eventIs<PlainTestEvent>(*input.event)) return std::nullopt;
    EventHandlerOutput output;
    output.addSyncEvent(TargetedSyncEvent(dispatchTestSecondaryOnly));
    output.addSyncEvent(TargetedSyncEvent(dispatchTestPrimaryOnly));
    output.setTransition(EventHandlerTransition::to(next));
    return output;
  };
  const std::size_t errorsBefore = fixture.errorCount();
  fixture.harness.handleEvent(PlainTestEvent());
  EXPECT_EQ(*fixture.log, (std::vector<std::string>{"Primary.handle(PlainTestEvent)",
                                                     "Secondary.handle(TargetedSyncEvent)",
                                                     "Primary.handle(TargetedSyncEvent)", "Primary.deactivate",
                                                     "Next.activate"}));
  EXPECT_EQ(fixture.dispatcher().primaryLoop().currentHandler(), next);
  ASSERT_EQ(fixture.errorCount(), errorsBefore + 1);
  EXPECT_EQ(fixture.document.errors->messages().back(), "sync failed");
}

TEST(EventDispatcherTests, anOutputsReportedErrorIsCapturedAfterItsTransitionHasBeenCarriedOut) {
  DispatcherFixture fixture;
  auto next = scriptedHandler("Next", fixture.log);
  next->onActivate = [](const EventHandlerTransitionInput&) {
    EventHandlerTransitionOutput output;
    output.addAction(hoverOnElement("e1"));
    return std::optional(output);
  };
  fixture.primary->onEvent = [next](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (!eventIs<PlainTestEvent>(*input.event)) return std::nullopt;
    EventHandlerOutput output;
    output.errorToReport = std::make_exception_ptr(EventHandlingTestError("release failed"));
    output.setTransition(EventHandlerTransition::to(next));
    return output;
  };
  std::vector<std::size_t> errorsAtEachAction;
  reactive::Disposable observation = fixture.dispatcher().didProduceActionSignal().observe(
      [&](const DocumentAction&) { errorsAtEachAction.push_back(fixture.errorCount()); });
  const std::size_t errorsBefore = fixture.errorCount();

  fixture.harness.handleEvent(PlainTestEvent());

  EXPECT_EQ(errorsAtEachAction, (std::vector<std::size_t>{errorsBefore}));
  ASSERT_EQ(fixture.errorCount(), errorsBefore + 1);
  EXPECT_EQ(fixture.document.errors->messages().back(), "release failed");
  EXPECT_EQ(fixture.dispatcher().primaryLoop().currentHandler(), next);
}

TEST(EventDispatcherTests, aHandlerWhoseActivationFailedStaysCurrentButAnnouncesNoTracking) {
  DispatcherFixture fixture;
  auto tracking = scriptedHandler("Tracking", fixture.log, true);
  tracking->onActivate = [](const EventHandlerTransitionInput&) -> std::optional<EventHandlerTransitionOutput> {
    throw EventHandlingTestError("activate failed");
  };
  fixture.primary->onEvent = [tracking](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    return transitionOutput(EventHandlerTransition::to(tracking));
  };
  fixture.harness.handleEvent(PlainTestEvent());
  fixture.mainQueue.scheduler().advance();
  EXPECT_EQ(fixture.dispatcher().primaryLoop().currentHandler(), tracking);
  EXPECT_TRUE(fixture.harness.trackingContexts().empty());
}

TEST(EventDispatcherTests, autoscrollIsSupportedOnlyWhileEveryCurrentHandlerSupportsIt) {
  DispatcherFixture fixture;
  EXPECT_TRUE(fixture.dispatcher().isAutoscrollSupported());
  auto panning = scriptedHandler("Panning", fixture.log, false, false);
  fixture.secondary->onEvent = [panning](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (eventIs<MouseEnteredEvent>(*input.event)) return transitionOutput(EventHandlerTransition::to(panning));
    return std::nullopt;
  };
  panning->onEvent = [](const EventHandlerInput&) -> std::optional<EventHandlerOutput> {
    return transitionOutput(EventHandlerTransition::toDefault());
  };
  fixture.harness.handleEvent(MouseEnteredEvent(Point()));
  EXPECT_FALSE(fixture.dispatcher().isAutoscrollSupported());
  fixture.harness.handleEvent(MouseExitedEvent(Point()));
  EXPECT_TRUE(fixture.dispatcher().isAutoscrollSupported());
}

TEST(EventDispatcherTests, requestsArePublishedInOutputOrder) {
  DispatcherFixture fixture;
  fixture.primary->onEvent = [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (!eventIs<PlainTestEvent>(*input.event)) return std::nullopt;
    EventHandlerOutput output;
    output.addUIRequest(events_test_support::NamedUIRequest("beep"));
    output.addUIRequest(events_test_support::NamedUIRequest("scroll"));
    return output;
  };
  fixture.harness.handleEvent(PlainTestEvent());
  ASSERT_EQ(fixture.harness.uiRequests().size(), 2u);
  EXPECT_EQ(requestAs<events_test_support::NamedUIRequest>(*fixture.harness.uiRequests()[0])->name(), "beep");
  EXPECT_EQ(requestAs<events_test_support::NamedUIRequest>(*fixture.harness.uiRequests()[1])->name(), "scroll");
}

}  // namespace
}  // namespace plexa_core
