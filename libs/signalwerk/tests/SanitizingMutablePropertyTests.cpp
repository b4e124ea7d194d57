#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "reactive/Property.h"
#include "signalwerk/SanitizingMutableProperty.h"

namespace signalwerk {
namespace {

// A property clamped to 0...2 that counts the sanitizing calls.
class SanitizingMutablePropertyTests : public testing::Test {
 protected:
  SanitizingMutableProperty<int> makeClamped(int initial) {
    return SanitizingMutableProperty<int>(initial, [this](int value) {
      ++sanitizeCalls;
      return std::clamp(value, 0, 2);
    });
  }

  int sanitizeCalls = 0;
  std::vector<int> received;
  reactive::Sink<int> recorder() {
    return [this](const int& value) { received.push_back(value); };
  }
};

TEST_F(SanitizingMutablePropertyTests, StoresTheSanitizedInitialValueAndProducerSendsItFirst) {
  auto property = makeClamped(5);

  EXPECT_EQ(property.value(), 2);
  EXPECT_EQ(sanitizeCalls, 1);
  property.producer().start(recorder());
  EXPECT_EQ(received, std::vector<int>{2});
}

TEST_F(SanitizingMutablePropertyTests, AssignmentsAreSanitizedOnceEachAndSignalCarriesOnlyThem) {
  auto property = makeClamped(5);
  property.signal().observe(recorder());
  EXPECT_TRUE(received.empty());  // no initial value on the signal

  property.setValue(-1);
  EXPECT_EQ(property.value(), 0);
  property.setValue(1);
  property.setValue(1);  // equal values are still delivered

  EXPECT_EQ(received, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(sanitizeCalls, 4);
}

TEST_F(SanitizingMutablePropertyTests, ModifyAssignsTheChangedCopyOnceAlsoWhenTheChangeThrows) {
  auto property = makeClamped(1);
  property.signal().observe(recorder());

  property.modify([](int& value) { value += 10; });
  EXPECT_EQ(property.value(), 2);
  EXPECT_THROW(property.modify([](int& value) {
    value = -5;
    throw std::runtime_error("abandoned");
  }),
               std::runtime_error);

  EXPECT_EQ(property.value(), 0);
  EXPECT_EQ(received, (std::vector<int>{2, 0}));
  EXPECT_EQ(sanitizeCalls, 3);
}

TEST_F(SanitizingMutablePropertyTests, BindingIntoItIsSanitized) {
  auto property = makeClamped(0);
  reactive::MutableProperty<int> source(7);
  property.bind(reactive::Property<int>(source));
  EXPECT_EQ(property.value(), 2);

  source.setValue(-3);
  EXPECT_EQ(property.value(), 0);
}

TEST_F(SanitizingMutablePropertyTests, IsOnePropertySharedByItsHoldersAndEndsWithTheLast) {
  std::optional<SanitizingMutableProperty<int>> holder(makeClamped(1));
  SanitizingMutableProperty<int> other = *holder;
  reactive::Property<int> view = other;
  view.signal().observe(recorder());
  reactive::Lifetime lifetime = holder->lifetime();

  holder->setValue(9);
  EXPECT_EQ(other.value(), 2);
  EXPECT_EQ(view.value(), 2);
  EXPECT_EQ(received, std::vector<int>{2});

  holder.reset();
  EXPECT_FALSE(lifetime.hasEnded());
}

TEST(SanitizingMutablePropertyLifetimeTests, LifetimeEndsWhenTheLastHolderGoes) {
  std::optional<SanitizingMutableProperty<int>> property(std::in_place, 1, [](int value) { return value; });
  reactive::Lifetime lifetime = property->lifetime();
  property.reset();
  EXPECT_TRUE(lifetime.hasEnded());
}

}  // namespace
}  // namespace signalwerk
