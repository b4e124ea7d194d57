#include "basewerk/ProcessHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "basewerk/Sanitizers.h"

namespace {

using basewerk::AddressRange;
using basewerk::wholePagesWithin;

constexpr std::size_t hugePage = 2 << 20;

TEST(ProcessHeapTest, WholePagesWithinARange) {
  struct Case {
    const char* name;
    AddressRange range;
    std::optional<AddressRange> pages;
  };
  const std::uintptr_t page = hugePage;
  const Case cases[] = {
      {"aligned ends", {4 * page, 8 * page}, AddressRange{4 * page, 8 * page}},
      {"both ends inside pages", {4 * page + 1, 8 * page - 1}, AddressRange{5 * page, 7 * page}},
      {"one whole page", {page - 1, 2 * page}, AddressRange{page, 2 * page}},
      {"less than a page", {page + 1, 2 * page - 1}, std::nullopt},
      {"across a boundary without a whole page", {page + 5, 2 * page + 5}, std::nullopt},
      {"empty", {3 * page, 3 * page}, std::nullopt},
      {"reversed", {5 * page, 3 * page}, std::nullopt},
      {"at the top of the address space", {UINTPTR_MAX - 10, UINTPTR_MAX}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(wholePagesWithin(c.range, hugePage), c.pages) << c.name;
}

// The value of `field` ("VmFlags:", "AnonHugePages:") of each mapping in /proc/self/smaps that
// `selects` picks by its range and heading line, in address order.
std::vector<std::string> smapsFields(const std::function<bool(AddressRange, const std::string&)>& selects,
                                     std::string_view field) {
  std::vector<std::string> values;
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool selected = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::istringstream fields(line);
    if (fields >> std::hex >> begin >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
      selected = selects(AddressRange{begin, end}, line);
      continue;
    }
    if (selected && line.starts_with(field)) values.push_back(line.substr(field.size()));
  }
  return values;
}

std::string mappingField(std::uintptr_t address, std::string_view field) {
  const auto holds = [address](AddressRange range, const std::string&) {
    return range.begin <= address && address < range.end;
  };
  const std::vector<std::string> values = smapsFields(holds, field);
  return values.empty() ? std::string() : values.front();
}

// The flags of the mapping that holds `address` ("rd wr mr mw me ac hg").
std::string mappingFlags(std::uintptr_t address) { return mappingField(address, "VmFlags:"); }

// The bytes of the mapping that holds `address` that lie in transparent huge pages.
std::size_t anonymousHugeBytes(std::uintptr_t address) {
  const std::string kilobytes = mappingField(address, "AnonHugePages:");
  return kilobytes.empty() ? 0 : std::stoull(kilobytes) * 1024;
}

// Whether a part of the process's own heap is marked for huge pages.
bool processHeapHasHugePageAdvice() {
  return std::ranges::any_of(
      smapsFields([](AddressRange, const std::string& heading) { return heading.ends_with("[heap]"); }, "VmFlags:"),
      [](const std::string& flags) { return flags.find(" hg") != std::string::npos; });
}

// Where the system and the allocator allow it, the heap grows by the reservation at once and
// what is allocated next lies in memory marked for huge pages; elsewhere the heap is left alone.
TEST(ProcessHeapTest, ReservationMarksTheGrownHeapForHugePagesOrLeavesItAlone) {
  const std::size_t reservation = std::size_t{64} << 20;
  const auto breakBefore = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (!basewerk::reserveHeapOnHugePages(reservation)) {
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(sbrk(0)) - breakBefore, hugePage) << "a refused reservation grew the heap";
    return;
  }
  const auto breakAfter = reinterpret_cast<std::uintptr_t>(sbrk(0));
  EXPECT_GE(breakAfter - breakBefore, reservation - hugePage);
  // A block the size of a band image, taken from the top of the heap: what of it lies in the
  // grown part (all but what was free below the old end) is marked.
  const std::size_t size = std::size_t{8} << 20;
  void* volatile block = std::malloc(size);
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  EXPECT_LE(address + size, breakAfter);
  const std::uintptr_t probe = std::max(address, breakBefore) + hugePage;
  ASSERT_LT(probe, address + size);
  EXPECT_NE(mappingFlags(probe).find(" hg"), std::string::npos) << mappingFlags(probe);
  std::free(block);
}

// Whether the system gives transparent huge pages to memory marked for them.
bool systemOffersHugePages() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  const std::string mode((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return mode.find("[always]") != std::string::npos || mode.find("[madvise]") != std::string::npos;
}

// Wherever the heap ends inside a huge page when the reservation is made, the reservation holds
// where the system gives huge pages, and the next block lies in memory marked for them rather
// than in what was left of the heap's last partial huge page. A reservation is made once in a
// process: each place is tried in a fresh one, whose heap is first grown by `grown` bytes.
TEST(ProcessHeapTest, ReservationHoldsWhereverTheHeapEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool offered = !basewerk::builtWithSanitizers && systemOffersHugePages();
  constexpr int reserved = 0;
  constexpr int refused = 1;
  constexpr int nextBlockInOrdinaryPages = 2;
  for (std::size_t grown = 0; grown < hugePage; grown += hugePage / 32) {
    const auto reserveOnceGrown = [grown] {
      constexpr std::size_t step = std::size_t{16} << 10;
      for (std::size_t taken = 0; taken < grown; taken += step) {
        // Kept to the end of the process, which is near.
        void* volatile block = std::malloc(step);
        static_cast<void>(block);
      }
      if (!basewerk::reserveHeapOnHugePages(std::size_t{64} << 20)) std::_Exit(refused);
      // Larger than what the allocator keeps in its lists of freed blocks: it comes from the top.
      void* volatile next = std::malloc(std::size_t{64} << 10);
      const bool marked = mappingFlags(reinterpret_cast<std::uintptr_t>(next)).find(" hg") != std::string::npos;
      std::_Exit(marked ? reserved : nextBlockInOrdinaryPages);
    };
    EXPECT_EXIT(reserveOnceGrown(), ::testing::ExitedWithCode(offered ? reserved : refused), "")
        << "heap grown by " << grown << " bytes first";
  }
}

// Helpers that start together make their heaps side by side, in windows the system may join into
// one mapping while none of them is marked yet: each of them is marked all the same.
TEST(ProcessHeapTest, HelperThreadsStartedTogetherAreEachMarked) {
  const bool processHeapMarked =
      basewerk::reserveHeapOnHugePages(std::size_t{64} << 20) || processHeapHasHugePageAdvice();
  constexpr std::size_t helperCount = 8;
  std::latch allocated(helperCount);
  std::vector<int> marked(helperCount, -1);
  std::vector<std::string> flags(helperCount);
  std::vector<std::thread> helpers;
  for (std::size_t i = 0; i < helperCount; ++i) {
    helpers.emplace_back([&, i] {
      void* volatile first = std::malloc(64);
      // Every helper's heap exists before any of them is marked.
      allocated.arrive_and_wait();
      marked[i] = basewerk::markThreadHeapForHugePages() ? 1 : 0;
      void* volatile block = std::malloc(std::size_t{64} << 10);
      flags[i] = mappingFlags(reinterpret_cast<std::uintptr_t>(block));
      std::free(block);
      std::free(first);
    });
  }
  for (std::thread& helper : helpers) helper.join();
  for (std::size_t i = 0; i < helperCount; ++i) {
    EXPECT_EQ(marked[i], processHeapMarked ? 1 : 0) << "helper " << i;
    if (processHeapMarked) {
      EXPECT_NE(flags[i].find(" hg"), std::string::npos) << "helper " << i << ": " << flags[i];
    }
  }
}

// Once the process's heap is on huge pages, a helper thread's own heap is marked too, and what the
// thread allocates afterwards lies in memory marked for huge pages, past the heap's first huge
// page (faulted in 4 KiB at a time from the start) and in a huge page already there; the main
// thread's heap is never taken for a helper's. A process whose heap was not marked leaves its
// helpers' alone.
TEST(ProcessHeapTest, HelperThreadHeapIsMarkedForHugePagesOnceTheProcessHeapIs) {
  // A reservation marks the heap once: an earlier test's may have done it.
  const bool processHeapMarked =
      basewerk::reserveHeapOnHugePages(std::size_t{64} << 20) || processHeapHasHugePageAdvice();
  EXPECT_FALSE(basewerk::markThreadHeapForHugePages()) << "the process's heap was taken for a thread's";
  bool marked = false;
  std::string flags;
  std::uintptr_t offsetInWindow = 0;
  std::size_t inHugePages = 0;
  std::thread helper([&] {
    // The heap's start is faulted in before it is marked, as a helper's is.
    void* volatile first = std::malloc(64);
    marked = basewerk::markThreadHeapForHugePages();
    // Below the size the allocator maps apart: it comes from the thread's heap.
    void* volatile block = std::malloc(std::size_t{64} << 10);
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    flags = mappingFlags(address);
    // The heap's window is 64 MiB, aligned to its size.
    offsetInWindow = address & ((std::uintptr_t{64} << 20) - 1);
    inHugePages = anonymousHugeBytes(address);
    std::free(block);
    std::free(first);
  });
  helper.join();
  // Without huge pages on request, or under the sanitizers' allocator, nothing is marked.
  if (!processHeapMarked) {
    EXPECT_FALSE(marked);
    return;
  }
  EXPECT_TRUE(marked);
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
  EXPECT_GE(offsetInWindow, hugePage);
  EXPECT_GE(inHugePages, hugePage);
}

// Whether small blocks freed past what each thread keeps for itself (seven of each size) leave
// the heaps' count of bytes in fast bins as it was. (It counts every thread's heap, and the heap of
// a thread that ended before may hold some from before.)
bool smallBlocksSkipFastBins() {
  const std::size_t before = mallinfo2().fsmblks;
  std::vector<void*> blocks;
  for (int i = 0; i < 200; ++i) blocks.push_back(std::malloc(48));
  for (void* block : blocks) std::free(block);
  return mallinfo2().fsmblks == before;
}

TEST(ProcessHeapTest, SmallBlocksAreFreedWithoutFastBins) {
  basewerk::freeSmallBlocksAtOnce();
  EXPECT_TRUE(smallBlocksSkipFastBins());
}

// Under the application's policy, a block of some megabytes comes from the heap rather than a
// mapping of its own, freeing it gives the heap's top back to no one, and small blocks skip the
// fast bins. Checked in a process of its own, which the policy does not outlive.
TEST(ProcessHeapTest, TheApplicationsHeapKeepsWhatAnEditFrees) {
  if constexpr (basewerk::builtWithSanitizers) GTEST_SKIP() << "the sanitizers bring their own allocator";
  const auto editing = [] {
    basewerk::keepHeapForRepeatedEdits();
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* volatile block = std::malloc(std::size_t{8} << 20);
    if (block == nullptr || mallinfo2().hblkhd != mappedBefore) {
      std::fputs("mapped apart", stderr);
      std::_Exit(1);
    }
    const void* end = sbrk(0);
    std::free(block);
    if (sbrk(0) != end) {
      std::fputs("heap top given back", stderr);
      std::_Exit(1);
    }
    if (!smallBlocksSkipFastBins()) {
      std::fputs("small blocks held in fast bins", stderr);
      std::_Exit(1);
    }
    std::fputs("kept", stderr);
    std::_Exit(0);
  };
  EXPECT_EXIT(editing(), ::testing::ExitedWithCode(0), ::testing::HasSubstr("kept"));
}

// What the process keeps until it ends outlives its owner; the rest goes when its owner lets it go.
// A result is kept from `results` on, a library's working structure only at `resultsAndWork`.
TEST(ProcessHeapTest, WhatIsKeptUntilExitFollowsTheProcesssSetting) {
  using basewerk::KeptUntilExit;
  ASSERT_EQ(basewerk::keptUntilExit(), KeptUntilExit::nothing) << "a test process keeps nothing by default";
  struct Case {
    const char* name;
    KeptUntilExit kept;
    bool resultKept;
    bool workKept;
  };
  const Case cases[] = {
      {"nothing", KeptUntilExit::nothing, false, false},
      {"results", KeptUntilExit::results, true, false},
      {"results and work", KeptUntilExit::resultsAndWork, true, true},
  };
  for (const Case& c : cases) {
    basewerk::keepFromNowOnUntilExit(c.kept);
    auto result = std::make_shared<std::vector<int>>(1000, 1);
    auto work = std::make_shared<std::vector<int>>(1000, 2);
    const std::weak_ptr<std::vector<int>> resultWatched = result;
    const std::weak_ptr<std::vector<int>> workWatched = work;
    basewerk::keepUntilExit(std::move(result));
    basewerk::keepWorkUntilExit(std::move(work));
    // What is not kept is left with its owner, whole.
    if (!c.resultKept) {
      EXPECT_EQ(result.get(), resultWatched.lock().get()) << c.name;
    }
    if (!c.workKept) {
      EXPECT_EQ(work.get(), workWatched.lock().get()) << c.name;
    }
    result.reset();
    work.reset();
    EXPECT_EQ(resultWatched.expired(), !c.resultKept) << c.name;
    EXPECT_EQ(workWatched.expired(), !c.workKept) << c.name;
    if (const auto kept = workWatched.lock()) {
      EXPECT_EQ(kept->at(999), 2) << c.name;
    }
  }
  basewerk::keepFromNowOnUntilExit(KeptUntilExit::nothing);
}

// A process that keeps its results until exit ends with its status as soon as it is done, what it
// wrote through buffered streams written out and nothing torn down; a process that keeps nothing
// goes on and is handed its status back, as is every process under the sanitizers.
TEST(ProcessHeapTest, AProcessThatKeepsItsResultsEndsAtOnceWithItsOutputWritten) {
  ASSERT_EQ(basewerk::keptUntilExit(), basewerk::KeptUntilExit::nothing);
  EXPECT_EQ(basewerk::endProcessOnceDone(4), 4);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto endingAsATool = [] {
    basewerk::keepFromNowOnUntilExit(basewerk::KeptUntilExit::results);
    // Held in the buffer until something flushes it, as a pipe's output is.
    static char buffer[256];
    std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
    std::atexit([] { std::fputs(" torn down", stderr); });
    std::fputs("written", stderr);
    std::exit(basewerk::endProcessOnceDone(3));
  };
  if constexpr (basewerk::builtWithSanitizers) {
    EXPECT_EXIT(endingAsATool(), ::testing::ExitedWithCode(3), ::testing::HasSubstr("written torn down"));
  } else {
    EXPECT_EXIT(endingAsATool(), ::testing::ExitedWithCode(3),
                ::testing::AllOf(::testing::HasSubstr("written"), ::testing::Not(::testing::HasSubstr("torn down"))));
  }
}

}  // namespace
