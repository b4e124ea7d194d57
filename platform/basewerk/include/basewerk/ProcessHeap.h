#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace basewerk {

// The addresses from `begin` up to, not including, `end`.
struct AddressRange {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;

  bool operator==(const AddressRange&) const = default;
};

// The whole pages of `pageSize` bytes (a power of two) that lie inside `range`; none when it
// holds no whole page.
std::optional<AddressRange> wholePagesWithin(AddressRange range, std::size_t pageSize);

// For a short-lived process that builds one large structure and exits (an export, a thumbnail):
// grows the heap at once by `reservation` bytes of address space and asks the system to back
// that part with transparent huge pages. Building a large document's scene touches a few hundred
// megabytes once; faulting them in 4 KiB at a time cost a quarter of an export. Only address space
// is reserved up front: memory is taken as it is touched, a huge page at a time, and what the
// process needs past the reservation comes in ordinary pages. Nothing happens where the system
// gives no huge pages, under another allocator than the C library's (the sanitizers'), or when
// the heap cannot grow. Returns whether a range was marked.
bool reserveHeapOnHugePages(std::size_t reservation);

// For the helper threads of the same processes: the C library gives each helper thread a heap of
// its own (an arena in a window of address space it reserves), whose memory is faulted in 4 KiB at
// a time, at a cost that made work shared among threads slower than one thread doing all of it.
// This asks for huge pages there too. Call it on the helper thread before it allocates much; it
// covers the thread's first heap window (64 MiB). Nothing happens in a process whose own heap
// reserveHeapOnHugePages did not mark (a long-running application keeps its ordinary pages), on
// the process's own heap, or under another allocator than the C library's. Returns whether a
// heap was marked.
bool markThreadHeapForHugePages();

// For the same processes: small blocks go back to the heap's free lists as they are freed,
// instead of being kept apart for reuse (the C library's fast bins) and merged in a pass over
// all of them each time a large block is asked for, which cost a tenth of an export that builds
// and frees millions of small ones. Nothing happens under another allocator than the C library's.
void freeSmallBlocksAtOnce();

}  // namespace basewerk
