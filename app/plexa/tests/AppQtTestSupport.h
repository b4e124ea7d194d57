#pragma once

#include <QApplication>
#include <QCommonStyle>
#include <QDeadlineTimer>
#include <QProxyStyle>
#include <QPalette>

#include <chrono>
#include <cstdlib>
#include <memory>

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

}  // namespace plexa_app_test
