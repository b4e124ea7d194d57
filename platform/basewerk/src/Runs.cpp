#include "basewerk/Runs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "basewerk/ProcessHeap.h"

namespace basewerk {

namespace {

// Runs a thread takes on average when work is shared out by runShareFor.
constexpr std::size_t runsPerThread = 4;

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
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t first = 1; first < threads; ++first) {
    try {
      helpers.emplace_back([&takeRuns, first] {
        markThreadHeapForHugePages();
        takeRuns(first);
      });
    } catch (const std::system_error&) {
      attempt(first);
    }
  }
  takeRuns(0);
  for (std::thread& helper : helpers) helper.join();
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
