#pragma once

#include <functional>
#include <memory>

#include "plexa_core/services/Timer.h"

class QTimer;

namespace plexa_app {

// A single-shot timer of the main thread's event loop: after the interval (seconds, rounded up
// to whole milliseconds so it never fires early) it runs the closure once. Cancelling or
// destroying it stops it.
class QtTimer final : public plexa_core::Timer {
 public:
  QtTimer(double interval, std::function<void()> closure);
  ~QtTimer() override;

  void cancel() override;

 private:
  std::unique_ptr<QTimer> timer_;
  std::function<void()> closure_;
};

static_assert(plexa_core::TimerType<QtTimer>);

}  // namespace plexa_app
