#include "basewerk/Runs.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "basewerk/ProcessHeap.h"

namespace basewerk {

void doRunsAtOnce(std::size_t count, const std::function<void(std::size_t run)>& run) {
  if (count == 0) return;
  std::vector<std::exception_ptr> failures(count);
  const auto attempt = [&](std::size_t index) {
    try {
      run(index);
    } catch (...) {
      failures[index] = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(count - 1);
  for (std::size_t index = 1; index < count; ++index) {
    try {
      helpers.emplace_back([&attempt, index] {
        markThreadHeapForHugePages();
        attempt(index);
      });
    } catch (const std::system_error&) {
      attempt(index);
    }
  }
  attempt(0);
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

}  // namespace basewerk
