#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "reactive/Disposable.h"

namespace reactive {

// Runs work; disposing the result cancels work that has not run yet.
class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual Disposable schedule(std::function<void()> action) = 0;
};

// A scheduler that can also run work after a delay.
class DateScheduler : public Scheduler {
 public:
  using Interval = std::chrono::duration<double>;  // seconds

  using Scheduler::schedule;
  // A negative delay counts as none.
  virtual Disposable schedule(Interval delay, std::function<void()> action) = 0;
};

// Runs work at once, on the calling thread.
class ImmediateScheduler final : public Scheduler {
 public:
  Disposable schedule(std::function<void()> action) override;
};

// The main thread's queue: work scheduled on it runs on a later turn of the event loop, never
// inside the call that scheduled it. The application installs one over its event loop; tests
// install a ManualScheduler and advance it by hand. Reading it before one is installed stops the
// program.
std::shared_ptr<DateScheduler> mainQueueScheduler();

// Installs the main-queue scheduler and returns the one it replaces (none at first). The
// calling thread becomes the main thread.
std::shared_ptr<DateScheduler> setMainQueueScheduler(std::shared_ptr<DateScheduler> scheduler);

// Whether the caller runs on the thread that installed the main-queue scheduler last; false
// while none has ever been installed.
bool isOnMainQueueThread();

}  // namespace reactive
