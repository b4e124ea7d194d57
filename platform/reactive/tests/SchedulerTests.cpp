#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "reactive/ManualScheduler.h"
#include "reactive/Scheduler.h"
#include "reactive/Signal.h"

namespace reactive {
namespace {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

TEST(ManualSchedulerTests, RunsWorkOnlyWhenAdvancedInDueOrder) {
  ManualScheduler scheduler;
  Log log;
  scheduler.schedule(2.0s, [&] { log.push_back("late"); });
  scheduler.schedule([&] { log.push_back("next1"); });
  scheduler.schedule(1.0s, [&] { log.push_back("soon"); });
  scheduler.schedule([&] { log.push_back("next2"); });
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scheduler.pendingCount(), 4u);

  scheduler.advance();
  EXPECT_EQ(log, (Log{"next1", "next2"}));

  scheduler.advance(0.999s);
  EXPECT_EQ(log, (Log{"next1", "next2"}));
  scheduler.advance(1ms);
  EXPECT_EQ(log, (Log{"next1", "next2", "soon"}));
  EXPECT_DOUBLE_EQ(scheduler.currentTime().count(), 1.0);

  scheduler.advance(5.0s);
  EXPECT_EQ(log, (Log{"next1", "next2", "soon", "late"}));
  EXPECT_DOUBLE_EQ(scheduler.currentTime().count(), 6.0);
  EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(ManualSchedulerTests, WorkScheduledWhileRunningRunsAtItsOwnTime) {
  ManualScheduler scheduler;
  Log log;
  scheduler.schedule(1.0s, [&] {
    log.push_back("first at " + std::to_string(scheduler.currentTime().count()).substr(0, 3));
    scheduler.schedule([&] { log.push_back("same turn"); });
    scheduler.schedule(1.0s, [&] { log.push_back("at " + std::to_string(scheduler.currentTime().count()).substr(0, 3)); });
  });

  scheduler.advance(3.0s);

  // The delayed follow-up ran at 2.0, not at the end of the advance.
  EXPECT_EQ(log, (Log{"first at 1.0", "same turn", "at 2.0"}));
}

TEST(ManualSchedulerTests, CancelledWorkNeverRunsAndRunEmptiesTheQueue) {
  ManualScheduler scheduler;
  Log log;
  Disposable cancelled = scheduler.schedule(1.0s, [&] { log.push_back("cancelled"); });
  scheduler.schedule(10.0s, [&] {
    log.push_back("kept");
    scheduler.schedule(5.0s, [&] { log.push_back("follow-up"); });
  });
  scheduler.schedule(-1.0s, [&] { log.push_back("negative delay is none"); });
  cancelled.dispose();

  scheduler.run();

  EXPECT_EQ(log, (Log{"negative delay is none", "kept", "follow-up"}));
  EXPECT_DOUBLE_EQ(scheduler.currentTime().count(), 15.0);
}

TEST(ImmediateSchedulerTests, RunsWorkAtOnce) {
  ImmediateScheduler scheduler;
  int runs = 0;
  scheduler.schedule([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

// Presenters reach the main queue through the process-wide slot; tests fill it with a manual one.
class MainQueueTests : public testing::Test {
 protected:
  void SetUp() override { previous_ = setMainQueueScheduler(scheduler_); }
  void TearDown() override { setMainQueueScheduler(previous_); }

  std::shared_ptr<ManualScheduler> scheduler_ = std::make_shared<ManualScheduler>();

 private:
  std::shared_ptr<DateScheduler> previous_;
};

TEST_F(MainQueueTests, ObserveOnDeliversOnALaterTurnInOrder) {
  auto [signal, input] = Signal<int>::pipe();
  std::vector<int> received;
  signal.observeOn(mainQueueScheduler()).observe([&](const int& v) { received.push_back(v); });

  input.send(1);
  input.send(2);
  EXPECT_TRUE(received.empty());  // never inside the send

  scheduler_->advance();
  EXPECT_EQ(received, (std::vector<int>{1, 2}));
}

TEST_F(MainQueueTests, DelayDeliversOnlyOnceTheIntervalHasPassed) {
  auto [signal, input] = Signal<std::string>::pipe();
  std::vector<std::string> received;
  signal.delay(3.0s, mainQueueScheduler()).observe([&](const std::string& v) { received.push_back(v); });

  input.send("a");
  scheduler_->advance(1.0s);
  input.send("b");
  scheduler_->advance(1.5s);
  EXPECT_TRUE(received.empty());

  scheduler_->advance(0.5s);
  EXPECT_EQ(received, std::vector<std::string>{"a"});
  scheduler_->advance(1.0s);
  EXPECT_EQ(received, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MainQueueTests, DisposingBeforeTheTurnDropsTheQueuedValues) {
  auto [signal, input] = Signal<int>::pipe();
  std::vector<int> received;
  Disposable observation =
      signal.delay(0.0s, mainQueueScheduler()).observe([&](const int& v) { received.push_back(v); });

  input.send(1);
  observation.dispose();
  scheduler_->run();

  EXPECT_TRUE(received.empty());
}

TEST_F(MainQueueTests, TheInstallingThreadIsTheMainThread) {
  EXPECT_TRUE(isOnMainQueueThread());
  bool onMainElsewhere = true;
  std::thread([&] { onMainElsewhere = isOnMainQueueThread(); }).join();
  EXPECT_FALSE(onMainElsewhere);
}

TEST(MainQueueDeathTests, ReadingItBeforeOneIsInstalledStops) {
  EXPECT_DEATH(
      {
        setMainQueueScheduler(nullptr);
        mainQueueScheduler();
      },
      "No main-queue scheduler is installed");
}

}  // namespace
}  // namespace reactive
