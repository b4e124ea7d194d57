#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"

namespace plexa_core {
namespace {

using events_test_support::LabelledTimerEvent;
using events_test_support::PlainTestEvent;
using events_test_support::scriptedHandler;
using events_test_support::transitionOutput;
using reactive::DateScheduler;
using test_support::ScriptedEventHandler;
using vellox::Point;

constexpr double timerTestsHoverInterval = 0.2;

// The secondary handler schedules the hover-menu timer on every mouse move at x, with a timer
// event labelled "x", and cancels it when the pointer exits.
struct TimerFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<ScriptedEventHandler> primary = scriptedHandler("Primary", log);
  std::shared_ptr<ScriptedEventHandler> secondary = scriptedHandler("Secondary", log);
  std::optional<TimerFactory> timerFactory;
  std::optional<test_support::EventHandlingHarness> harness;
  // The labels of the timer events each loop handled, in order.
  std::vector<std::string> firedInPrimary;
  std::vector<std::string> firedInSecondary;

  explicit TimerFixture(std::optional<TimerFactory> factory = std::nullopt) : timerFactory(std::move(factory)) {
    secondary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (const auto* timerEvent = eventAs<LabelledTimerEvent>(*input.event)) {
        firedInSecondary.push_back(timerEvent->label());
        return std::nullopt;
      }
      EventHandlerOutput output;
      if (const auto* moved = eventAs<MouseMovedEvent>(*input.event)) {
        output.setTimerRequest(TimerRequest{
            TimerIdentifier::updateHoverMenuDisplayState,
            TimerRequestKind::schedule(timerTestsHoverInterval,
                                       std::make_shared<LabelledTimerEvent>(std::to_string(int(moved->position().x))))});
        return output;
      }
      if (eventIs<MouseExitedEvent>(*input.event)) {
        output.setTimerRequest(TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()});
        return output;
      }
      return std::nullopt;
    };
    primary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (const auto* timerEvent = eventAs<LabelledTimerEvent>(*input.event)) firedInPrimary.push_back(timerEvent->label());
      return std::nullopt;
    };
    harness.emplace(*document.store, ErrorContext(document.errors),
                    test_support::EventHandlingHarness::Configuration{primary, secondary, timerFactory, true});
  }

  void moveTo(float x) { harness->handleEvent(MouseMovedEvent(Point(x, 0), ModifierFlags())); }
  void advance(double seconds) { mainQueue.scheduler().advance(DateScheduler::Interval(seconds)); }
};

TEST(TimerTests, aScheduledTimerDeliversItsEventToBothLoopsAfterItsInterval) {
  TimerFixture fixture;
  fixture.moveTo(1);
  fixture.advance(0.19);
  EXPECT_TRUE(fixture.firedInSecondary.empty());
  fixture.advance(0.01);
  EXPECT_EQ(fixture.firedInSecondary, (std::vector<std::string>{"1"}));
  EXPECT_EQ(fixture.firedInPrimary, (std::vector<std::string>{"1"}));
  // One-shot.
  fixture.advance(1);
  EXPECT_EQ(fixture.firedInSecondary.size(), 1u);
}

TEST(TimerTests, aSecondScheduleWithinTheIntervalReplacesTheFirstAndCountsFromItsOwnRequest) {
  TimerFixture fixture;
  fixture.moveTo(1);
  fixture.advance(0.1);
  fixture.moveTo(2);
  fixture.advance(0.15);  // the first timer would have fired at 0.2
  EXPECT_TRUE(fixture.firedInSecondary.empty());
  fixture.advance(0.05);  // 0.2 after the second request
  EXPECT_EQ(fixture.firedInSecondary, (std::vector<std::string>{"2"}));
  fixture.advance(1);
  EXPECT_EQ(fixture.firedInSecondary, (std::vector<std::string>{"2"}));
}

TEST(TimerTests, aCancelBeforeTheIntervalDispatchesNothingAndACancelAfterFiringDoesNothing) {
  TimerFixture fixture;
  fixture.moveTo(1);
  fixture.advance(0.1);
  fixture.harness->handleEvent(MouseExitedEvent(Point()));
  fixture.advance(1);
  EXPECT_TRUE(fixture.firedInSecondary.empty());

  fixture.moveTo(3);
  fixture.advance(0.3);
  fixture.harness->handleEvent(MouseExitedEvent(Point()));
  fixture.harness->handleEvent(MouseExitedEvent(Point()));
  fixture.advance(1);
  EXPECT_EQ(fixture.firedInSecondary, (std::vector<std::string>{"3"}));
  EXPECT_TRUE(fixture.document.errors->errors().empty());
}

TEST(TimerTests, aTimerEventWhileThePrimaryHandlerTracksReachesOnlyThePrimaryLoop) {
  TimerFixture fixture;
  auto tracking = scriptedHandler("Tracking", fixture.log, true);
  tracking->onEvent = [&](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (const auto* timerEvent = eventAs<LabelledTimerEvent>(*input.event))
      fixture.firedInPrimary.push_back(timerEvent->label());
    return std::nullopt;
  };
  fixture.moveTo(4);
  fixture.primary->onEvent = [tracking](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    if (eventIs<PlainTestEvent>(*input.event)) return transitionOutput(EventHandlerTransition::to(tracking));
    return std::nullopt;
  };
  fixture.harness->handleEvent(PlainTestEvent());
  fixture.advance(1);
  EXPECT_EQ(fixture.firedInPrimary, (std::vector<std::string>{"4"}));
  EXPECT_TRUE(fixture.firedInSecondary.empty());
}

// Timers of this kind stay alive after the dispatcher is gone, as a platform timer the
// dispatcher never got to stop would.
struct StrayTimerRecord {
  std::vector<std::function<void()>> closures;
};

class StrayTimer final : public Timer {
 public:
  void cancel() override {}
};

TEST(TimerTests, aTimerThatFiresAfterItsDispatcherIsGoneDoesNothing) {
  auto record = std::make_shared<StrayTimerRecord>();
  TimerFixture fixture(TimerFactory([record](double, std::function<void()> closure) -> std::unique_ptr<Timer> {
    record->closures.push_back(std::move(closure));
    return std::make_unique<StrayTimer>();
  }));
  fixture.moveTo(5);
  ASSERT_EQ(record->closures.size(), 1u);
  std::weak_ptr<EventDispatcher> weakDispatcher = fixture.harness->sharedDispatcher();
  fixture.harness->releaseDispatcher();
  ASSERT_TRUE(weakDispatcher.expired());

  fixture.log->clear();
  record->closures.front()();
  EXPECT_TRUE(fixture.log->empty());
  EXPECT_TRUE(fixture.firedInSecondary.empty());
}

}  // namespace
}  // namespace plexa_core
