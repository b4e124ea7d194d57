#pragma once

// Stand-ins for the services the application supplies, for tests and benchmarks.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/Timer.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "reactive/Disposable.h"
#include "reactive/ManualScheduler.h"
#include "reactive/Property.h"

namespace plexa_core::test_support {

// Keeps every captured error, in order.
class RecordingErrorCapturer final : public ErrorCapturer {
 public:
  void captureError(std::exception_ptr error) override { errors_.push_back(std::move(error)); }

  const std::vector<std::exception_ptr>& errors() const { return errors_; }
  // what() of each error, or "" for one that is no std::exception.
  std::vector<std::string> messages() const;

 private:
  std::vector<std::exception_ptr> errors_;
};

// "<prefix>1", "<prefix>2", ...: predictable and never repeated.
class CountingUUIDGenerator final : public UUIDGenerator {
 public:
  explicit CountingUUIDGenerator(std::string prefix = "uuid-") : prefix_(std::move(prefix)) {}

  std::string generate() override { return prefix_ + std::to_string(++count_); }
  std::int64_t count() const { return count_; }

 private:
  std::string prefix_;
  std::int64_t count_ = 0;
};

// Installs a manual scheduler as the main queue for its lifetime and gives it back afterwards;
// tests advance it by hand.
class ManualMainQueue {
 public:
  ManualMainQueue();
  ~ManualMainQueue();
  ManualMainQueue(const ManualMainQueue&) = delete;
  ManualMainQueue& operator=(const ManualMainQueue&) = delete;

  reactive::ManualScheduler& scheduler() { return *scheduler_; }

 private:
  std::shared_ptr<reactive::ManualScheduler> scheduler_;
  std::shared_ptr<reactive::DateScheduler> previous_;
};

// A timer on the main-queue scheduler (a ManualMainQueue in tests): it fires when the test
// advances the clock past its interval.
class ManualTimer final : public Timer {
 public:
  ManualTimer(double interval, std::function<void()> closure);
  ~ManualTimer() override;

  void cancel() override;

 private:
  reactive::Disposable scheduled_;
};

static_assert(TimerType<ManualTimer>);

// A colour-set provider whose value the test sets.
class SettableDynamicColorSetProvider final : public DynamicColorSetProvider {
 public:
  explicit SettableDynamicColorSetProvider(DynamicColorSet initial = DynamicColorSet::initial) : colorSet_(initial) {}

  reactive::Property<DynamicColorSet> colorSetProperty() const override { return colorSet_; }
  void set(DynamicColorSet colorSet) { colorSet_.setValue(colorSet); }

 private:
  reactive::MutableProperty<DynamicColorSet> colorSet_;
};

}  // namespace plexa_core::test_support
