#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reactive/Lifetime.h"
#include "reactive/Signal.h"

namespace reactive {
namespace {

using Log = std::vector<std::string>;

// Records what each named observer receives, in one shared log.
Sink<int> logger(Log& log, std::string name) {
  return [&log, name = std::move(name)](const int& value) { log.push_back(name + std::to_string(value)); };
}

TEST(SignalTests, DeliversSynchronouslyInTheOrderObservationBeganAcrossDerivedSignals) {
  Log log;
  auto [signal, input] = Signal<int>::pipe();
  signal.observe(logger(log, "a"));
  signal.map([](int v) { return v * 10; }).observe(logger(log, "b"));
  signal.filter([](int v) { return v > 0; }).observe(logger(log, "c"));
  signal.observe(logger(log, "d"));

  input.send(1);
  EXPECT_EQ(log, (Log{"a1", "b10", "c1", "d1"}));  // all of it before send returns

  input.send(-2);
  EXPECT_EQ(log, (Log{"a1", "b10", "c1", "d1", "a-2", "b-20", "d-2"}));
}

TEST(SignalTests, DisposedObservationGetsNothingMore) {
  Log log;
  auto [signal, input] = Signal<int>::pipe();
  Disposable first = signal.observe(logger(log, "a"));
  signal.observe(logger(log, "b"));

  input.send(1);
  first.dispose();
  input.send(2);

  EXPECT_EQ(log, (Log{"a1", "b1", "b2"}));
  EXPECT_TRUE(first.isDisposed());
}

TEST(SignalTests, ObserverMayDisposeItselfOrALaterObserverDuringDelivery) {
  Log log;
  auto [signal, input] = Signal<int>::pipe();
  auto self = std::make_shared<Disposable>();
  auto later = std::make_shared<Disposable>();
  *self = signal.observe([&, self, later](const int& value) {
    log.push_back("self" + std::to_string(value));
    self->dispose();   // its own closure stays valid until the call returns
    later->dispose();  // skipped for the value being delivered
  });
  signal.observe(logger(log, "b"));
  *later = signal.observe(logger(log, "later"));

  input.send(1);
  input.send(2);

  EXPECT_EQ(log, (Log{"self1", "b1", "b2"}));
}

TEST(SignalTests, ObserverAddedDuringDeliveryStartsWithTheNextValue) {
  Log log;
  auto [signal, input] = Signal<int>::pipe();
  std::vector<Disposable> added;
  signal.observe([&, signal = signal](const int& value) {
    log.push_back("a" + std::to_string(value));
    if (value == 1) added.push_back(signal.observe(logger(log, "new")));
  });

  input.send(1);
  input.send(2);

  EXPECT_EQ(log, (Log{"a1", "a2", "new2"}));
}

TEST(SignalTests, ValueSentDuringDeliveryReachesEveryObserverAfterTheCurrentOne) {
  Log log;
  auto [signal, input] = Signal<int>::pipe();
  // Holding its own input, the observer keeps the pipe alive until it is disposed.
  Disposable resending = signal.observe([&, input = input](const int& value) {
    log.push_back("a" + std::to_string(value));
    if (value == 1) input.send(2);
  });
  signal.observe(logger(log, "b"));

  input.send(1);
  resending.dispose();

  // Nobody sees 2 before 1.
  EXPECT_EQ(log, (Log{"a1", "b1", "a2", "b2"}));
}

TEST(SignalTests, PipeEndsAndReleasesItsObserversWhenItsInputIsGone) {
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  auto pipe = std::make_unique<Pipe<int>>(Signal<int>::pipe());
  Signal<int> signal = pipe->output;
  signal.observe([captured = std::move(captured)](const int&) {});
  EXPECT_FALSE(watch.expired());

  pipe.reset();

  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(signal.observe([](const int&) {}).isDisposed());
}

TEST(SignalTests, ObserverMayReleaseThePipeWhileItIsCalled) {
  Log log;
  auto pipe = std::make_shared<Pipe<int>>(Signal<int>::pipe());
  pipe->output.observe([&, pipe = std::weak_ptr<Pipe<int>>(pipe)](const int&) { log.push_back("a"); });
  Observer<int> input = pipe->input;
  pipe->output.observe([&](const int&) {
    log.push_back("b");
    pipe.reset();
  });
  pipe->output.observe([&](const int&) { log.push_back("c"); });

  input.send(1);  // `input` still feeds the signal
  EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

struct OperatorCase {
  std::string name;
  std::function<Signal<int>(const Signal<int>&)> apply;
  std::vector<int> sent;
  std::vector<int> expected;
};

class SignalOperatorTests : public testing::TestWithParam<OperatorCase> {};

TEST_P(SignalOperatorTests, TransformsTheSentValues) {
  const OperatorCase& c = GetParam();
  auto [signal, input] = Signal<int>::pipe();
  std::vector<int> received;
  c.apply(signal).observe([&](const int& value) { received.push_back(value); });
  for (int value : c.sent) input.send(value);
  EXPECT_EQ(received, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, SignalOperatorTests,
    testing::Values(
        OperatorCase{"map", [](const Signal<int>& s) { return s.map([](int v) { return v + 1; }); }, {1, 2}, {2, 3}},
        OperatorCase{"filter", [](const Signal<int>& s) { return s.filter([](int v) { return v % 2 == 0; }); },
                     {1, 2, 3, 4}, {2, 4}},
        OperatorCase{"skipRepeats", [](const Signal<int>& s) { return s.skipRepeats(); },
                     {1, 1, 2, 2, 1, 1}, {1, 2, 1}},
        // Equivalence by tens: 12 repeats 10, and the comparison is with the last value passed on.
        OperatorCase{"skipRepeatsByPredicate",
                     [](const Signal<int>& s) { return s.skipRepeats([](int a, int b) { return a / 10 == b / 10; }); },
                     {10, 12, 15, 21, 29, 30}, {10, 21, 30}},
        OperatorCase{"chained",
                     [](const Signal<int>& s) {
                       return s.map([](int v) { return v / 2; }).skipRepeats().filter([](int v) { return v != 0; });
                     },
                     {0, 1, 2, 3, 4}, {1, 2}}),
    [](const testing::TestParamInfo<OperatorCase>& info) { return info.param.name; });

TEST(SignalTests, StatefulOperatorsKeepStatePerObservation) {
  auto [signal, input] = Signal<int>::pipe();
  Signal<int> distinct = signal.skipRepeats();
  std::vector<int> early;
  std::vector<int> late;
  distinct.observe([&](const int& v) { early.push_back(v); });
  input.send(1);
  distinct.observe([&](const int& v) { late.push_back(v); });
  input.send(1);
  input.send(2);

  EXPECT_EQ(early, (std::vector<int>{1, 2}));
  EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(SignalTests, CombinePreviousPairsEachValueWithTheOneBefore) {
  auto [signal, input] = Signal<int>::pipe();
  std::vector<std::pair<int, int>> pairs;
  signal.combinePrevious().observe([&](const std::pair<int, int>& p) { pairs.push_back(p); });
  for (int v : {1, 2, 3}) input.send(v);
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
}

TEST(SignalTests, MergePassesValuesOfBothInTheOrderTheyOccur) {
  auto [first, firstInput] = Signal<int>::pipe();
  auto [second, secondInput] = Signal<int>::pipe();
  std::vector<int> received;
  Disposable observation = merge(first, second).observe([&](const int& v) { received.push_back(v); });
  firstInput.send(1);
  secondInput.send(2);
  firstInput.send(3);
  observation.dispose();
  secondInput.send(4);
  EXPECT_EQ(received, (std::vector<int>{1, 2, 3}));
}

TEST(SignalTests, CombineLatestWaitsForBothThenSendsOnEveryValueOfEither) {
  auto [numbers, numberInput] = Signal<int>::pipe();
  auto [words, wordInput] = Signal<std::string>::pipe();
  std::vector<std::pair<int, std::string>> received;
  combineLatest(numbers, words).observe([&](const std::pair<int, std::string>& p) { received.push_back(p); });

  numberInput.send(1);
  numberInput.send(2);
  EXPECT_TRUE(received.empty());
  wordInput.send("x");
  numberInput.send(3);
  wordInput.send("y");

  EXPECT_EQ(received, (std::vector<std::pair<int, std::string>>{{2, "x"}, {3, "x"}, {3, "y"}}));
}

TEST(SignalTests, TakeDuringEndsTheObservationWithTheLifetime) {
  Log log;
  auto [signal, input] = Signal<int>::pipe();
  auto [lifetime, token] = Lifetime::make();
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  signal.takeDuring(lifetime).observe([&log, captured](const int& v) { log.push_back(std::to_string(v)); });
  captured.reset();

  input.send(1);
  { Lifetime::Token ending = std::move(token); }
  input.send(2);

  EXPECT_EQ(log, (Log{"1"}));
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(signal.takeDuring(lifetime).observe(logger(log, "after")).isDisposed());
}

struct Counter {
  std::vector<int> seen;
};

TEST(SignalTests, WeakObserverActsWhileItsTargetLivesAndDoesNothingAfter) {
  auto [signal, input] = Signal<int>::pipe();
  auto target = std::make_shared<Counter>();
  std::weak_ptr<Counter> watch = target;
  signal.observe(weakly(target, [](Counter& counter, const int& value) { counter.seen.push_back(value); }));

  input.send(1);
  EXPECT_EQ(target->seen, std::vector<int>{1});

  target.reset();
  EXPECT_TRUE(watch.expired());  // the observation did not keep it
  input.send(2);                 // and does nothing now
}

TEST(SignalProducerTests, EachStartRunsTheProducerAnew) {
  int starts = 0;
  SignalProducer<int> producer([&](Sink<int> sink) {
    ++starts;
    sink(starts);
    return Disposable();
  });
  std::vector<int> received;
  producer.map([](int v) { return v * 100; }).start([&](const int& v) { received.push_back(v); });
  producer.start([&](const int& v) { received.push_back(v); });

  EXPECT_EQ(starts, 2);
  EXPECT_EQ(received, (std::vector<int>{100, 2}));
  std::vector<int> once;
  SignalProducer<int>::fromValue(7).start([&](const int& v) { once.push_back(v); });
  EXPECT_EQ(once, std::vector<int>{7});
}

TEST(SignalProducerTests, ProducerOfASignalObservesItOnStart) {
  auto [signal, input] = Signal<int>::pipe();
  SignalProducer<int> producer(signal);
  input.send(1);
  std::vector<int> received;
  Disposable started = producer.start([&](const int& v) { received.push_back(v); });
  input.send(2);
  started.dispose();
  input.send(3);
  EXPECT_EQ(received, std::vector<int>{2});
}

TEST(SignalProducerTests, CombineLatestOfProducersSendsOnceBothStarted) {
  std::vector<std::pair<int, int>> received;
  combineLatest(SignalProducer<int>::fromValue(1), SignalProducer<int>::fromValue(2))
      .start([&](const std::pair<int, int>& p) { received.push_back(p); });
  EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{1, 2}}));
}

}  // namespace
}  // namespace reactive
