#include "reactive/Scheduler.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace reactive {

namespace {
std::shared_ptr<DateScheduler>& installedMainQueueScheduler() {
  static std::shared_ptr<DateScheduler> scheduler;
  return scheduler;
}
}  // namespace

Disposable ImmediateScheduler::schedule(std::function<void()> action) {
  action();
  return Disposable();
}

std::shared_ptr<DateScheduler> mainQueueScheduler() {
  std::shared_ptr<DateScheduler>& scheduler = installedMainQueueScheduler();
  if (!scheduler) [[unlikely]] {
    // Work silently parked on a queue that never runs would be lost: stop instead.
    std::fputs("Fatal error: No main-queue scheduler is installed\n", stderr);
    std::abort();
  }
  return scheduler;
}

std::shared_ptr<DateScheduler> setMainQueueScheduler(std::shared_ptr<DateScheduler> scheduler) {
  return std::exchange(installedMainQueueScheduler(), std::move(scheduler));
}

}  // namespace reactive
