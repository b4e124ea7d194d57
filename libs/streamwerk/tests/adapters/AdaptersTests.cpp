#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StreamwerkTestSupport.h"
#include "streamwerk/adapters/Lifetimes.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"

namespace streamwerk_adapter_tests {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

class MainQueueTest : public streamwerk_test::QtTest {};

TEST_F(MainQueueTest, WorkRunsOnALaterTurnInOrderAndDisposedWorkNever) {
  streamwerk::QtMainQueueScheduler scheduler;
  Log log;
  scheduler.schedule([&] { log.push_back("first"); });
  reactive::Disposable cancelled = scheduler.schedule([&] { log.push_back("cancelled"); });
  scheduler.schedule(0s, [&] { log.push_back("second"); });
  scheduler.schedule(-1s, [&] { log.push_back("negative delay is none"); });
  cancelled.dispose();
  EXPECT_TRUE(log.empty());

  QCoreApplication::processEvents();

  EXPECT_EQ(log, (Log{"first", "second", "negative delay is none"}));
}

TEST_F(MainQueueTest, WorkScheduledByWorkRunsAfterItAndNeverInsideIt) {
  streamwerk::QtMainQueueScheduler scheduler;
  Log log;
  scheduler.schedule([&] {
    scheduler.schedule([&] { log.push_back("inner"); });
    log.push_back("outer done");
  });

  for (int turn = 0; turn < 3 && log.size() < 2; ++turn) QCoreApplication::processEvents();

  EXPECT_EQ(log, (Log{"outer done", "inner"}));
}

TEST_F(MainQueueTest, CancellingReleasesTheWorkAtOnceAndDelayedWorkIsNotDueOnTheNextTurn) {
  streamwerk::QtMainQueueScheduler scheduler;
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  bool ranDelayed = false;
  reactive::Disposable delayed = scheduler.schedule(3600s, [captured, &ranDelayed] { ranDelayed = true; });
  captured.reset();
  EXPECT_FALSE(watch.expired());

  QCoreApplication::processEvents();
  EXPECT_FALSE(ranDelayed);

  delayed.dispose();
  EXPECT_TRUE(watch.expired());
}

TEST_F(MainQueueTest, WorkScheduledFromAnotherThreadRunsOnTheMainThread) {
  streamwerk::QtMainQueueScheduler scheduler;
  QThread* ranOn = nullptr;
  std::thread worker([&] { scheduler.schedule([&] { ranOn = QThread::currentThread(); }); });
  worker.join();
  EXPECT_EQ(ranOn, nullptr);

  QCoreApplication::processEvents();

  EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST_F(MainQueueTest, PendingWorkIsDroppedWithItsScheduler) {
  bool ran = false;
  {
    streamwerk::QtMainQueueScheduler scheduler;
    scheduler.schedule([&] { ran = true; });
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

class UISchedulerTest : public streamwerk_test::QtTest {};

TEST_F(UISchedulerTest, RunsAtOnceOnTheMainThreadAndQueuesWorkFromOthers) {
  std::shared_ptr<reactive::Scheduler> scheduler = streamwerk::uiScheduler();
  EXPECT_EQ(scheduler, streamwerk::uiScheduler());
  Log log;
  scheduler->schedule([&] { log.push_back("main"); });
  EXPECT_EQ(log, (Log{"main"}));

  QThread* ranOn = nullptr;
  reactive::Disposable cancelled;
  std::thread worker([&] {
    scheduler->schedule([&] { ranOn = QThread::currentThread(); });
    cancelled = scheduler->schedule([&] { log.push_back("cancelled"); });
  });
  worker.join();
  cancelled.dispose();
  EXPECT_EQ(ranOn, nullptr);

  QCoreApplication::processEvents();

  EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
  EXPECT_EQ(log, (Log{"main"}));
}

class LifetimeTest : public streamwerk_test::QtTest {};

TEST_F(LifetimeTest, OneLifetimePerObjectThatEndsWhenTheObjectIsDestroyed) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
  };
  const std::vector<Case> cases = {
      {"plain object", [] { return std::make_unique<QObject>(); }},
      {"widget", [] { return std::make_unique<QWidget>(); }},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::unique_ptr<QObject> object = testCase.make();
    reactive::Lifetime first = streamwerk::lifetimeOf(*object);
    reactive::Lifetime second = streamwerk::lifetimeOf(*object);
    int endedFirst = 0;
    int endedSecond = 0;
    first.observeEnded([&] { ++endedFirst; });
    second.observeEnded([&] { ++endedSecond; });
    EXPECT_FALSE(first.hasEnded());

    object.reset();

    EXPECT_TRUE(first.hasEnded());
    EXPECT_TRUE(second.hasEnded());
    EXPECT_EQ(endedFirst, 1);
    EXPECT_EQ(endedSecond, 1);
  }
}

TEST_F(LifetimeTest, ASignalLimitedToAnObjectsLifetimeEndsWithIt) {
  auto object = std::make_unique<QObject>();
  reactive::Pipe<int> pipe = reactive::Signal<int>::pipe();
  streamwerk_test::SignalRecorder<int> recorder(pipe.output.takeDuring(streamwerk::lifetimeOf(*object)));
  pipe.input.send(1);

  object.reset();
  pipe.input.send(2);

  EXPECT_EQ(recorder.values(), (std::vector<int>{1}));
  EXPECT_TRUE(recorder.hasEnded());
}

}  // namespace streamwerk_adapter_tests
