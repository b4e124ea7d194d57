#pragma once

// Counts every heap allocation of the process, so a benchmark can read the difference around
// its measured calls and report allocations per object. A benchmark that includes this header
// compiles support/CountingAllocator.cpp too: it replaces the global operator new and delete.

#include <cstdint>

namespace plexa_bench {

// How many heap allocations the process has made so far.
std::int64_t heapAllocationCount();

}  // namespace plexa_bench
