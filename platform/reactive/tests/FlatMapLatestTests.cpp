#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reactive/Property.h"

namespace reactive {
namespace {

// Two inner properties and an outer one that chooses between them by index.
class FlatMapLatestTests : public testing::Test {
 protected:
  Property<int> followed() const {
    return Property<int>(selection).flatMapLatest([inners = inners](const int& index) { return Property<int>(inners[index]); });
  }

  std::vector<MutableProperty<int>> inners{MutableProperty<int>(10), MutableProperty<int>(20)};
  MutableProperty<int> selection{0};
  std::vector<int> fromProducer;
  std::vector<int> fromSignal;
};

TEST_F(FlatMapLatestTests, DeliversTheCurrentInnerValueAtStartAndAtEverySwitch) {
  const Property<int> property = followed();
  property.producer().start([this](const int& value) { fromProducer.push_back(value); });
  property.signal().observe([this](const int& value) { fromSignal.push_back(value); });

  inners[0].setValue(11);
  selection.setValue(1);
  inners[1].setValue(21);
  selection.setValue(1);  // the same inner again: its current value once more

  EXPECT_EQ(fromProducer, (std::vector<int>{10, 11, 20, 21, 21}));
  EXPECT_EQ(fromSignal, (std::vector<int>{11, 20, 21, 21}));
  EXPECT_EQ(property.value(), 21);
}

TEST_F(FlatMapLatestTests, ThePreviousInnerIsNoLongerFollowedAfterASwitch) {
  const Property<int> property = followed();
  property.producer().start([this](const int& value) { fromProducer.push_back(value); });

  selection.setValue(1);
  inners[0].setValue(12);
  inners[0].setValue(13);

  EXPECT_EQ(fromProducer, (std::vector<int>{10, 20}));
  EXPECT_EQ(property.value(), 20);
}

TEST_F(FlatMapLatestTests, TheValueFollowsTheLatestInnerWithoutObservers) {
  const Property<int> property = followed();
  EXPECT_EQ(property.value(), 10);
  selection.setValue(1);
  inners[1].setValue(22);
  EXPECT_EQ(property.value(), 22);
}

TEST_F(FlatMapLatestTests, DisposingEndsBothObservations) {
  const Property<int> property = followed();
  Disposable observation = property.producer().start([this](const int& value) { fromProducer.push_back(value); });
  observation.dispose();

  inners[0].setValue(14);
  selection.setValue(1);

  EXPECT_EQ(fromProducer, std::vector<int>{10});
}

TEST_F(FlatMapLatestTests, KeepsAnInnerPropertyWhoseOnlyHolderIsTheMapping) {
  // Each inner is a fresh property derived from a source the test keeps; the mapping alone
  // holds the derived property while it is followed.
  MutableProperty<std::string> text("a");
  const Property<std::size_t> property = Property<int>(selection).flatMapLatest(
      [text](const int&) { return Property<std::string>(text).map([](const std::string& value) { return value.size(); }); });
  std::vector<std::size_t> sizes;
  property.producer().start([&sizes](const std::size_t& value) { sizes.push_back(value); });

  text.setValue("abc");
  selection.setValue(1);
  text.setValue("abcde");

  EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 3, 3, 5}));
}

TEST_F(FlatMapLatestTests, ASwitchMadeWhileAnInnerValueIsDeliveredTakesEffectAfterIt) {
  const Property<int> property = followed();
  property.producer().start([this](const int& value) {
    fromProducer.push_back(value);
    if (value == 15) selection.setValue(1);
  });

  inners[0].setValue(15);
  inners[0].setValue(16);

  EXPECT_EQ(fromProducer, (std::vector<int>{10, 15, 20}));
}

}  // namespace
}  // namespace reactive
