#include "basewerk/Runs.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every run is done once, the first on the calling thread; none is done for a count of 0.
TEST(RunsTest, EveryRunIsDoneOnceTheFirstOnTheCallingThread) {
  for (std::size_t count : {0u, 1u, 2u, 7u}) {
    std::vector<std::atomic<int>> done(count);
    std::vector<std::thread::id> threads(count);
    basewerk::doRunsAtOnce(count, [&](std::size_t run) {
      ++done[run];
      threads[run] = std::this_thread::get_id();
    });
    for (std::size_t run = 0; run < count; ++run) EXPECT_EQ(done[run].load(), 1) << count << " runs, run " << run;
    if (count > 0) {
      EXPECT_EQ(threads[0], std::this_thread::get_id()) << count;
    }
  }
}

// Runs that throw leave the others to finish; the lowest-numbered one's exception comes back.
TEST(RunsTest, TheLowestFailingRunsExceptionComesBackOnceAllAreDone) {
  std::vector<std::atomic<int>> done(6);
  try {
    basewerk::doRunsAtOnce(6, [&](std::size_t run) {
      if (run == 4 || run == 2) throw std::runtime_error("run " + std::to_string(run));
      ++done[run];
    });
    ADD_FAILURE() << "no exception came back";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "run 2");
  }
  for (std::size_t run : {0u, 1u, 3u, 5u}) EXPECT_EQ(done[run].load(), 1) << run;
}

// Runs share the items out in order, without gap or overlap, none more than one larger than another.
TEST(RunsTest, RunsShareTheItemsOutInOrder) {
  struct Case {
    std::size_t items, runs;
  };
  for (const Case& c : {Case{0, 1}, Case{10, 1}, Case{10, 3}, Case{3, 8}, Case{1'000'003, 8}}) {
    std::size_t next = 0;
    std::size_t smallest = c.items;
    std::size_t largest = 0;
    for (std::size_t run = 0; run < c.runs; ++run) {
      const basewerk::RunItems items = basewerk::itemsOfRun(c.items, run, c.runs);
      EXPECT_EQ(items.begin, next) << c.items << " items, run " << run << " of " << c.runs;
      ASSERT_LE(items.begin, items.end);
      smallest = std::min(smallest, items.end - items.begin);
      largest = std::max(largest, items.end - items.begin);
      next = items.end;
    }
    EXPECT_EQ(next, c.items) << c.items << " items in " << c.runs << " runs";
    EXPECT_LE(largest - smallest, 1u) << c.items << " items in " << c.runs << " runs";
  }
}

// A run per processor at most, and at most 8; one until there are twice the items a run is worth.
TEST(RunsTest, RunCountsFollowTheItemsUpToTheProcessors) {
  const std::size_t most = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  struct Case {
    std::size_t items, perRun, runs;
  };
  for (const Case& c : {Case{0, 512, 1}, Case{1023, 512, 1}, Case{1024, 512, std::min<std::size_t>(2, most)},
                        Case{3 * 512 + 511, 512, std::min<std::size_t>(3, most)}, Case{1'000'000, 512, most},
                        Case{5, 0, std::min<std::size_t>(5, most)}})
    EXPECT_EQ(basewerk::runCountFor(c.items, c.perRun), c.runs) << c.items << " items, " << c.perRun << " a run";
}

// What makeInRuns makes comes back in the items' order, whatever the run count; of several
// items that throw, the first in order is the one whose exception comes back.
TEST(RunsTest, MadeInRunsInTheItemsOrderAndTheFirstFailureInOrderComesBack) {
  for (std::size_t count : {0u, 5u, 100u, 5000u}) {
    const auto made = basewerk::makeInRuns(count, 16, [](std::size_t item) { return 3 * item; });
    EXPECT_EQ(made.size(), basewerk::runShareFor(count, 16).runs) << count;
    std::vector<std::size_t> joined;
    for (const std::vector<std::size_t>& run : made) joined.insert(joined.end(), run.begin(), run.end());
    ASSERT_EQ(joined.size(), count);
    for (std::size_t item = 0; item < count; ++item) EXPECT_EQ(joined[item], 3 * item) << count;
  }
  try {
    basewerk::makeInRuns(5000, 16, [](std::size_t item) {
      if (item == 4900 || item == 30 || item == 2500) throw std::runtime_error(std::to_string(item));
      return item;
    });
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "30");
  }
}

// A number for the calling thread, new for each thread: thread identifiers may be taken again
// by a thread started after another ended.
int threadSerial() {
  static std::atomic<int> threads{0};
  thread_local const int serial = threads++;
  return serial;
}

// Helper threads are kept between calls: a call that follows another gets the same helpers
// rather than new threads, and each is still a thread of its own for its run. A run that shares
// out work of its own (its helpers busy with the outer call) finishes too, every inner run done
// once.
TEST(RunsTest, LaterCallsReuseTheHelpersAndRunsMayShareOutWorkOfTheirOwn) {
  constexpr std::size_t count = 4;
  const auto helpersOfACall = [&] {
    std::vector<int> threads(count);
    basewerk::doRunsAtOnce(count, [&](std::size_t run) { threads[run] = threadSerial(); });
    EXPECT_EQ(threads[0], threadSerial());
    std::vector<int> helpers(threads.begin() + 1, threads.end());
    std::ranges::sort(helpers);
    EXPECT_EQ(std::unique(helpers.begin(), helpers.end()), helpers.end()) << "two runs on one helper";
    return helpers;
  };
  const std::vector<int> first = helpersOfACall();
  for (int call = 0; call < 20; ++call) EXPECT_EQ(helpersOfACall(), first) << "other threads at call " << call;

  std::vector<std::atomic<int>> done(count * count);
  basewerk::doRunsAtOnce(count, [&](std::size_t outer) {
    basewerk::doRunsOnThreads(count, count, [&](std::size_t inner) { ++done[outer * count + inner]; });
  });
  for (std::size_t run = 0; run < done.size(); ++run) EXPECT_EQ(done[run].load(), 1) << run;
}

// On fewer threads than runs, every run is still done once, on no more threads than asked, run 0
// on the calling thread; the lowest failing run's exception comes back once all are done.
TEST(RunsTest, RunsSharedOnFewerThreadsAreEachDoneOnce) {
  struct Case {
    std::size_t runs, threads;
  };
  for (const Case& c : {Case{1, 1}, Case{9, 1}, Case{32, 4}, Case{3, 8}, Case{5, 0}}) {
    std::vector<std::atomic<int>> done(c.runs);
    std::vector<std::thread::id> threads(c.runs);
    basewerk::doRunsOnThreads(c.runs, c.threads, [&](std::size_t run) {
      ++done[run];
      threads[run] = std::this_thread::get_id();
    });
    for (std::size_t run = 0; run < c.runs; ++run)
      EXPECT_EQ(done[run].load(), 1) << c.runs << " runs on " << c.threads << ", run " << run;
    EXPECT_EQ(threads[0], std::this_thread::get_id()) << c.runs << " runs on " << c.threads;
    std::vector<std::thread::id> distinct = threads;
    std::ranges::sort(distinct);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_LE(distinct.size(), std::max<std::size_t>(c.threads, 1)) << c.runs << " runs on " << c.threads;
  }
  std::vector<std::atomic<int>> done(40);
  try {
    basewerk::doRunsOnThreads(40, 3, [&](std::size_t run) {
      if (run == 31 || run == 17) throw std::runtime_error(std::to_string(run));
      ++done[run];
    });
    ADD_FAILURE() << "no exception came back";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "17");
  }
  for (std::size_t run = 0; run < done.size(); ++run)
    EXPECT_EQ(done[run].load(), run == 17 || run == 31 ? 0 : 1) << run;
}

// Work is cut into a few runs a thread once it is worth several threads, one run otherwise.
TEST(RunsTest, ARunShareGivesEachThreadSeveralRuns) {
  for (std::size_t items : {0u, 100u, 1023u, 1024u, 100'000u}) {
    const basewerk::RunShare share = basewerk::runShareFor(items, 512);
    EXPECT_EQ(share.threads, basewerk::runCountFor(items, 512)) << items;
    if (share.threads == 1) {
      EXPECT_EQ(share.runs, 1u) << items;
    } else {
      EXPECT_GT(share.runs, share.threads) << items;
    }
  }
}

}  // namespace
