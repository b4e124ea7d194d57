#include "reactive/Scheduler.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace reactive {

namespace {
std::shared_ptr<DateScheduler>& installedMainQueueScheduler() {
  static std::shared_ptr<DateScheduler> scheduler;
  return scheduler;
}

// Written by the installing thread and read by any thread asking whether it is the main one.
struct MainQueueThreadRecord {
  std::mutex mutex;
  std::optional<std::thread::id> thread;
};
MainQueueThreadRecord& mainQueueThreadRecord() {
  static MainQueueThreadRecord record;
  return record;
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
  {
    MainQueueThreadRecord& record = mainQueueThreadRecord();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.thread = std::this_thread::get_id();
  }
  return std::exchange(installedMainQueueScheduler(), std::move(scheduler));
}

bool isOnMainQueueThread() {
  MainQueueThreadRecord& record = mainQueueThreadRecord();
  std::lock_guard<std::mutex> lock(record.mutex);
  return record.thread == std::this_thread::get_id();
}

}  // namespace reactive
