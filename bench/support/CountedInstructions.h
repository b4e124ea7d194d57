#pragma once

// Marks a benchmark's measured calls for callgrind: under
// `valgrind --tool=callgrind --collect-atstart=no`, only the instructions executed between
// startCountingInstructions() and stopCountingInstructions() are counted, so the count divided by
// the iterations is the cost of one measured call without the setup around it. Outside callgrind
// (or where its header is missing) both do nothing.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PLEXA_BENCH_TOGGLE_COUNTING() CALLGRIND_TOGGLE_COLLECT
#else
#define PLEXA_BENCH_TOGGLE_COUNTING() ((void)0)
#endif

namespace plexa_bench {

inline void startCountingInstructions() { PLEXA_BENCH_TOGGLE_COUNTING(); }
inline void stopCountingInstructions() { PLEXA_BENCH_TOGGLE_COUNTING(); }

}  // namespace plexa_bench
