#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "reactive/Property.h"

namespace reactive {
namespace {

template <class T>
struct Recorder {
  std::vector<T> values;
  Sink<T> sink() {
    return [this](const T& value) { values.push_back(value); };
  }
};

TEST(MutablePropertyTests, ProducerSendsCurrentThenChangesAndSignalOnlyChanges) {
  MutableProperty<int> property(1);
  Recorder<int> fromProducer;
  Recorder<int> fromSignal;
  property.producer().start(fromProducer.sink());
  property.signal().observe(fromSignal.sink());

  property.setValue(2);
  property.setValue(2);  // equal values are delivered too

  EXPECT_EQ(property.value(), 2);
  EXPECT_EQ(fromProducer.values, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(fromSignal.values, (std::vector<int>{2, 2}));
}

TEST(MutablePropertyTests, ModifyChangesInPlaceAndAnnouncesOnceEvenWhenItThrows) {
  MutableProperty<std::vector<int>> property({1});
  Recorder<std::vector<int>> changes;
  property.signal().observe(changes.sink());

  property.modify([](std::vector<int>& values) { values.push_back(2); });
  EXPECT_THROW(property.modify([](std::vector<int>& values) {
    values.push_back(3);
    throw std::runtime_error("abandoned");
  }),
               std::runtime_error);

  EXPECT_EQ(property.value(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(changes.values, (std::vector<std::vector<int>>{{1, 2}, {1, 2, 3}}));
}

TEST(MutablePropertyTests, CopiesAreOneProperty) {
  MutableProperty<std::string> property("a");
  MutableProperty<std::string> copy = property;
  Recorder<std::string> changes;
  property.signal().observe(changes.sink());
  copy.setValue("b");
  EXPECT_EQ(property.value(), "b");
  EXPECT_EQ(changes.values, std::vector<std::string>{"b"});
}

// An observer that writes the property back (clamping it) while the first value is delivered.
class ReentrantWriteTests : public testing::Test {
 protected:
  ReentrantWriteTests() {
    property.signal().observe([this](const int& value) {
      first.push_back(value);
      if (value > 10) property.setValue(10);
    });
    property.signal().observe([this](const int& value) {
      second.push_back(value);
      readsDuringDelivery.push_back(property.value());
    });
  }

  MutableProperty<int> property{0};
  std::vector<int> first;
  std::vector<int> second;
  std::vector<int> readsDuringDelivery;
};

TEST_F(ReentrantWriteTests, EveryObserverSeesBothValuesInOrderAndEndsWithTheLatest) {
  property.setValue(50);

  EXPECT_EQ(property.value(), 10);
  EXPECT_EQ(first, (std::vector<int>{50, 10}));
  EXPECT_EQ(second, (std::vector<int>{50, 10}));  // not 10 twice, not 10 before 50
  EXPECT_EQ(readsDuringDelivery, (std::vector<int>{10, 10}));  // reads give the stored value
}

TEST_F(ReentrantWriteTests, WriteDuringTheProducersFirstValueReachesEveryObserver) {
  Recorder<int> started;
  property.setValue(1);
  first.clear();
  second.clear();
  property.producer().start([&](const int& value) {
    started.values.push_back(value);
    if (value == 1) property.setValue(2);
  });

  EXPECT_EQ(started.values, (std::vector<int>{1, 2}));
  EXPECT_EQ(first, std::vector<int>{2});
  EXPECT_EQ(second, std::vector<int>{2});
}

TEST(MutablePropertyTests, ProducerStartedDuringDeliveryKeepsTheOrderForLaterObservers) {
  MutableProperty<int> property(0);
  std::vector<std::string> log;
  std::vector<Disposable> started;
  property.signal().observe([&](const int& value) {
    log.push_back("a" + std::to_string(value));
    if (value != 1) return;
    started.push_back(property.producer().start([&](const int& current) {
      log.push_back("new" + std::to_string(current));
      if (current == 1) property.setValue(2);
    }));
  });
  property.signal().observe([&](const int& value) { log.push_back("b" + std::to_string(value)); });

  property.setValue(1);

  // The new observer began after b, so it hears of 2 after b; b still hears 1 before 2.
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "new1", "b1", "a2", "b2", "new2"}));
}

TEST(MutablePropertyTests, GoingAwayEndsItsLifetimeAndReleasesObservers) {
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  std::optional<MutableProperty<int>> property(std::in_place, 1);
  Lifetime lifetime = property->lifetime();
  SignalProducer<int> producer = property->producer();
  Signal<int> signal = property->signal();
  signal.observe([captured = std::move(captured)](const int&) {});

  property.reset();

  EXPECT_TRUE(lifetime.hasEnded());
  EXPECT_TRUE(watch.expired());
  Recorder<int> late;
  EXPECT_TRUE(producer.start(late.sink()).isDisposed());
  EXPECT_TRUE(late.values.empty());
}

TEST(BindingTests, TargetFollowsTheSourceFromItsCurrentValue) {
  MutableProperty<int> source(1);
  MutableProperty<int> target(0);
  Disposable binding = target.bind(Property<int>(source));
  EXPECT_EQ(target.value(), 1);

  source.setValue(2);
  EXPECT_EQ(target.value(), 2);

  binding.dispose();
  source.setValue(3);
  EXPECT_EQ(target.value(), 2);
}

TEST(BindingTests, BindingEndsWhenTheTargetGoes) {
  auto [signal, input] = Signal<int>::pipe();
  std::optional<MutableProperty<int>> target(std::in_place, 0);
  Disposable binding = target->bind(signal);
  input.send(5);
  EXPECT_EQ(target->value(), 5);

  target.reset();

  EXPECT_TRUE(binding.isDisposed());
  input.send(6);  // reaches nothing
}

TEST(BindingTests, ActionTargetAppliesValuesForItsLifetime) {
  std::vector<int> applied;
  auto [lifetime, token] = Lifetime::make();
  BindingTarget<int> target(lifetime, [&](const int& value) { applied.push_back(value); });
  MutableProperty<int> source(1);
  bind(target, source.producer());
  source.setValue(2);
  { Lifetime::Token ending = std::move(token); }
  source.setValue(3);
  EXPECT_EQ(applied, (std::vector<int>{1, 2}));
}

TEST(PropertyTests, ReadOnlyViewFollowsItsMutableSource) {
  MutableProperty<int> source(1);
  Property<int> view = source;
  Recorder<int> changes;
  view.signal().observe(changes.sink());
  source.setValue(2);
  EXPECT_EQ(view.value(), 2);
  EXPECT_EQ(changes.values, std::vector<int>{2});
}

TEST(PropertyTests, MapDerivesValueProducerAndSignal) {
  MutableProperty<int> source(2);
  Property<std::string> text = Property<int>(source).map([](int v) { return std::string(v, '*'); });
  Recorder<std::string> producer;
  Recorder<std::string> signal;
  text.producer().start(producer.sink());
  text.signal().observe(signal.sink());

  source.setValue(3);

  EXPECT_EQ(text.value(), "***");
  EXPECT_EQ(producer.values, (std::vector<std::string>{"**", "***"}));
  EXPECT_EQ(signal.values, std::vector<std::string>{"***"});
}

TEST(PropertyTests, SkipRepeatsComparesChangesWithTheValueAtObservation) {
  MutableProperty<int> source(1);
  Property<int> distinct = Property<int>(source).map([](int v) { return v / 10; }).skipRepeats();
  Recorder<int> signal;
  Recorder<int> producer;
  distinct.signal().observe(signal.sink());
  distinct.producer().start(producer.sink());

  for (int v : {5, 12, 15, 3}) source.setValue(v);

  EXPECT_EQ(signal.values, (std::vector<int>{1, 0}));  // 5 is still 0: no change to report
  EXPECT_EQ(producer.values, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(distinct.value(), 0);
}

TEST(PropertyTests, CombineLatestPairsTheCurrentValues) {
  MutableProperty<bool> selected(false);
  MutableProperty<int> state(0);
  Property<std::pair<bool, int>> both = combineLatest(Property<bool>(selected), Property<int>(state));
  Recorder<std::pair<bool, int>> producer;
  Recorder<std::pair<bool, int>> signal;
  both.producer().start(producer.sink());
  both.signal().observe(signal.sink());

  selected.setValue(true);
  state.setValue(4);

  using Pairs = std::vector<std::pair<bool, int>>;
  EXPECT_EQ(both.value(), std::make_pair(true, 4));
  EXPECT_EQ(producer.values, (Pairs{{false, 0}, {true, 0}, {true, 4}}));
  EXPECT_EQ(signal.values, (Pairs{{true, 0}, {true, 4}}));
}

TEST(PropertyTests, PropertyFromInitialValueThenSignal) {
  auto [signal, input] = Signal<int>::pipe();
  Property<int> property(7, signal);
  Recorder<int> producer;
  property.producer().start(producer.sink());
  input.send(8);
  EXPECT_EQ(property.value(), 8);
  EXPECT_EQ(producer.values, (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace reactive
