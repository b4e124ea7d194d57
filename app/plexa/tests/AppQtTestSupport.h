#pragma once

#include <QApplication>
#include <QCommonStyle>
#include <QDeadlineTimer>
#include <QProxyStyle>
#include <QPalette>
#include <QSettings>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "reactive/Scheduler.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"

namespace plexa_app_test {

// One application for the whole test process, never destroyed; offscreen unless the
// environment chose a platform.
inline void ensureAppQtApplication() {
  static int argc = 1;
  static char programName[] = "plexa_app_tests";
  static char* argv[] = {programName, nullptr};
  static QApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)application;
}

// Turns the event loop until the work already on the main queue has run: a witness scheduled
// now runs after it, however slow the machine. The limit only ends a test that hangs.
inline void runWorkAlreadyQueued() {
  bool witnessRan = false;
  reactive::mainQueueScheduler()->schedule([&witnessRan] { witnessRan = true; });
  QDeadlineTimer limit(std::chrono::seconds(60));
  while (!witnessRan && !limit.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  EXPECT_TRUE(witnessRan) << "the main queue did not come round";
}

// A fixture for tests that spin the real event loop: the Qt main queue is installed for each
// test, and the application's palette is put back afterwards.
class QtEventLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureAppQtApplication(); }
  void SetUp() override {
    QCoreApplication::processEvents();
    previousPalette_ = QApplication::palette();
    previousMainQueue_ = reactive::setMainQueueScheduler(std::make_shared<streamwerk::QtMainQueueScheduler>());
  }
  void TearDown() override {
    QApplication::setPalette(previousPalette_);
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    reactive::setMainQueueScheduler(previousMainQueue_);
  }

 private:
  QPalette previousPalette_;
  std::shared_ptr<reactive::DateScheduler> previousMainQueue_;
};

// A style whose scroll bars show over the content.
class TransientScrollBarStyle final : public QProxyStyle {
 public:
  TransientScrollBarStyle() : QProxyStyle(new QCommonStyle) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ScrollBar_Transient) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// The syncs of a settings writer, held from the start until `release`, as on a slow
// disk; never for ever, should the main thread wait on one after all (then `gaveUp`). Counts them
// and notes whether one ran on the thread that made this.
class HeldSettingsSyncs {
 public:
  // The writer's sync. A writer that may outlive the test's scope holds this by a shared pointer.
  void sync(QSettings& settings) {
    {
      std::unique_lock lock(mutex_);
      if (std::this_thread::get_id() == mainThread_) syncedOnTheMainThread_ = true;
      ++count_;
      changed_.notify_all();
      if (!changed_.wait_for(lock, std::chrono::seconds(20), [this] { return !holding_; })) gaveUp_ = true;
    }
    settings.sync();
  }
  // Whether a sync began (and is held) within 20 s.
  bool waitUntilHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return count_ > 0; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }
  int count() {
    std::lock_guard lock(mutex_);
    return count_;
  }
  bool gaveUp() {
    std::lock_guard lock(mutex_);
    return gaveUp_;
  }
  bool syncedOnTheMainThread() {
    std::lock_guard lock(mutex_);
    return syncedOnTheMainThread_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const std::thread::id mainThread_ = std::this_thread::get_id();
  bool holding_ = true;
  int count_ = 0;
  bool gaveUp_ = false;
  bool syncedOnTheMainThread_ = false;
};

}  // namespace plexa_app_test
