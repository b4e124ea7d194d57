#pragma once

#include <memory>

#include "reactive/Scheduler.h"

class QObject;

namespace streamwerk {

// The main queue on the Qt event loop: work runs on a later turn of the main thread's event
// loop, never inside the call that scheduled it, in the order it was scheduled (for equal
// delays); delayed work runs on a timer of the main thread. Disposing a result cancels work that
// has not run yet. Scheduling and cancelling work is allowed from any thread.
//
// Made on the main thread, after the application object; the application installs one with
// `reactive::setMainQueueScheduler`. Work still pending when the scheduler goes is dropped.
class QtMainQueueScheduler final : public reactive::DateScheduler {
 public:
  QtMainQueueScheduler();
  ~QtMainQueueScheduler() override;
  QtMainQueueScheduler(const QtMainQueueScheduler&) = delete;
  QtMainQueueScheduler& operator=(const QtMainQueueScheduler&) = delete;

  using reactive::DateScheduler::schedule;
  reactive::Disposable schedule(std::function<void()> action) override;
  reactive::Disposable schedule(Interval delay, std::function<void()> action) override;

 private:
  // Lives on the main thread; the queued work and the timers are its.
  std::unique_ptr<QObject> receiver_;
};

// The scheduler of binding targets: runs work at once when called on the main thread, and
// queues it onto the main thread's event loop when called from another thread (disposing the
// result cancels queued work). One per process, made on first use after the application object.
std::shared_ptr<reactive::Scheduler> uiScheduler();

}  // namespace streamwerk
