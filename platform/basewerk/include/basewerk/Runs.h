#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

namespace basewerk {

// Runs `run(0)` … `run(count - 1)` at once: the first on the calling thread, each other on a
// helper thread of its own (its heap marked as markThreadHeapForHugePages does), and returns
// once all are done. Helper threads are kept, idle, for the calls that follow: a call starts a
// thread only when no helper is idle. A run that throws does not stop the others; afterwards the
// exception of the lowest-numbered run that threw is rethrown. When no helper thread can be
// started, its run is done on the calling thread instead. For work cut into independent parts
// inside one call: the runs share nothing but what `run` gives them.
void doRunsAtOnce(std::size_t count, const std::function<void(std::size_t run)>& run);

// As doRunsAtOnce, on at most `threads` threads: the calling thread begins with run 0 and each
// helper with the next, then whichever is free takes the lowest-numbered run not yet taken. Runs
// of uneven cost, or threads the system runs at uneven speed, then end at about the same time,
// where with one run a thread all wait for the slowest. Failures come back as from doRunsAtOnce.
void doRunsOnThreads(std::size_t count, std::size_t threads, const std::function<void(std::size_t run)>& run);

// The items of run `run` when `items` items are shared out in order among `runs` runs: from
// `begin` to before `end`, the runs' sizes differing by one at most and the runs following each
// other without a gap.
struct RunItems {
  std::size_t begin;
  std::size_t end;
};
RunItems itemsOfRun(std::size_t items, std::size_t run, std::size_t runs);

// How many runs `items` items make when each run is worth a thread only with `itemsPerRun` or
// more: one per processor at most, and at most 8; 1 for fewer than twice `itemsPerRun`.
std::size_t runCountFor(std::size_t items, std::size_t itemsPerRun);

// How doRunsOnThreads shares out `items` items: on runCountFor(items, itemsPerThread) threads,
// with a few runs for each when there is more than one, so that a thread that is done early
// takes over what another has not begun.
struct RunShare {
  std::size_t runs;
  std::size_t threads;
};
RunShare runShareFor(std::size_t items, std::size_t itemsPerThread);

// `make(item)` of every item from 0 to before `count`, the items shared out in order as
// runShareFor(count, itemsPerThread) says: each run's results in the items' order, the runs in
// order. A run stops at its first item that throws, and the lowest run's exception is rethrown:
// that of the first item, in order, that throws.
template <class Make>
std::vector<std::vector<std::invoke_result_t<Make&, std::size_t>>> makeInRuns(std::size_t count,
                                                                              std::size_t itemsPerThread, Make&& make) {
  const RunShare share = runShareFor(count, itemsPerThread);
  const std::size_t runs = share.runs;
  std::vector<std::vector<std::invoke_result_t<Make&, std::size_t>>> made(runs);
  doRunsOnThreads(runs, share.threads, [&](std::size_t run) {
    const RunItems items = itemsOfRun(count, run, runs);
    made[run].reserve(items.end - items.begin);
    for (std::size_t item = items.begin; item < items.end; ++item) made[run].push_back(make(item));
  });
  return made;
}

}  // namespace basewerk
