#pragma once

#include <QApplication>

#include <memory>
#include <vector>

#include "reactive/Disposable.h"
#include "reactive/ManualScheduler.h"
#include "reactive/Property.h"
#include "reactive/Scheduler.h"
#include "reactive/Signal.h"

namespace streamwerk_test {

// One offscreen application for the whole test process, never destroyed.
inline void ensureQtApplication() {
  static int argc = 1;
  static char programName[] = "streamwerk_tests";
  static char* argv[] = {programName, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// A fixture base for tests that make widgets; a manual main queue is installed for each test.
class QtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureQtApplication(); }
  void SetUp() override {
    // Window-system events left over from earlier tests (activations after showing) go first.
    QCoreApplication::processEvents();
    previousMainQueue_ = reactive::setMainQueueScheduler(mainQueue_);
  }
  void TearDown() override {
    reactive::setMainQueueScheduler(previousMainQueue_);
    QApplication::setActiveWindow(nullptr);
  }

  std::shared_ptr<reactive::ManualScheduler> mainQueue_ = std::make_shared<reactive::ManualScheduler>();

 private:
  std::shared_ptr<reactive::DateScheduler> previousMainQueue_;
};

// Records what a signal sends, and tells whether the signal has ended (released its observer).
template <class T>
class SignalRecorder {
 public:
  explicit SignalRecorder(const reactive::Signal<T>& signal) {
    auto alive = std::make_shared<int>(0);
    alive_ = alive;
    disposable_ = reactive::ScopedDisposable(
        signal.observe([this, alive](const T& value) { values_.push_back(value); }));
  }
  SignalRecorder(const SignalRecorder&) = delete;
  SignalRecorder& operator=(const SignalRecorder&) = delete;

  const std::vector<T>& values() const { return values_; }
  std::size_t count() const { return values_.size(); }
  bool hasEnded() const { return alive_.expired(); }

 private:
  std::vector<T> values_;
  std::weak_ptr<int> alive_;
  reactive::ScopedDisposable disposable_;
};

}  // namespace streamwerk_test
