#include "basewerk/Runs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "basewerk/ProcessHeap.h"

namespace basewerk {

namespace {

// Runs a thread takes on average when work is shared out by runShareFor.
constexpr std::size_t runsPerThread = 4;

// Counts down the helpers of one call; the call waits until all are done.
class HelpersDone {
 public:
  void oneMore() {
    const std::lock_guard lock(mutex_);
    ++left_;
  }
  // Notified under the lock: the waiting call cannot go on, and destroy this, before the helper
  // has let go of it.
  void oneDone() {
    const std::lock_guard lock(mutex_);
    if (--left_ == 0) allDone_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    allDone_.wait(lock, [&] { return left_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable allDone_;
  std::size_t left_ = 0;
};

// The helper threads, kept for the life of the process: a call hands its runs to helpers that
// are idle and starts a thread only when none is. A program that shares out work a few dozen
// times (an export or a thumbnail does) thus starts its threads once, where starting them anew
// each time (a thread, its stack and its heap's pages each time) had cost a fifth of the time of
// a 1,000-element PDF export. Work shared out by other means is better done here too: a thread
// started by itself gets a heap of its own, not one that earlier work has grown. A helper waits
// for work without using the processor. Helpers that are busy are never waited for: a run that
// shares out work of its own gets idle helpers or new ones.
class HelperThreads {
 public:
  static HelperThreads& shared() {
    // Never destroyed: the helpers wait on it until the process ends.
    static HelperThreads* const helpers = new HelperThreads;
    return *helpers;
  }

  // Has `count` helpers, each a thread of its own, call work(helper) for helper 1 to count and
  // then done.oneDone(): idle helpers first, taken all at once so that none of them can finish
  // and be handed a second of these, then new threads. Returns the helpers started; work(helper)
  // for the others (none unless the system starts no more threads) is left to the caller.
  std::size_t start(std::size_t count, const std::function<void(std::size_t helper)>& work, HelpersDone& done) {
    std::vector<Helper*> taken;
    {
      const std::lock_guard lock(mutex_);
      const std::size_t available = std::min(count, idle_.size());
      taken.assign(idle_.end() - static_cast<std::ptrdiff_t>(available), idle_.end());
      idle_.resize(idle_.size() - available);
    }
    for (std::size_t helper = 1; helper <= count; ++helper) {
      done.oneMore();
      std::function<void()> call = [&work, helper] { work(helper); };
      if (helper <= taken.size()) {
        Helper& idle = *taken[helper - 1];
        {
          const std::lock_guard lock(idle.mutex);
          idle.work = std::move(call);
          idle.done = &done;
        }
        idle.wake.notify_one();
        continue;
      }
      // Lives as long as its thread, that is until the process ends.
      auto* started = new Helper;
      started->work = std::move(call);
      started->done = &done;
      try {
        std::thread([this, started] { serve(*started); }).detach();
      } catch (const std::system_error&) {
        delete started;
        done.oneDone();
        return helper - 1;
      }
    }
    return count;
  }

 private:
  struct Helper {
    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> work;
    HelpersDone* done = nullptr;
  };

  void serve(Helper& helper) {
    markThreadHeapForHugePages();
    std::unique_lock lock(helper.mutex);
    for (;;) {
      helper.wake.wait(lock, [&] { return static_cast<bool>(helper.work); });
      std::function<void()> work = std::exchange(helper.work, nullptr);
      HelpersDone* done = std::exchange(helper.done, nullptr);
      lock.unlock();
      work();
      // Work (and the closure's hold on the call's state) is let go before the call hears of it.
      work = nullptr;
      // Idle again before the call goes on, so that the call's next work finds this helper
      // rather than starting another.
      {
        const std::lock_guard idleLock(mutex_);
        idle_.push_back(&helper);
      }
      done->oneDone();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::vector<Helper*> idle_;
};

}  // namespace

void doRunsAtOnce(std::size_t count, const std::function<void(std::size_t run)>& run) {
  doRunsOnThreads(count, count, run);
}

void doRunsOnThreads(std::size_t count, std::size_t threads, const std::function<void(std::size_t run)>& run) {
  if (count == 0) return;
  threads = std::clamp<std::size_t>(threads, 1, count);
  std::vector<std::exception_ptr> failures(count);
  const auto attempt = [&](std::size_t index) {
    try {
      run(index);
    } catch (...) {
      failures[index] = std::current_exception();
    }
  };
  // The calling thread begins with run 0, each helper with the next; then each takes the next
  // run nobody has taken. With a thread for every run, each does one.
  std::atomic<std::size_t> next{threads};
  const auto takeRuns = [&](std::size_t first) {
    attempt(first);
    for (std::size_t index = next++; index < count; index = next++) attempt(index);
  };
  // Held here until every helper is done with it.
  const std::function<void(std::size_t first)> helperRuns = takeRuns;
  HelpersDone helpersDone;
  const std::size_t started = HelperThreads::shared().start(threads - 1, helperRuns, helpersDone);
  // The runs of helpers the system could not start.
  for (std::size_t first = started + 1; first < threads; ++first) attempt(first);
  takeRuns(0);
  helpersDone.wait();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

RunItems itemsOfRun(std::size_t items, std::size_t run, std::size_t runs) {
  return {items * run / runs, items * (run + 1) / runs};
}

std::size_t runCountFor(std::size_t items, std::size_t itemsPerRun) {
  constexpr std::size_t maximumRuns = 8;
  const std::size_t processors = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(std::min(processors, items / std::max<std::size_t>(itemsPerRun, 1)), 1, maximumRuns);
}

RunShare runShareFor(std::size_t items, std::size_t itemsPerThread) {
  const std::size_t threads = runCountFor(items, itemsPerThread);
  return {threads > 1 ? threads * runsPerThread : 1, threads};
}

}  // namespace basewerk
