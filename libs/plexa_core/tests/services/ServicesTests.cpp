#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/ObjectStrings.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/test_support/ServiceFakes.h"

namespace plexa_core {
namespace {

using test_support::RecordingErrorCapturer;

class ErrorContextTests : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingErrorCapturer> capturer = std::make_shared<RecordingErrorCapturer>();
  ErrorContext context{capturer};
};

TEST_F(ErrorContextTests, AFailingBodyReachesTheCapturerOnceAndGivesTheDefault) {
  int defaultsMade = 0;
  int result = context.executeWithDefault([&] { return ++defaultsMade * 100; },
                                          []() -> int { throw std::runtime_error("no value"); });
  EXPECT_EQ(result, 100);
  EXPECT_EQ(defaultsMade, 1);
  EXPECT_EQ(capturer->messages(), std::vector<std::string>{"no value"});
}

TEST_F(ErrorContextTests, ASucceedingBodyNeverMakesTheDefault) {
  bool defaultMade = false;
  std::string result = context.executeWithDefault(
      [&] {
        defaultMade = true;
        return std::string("default");
      },
      [] { return std::string("value"); });
  EXPECT_EQ(result, "value");
  EXPECT_FALSE(defaultMade);
  EXPECT_TRUE(capturer->errors().empty());
}

TEST_F(ErrorContextTests, OptionalAndVoidBodiesSwallowTheirErrors) {
  EXPECT_EQ(context.execute([] { return 7; }), std::optional<int>(7));
  EXPECT_EQ(context.execute([]() -> int { throw std::logic_error("first"); }), std::nullopt);

  bool ranToTheEnd = false;
  context.execute([&] {
    throw 42;  // not a std::exception: captured all the same
    ranToTheEnd = true;
  });
  EXPECT_FALSE(ranToTheEnd);
  context.execute([&] { ranToTheEnd = true; });
  EXPECT_TRUE(ranToTheEnd);

  ASSERT_EQ(capturer->errors().size(), 2u);
  EXPECT_EQ(capturer->messages(), (std::vector<std::string>{"first", ""}));
  try {
    std::rethrow_exception(capturer->errors()[1]);
  } catch (int value) {
    EXPECT_EQ(value, 42);
  }
}

TEST(UUIDGeneratorTests, GeneratorsNeverRepeat) {
  RandomUUIDGenerator random;
  std::string first = random.generate();
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(first[8], '-');
  EXPECT_NE(first, random.generate());

  test_support::CountingUUIDGenerator counting("id");
  EXPECT_EQ(counting.generate(), "id1");
  EXPECT_EQ(counting.generate(), "id2");
}

TEST(TimerTests, FiresOnceAfterItsIntervalUnlessCancelledOrDestroyed) {
  test_support::ManualMainQueue mainQueue;
  int fired = 0, cancelledFired = 0, destroyedFired = 0;

  test_support::ManualTimer timer(0.2, [&] { ++fired; });
  test_support::ManualTimer cancelled(0.2, [&] { ++cancelledFired; });
  auto destroyed = std::make_unique<test_support::ManualTimer>(0.2, [&] { ++destroyedFired; });

  mainQueue.scheduler().advance(reactive::DateScheduler::Interval(0.15));
  EXPECT_EQ(fired, 0);
  cancelled.cancel();
  destroyed.reset();
  mainQueue.scheduler().advance(reactive::DateScheduler::Interval(1.0));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelledFired, 0);
  EXPECT_EQ(destroyedFired, 0);
  // Cancelling a fired timer, then destroying it, is harmless.
  timer.cancel();
}

TEST(DynamicColorSetTests, TheThemeKindChoosesTheColours) {
  const DynamicColors light{vellox::Color::red_, vellox::Color::green_};
  const DynamicColors dark{vellox::Color::blue_, vellox::Color::yellow};
  const DynamicColorSet set{light, dark};
  EXPECT_EQ(set.colorsForTheme(plexa_model::ThemeKind::dark), dark);
  EXPECT_EQ(set.colorsForTheme(plexa_model::ThemeKind::light), light);

  for (plexa_model::ThemeKind kind : {plexa_model::ThemeKind::light, plexa_model::ThemeKind::dark}) {
    const DynamicColors& initial = DynamicColorSet::initial.colorsForTheme(kind);
    EXPECT_EQ(initial.selectionColor, vellox::Color::clear);
    EXPECT_EQ(initial.handleInnerColor, vellox::Color::clear);
  }
}

TEST(DynamicColorSetTests, TheSettableProviderPublishesEachValue) {
  test_support::SettableDynamicColorSetProvider provider;
  reactive::Property<DynamicColorSet> property = provider.colorSetProperty();
  std::vector<DynamicColorSet> seen;
  property.producer().start([&](const DynamicColorSet& value) { seen.push_back(value); });

  const DynamicColorSet system{{vellox::Color::blue_, vellox::Color::orange},
                               {vellox::Color::cyan, vellox::Color::magenta}};
  provider.set(system);
  EXPECT_EQ(property.value(), system);
  EXPECT_EQ(seen, (std::vector<DynamicColorSet>{DynamicColorSet::initial, system}));
}

}  // namespace
}  // namespace plexa_core
