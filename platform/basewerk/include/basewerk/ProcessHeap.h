#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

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
// process needs past the reservation comes in ordinary pages. What was left free of the heap's
// last partial huge page, which cannot become one, is passed over (its address space is kept,
// untouched). Nothing happens where the system gives no huge pages, under another allocator
// than the C library's (the sanitizers'), or when the heap cannot grow. Returns whether a range
// was marked.
bool reserveHeapOnHugePages(std::size_t reservation);

// For the helper threads of the same processes: the C library gives each helper thread a heap of
// its own (an arena in a window of address space it reserves), whose memory is faulted in 4 KiB at
// a time, at a cost that made work shared among threads slower than one thread doing all of it.
// This asks for huge pages there too. Call it on the helper thread before it allocates much; it
// covers the thread's first heap window (64 MiB), whose first huge page, already faulted in part,
// is passed over, and faults the next one in at once. Nothing happens in a process whose own heap
// reserveHeapOnHugePages did not mark (a long-running application keeps its ordinary pages), on
// the process's own heap, or under another allocator than the C library's. Returns whether a
// heap was marked.
bool markThreadHeapForHugePages();

// For the same processes: small blocks go back to the heap's free lists as they are freed,
// instead of being kept apart for reuse (the C library's fast bins) and merged in a pass over
// all of them each time a large block is asked for, which cost a tenth of an export that builds
// and frees millions of small ones. Nothing happens under another allocator than the C library's.
void freeSmallBlocksAtOnce();

// For the application, where one edit of a large document drops the drawing of thousands of
// objects and builds it again (a palette applied to 40,000 elements rebuilds 8,000 of them: some
// hundred thousand blocks freed and as many asked for): small blocks are freed at once, as
// freeSmallBlocksAtOnce does (merging the fast bins read memory scattered over the whole heap,
// the largest single source of the cache misses that made such an edit take longer per object
// the larger the document), and what is freed at the heap's top, up to 128 MiB, stays with the
// process instead of going back to the system and being faulted in again, 4 KiB at a time, by
// the next edit. Blocks of up to 32 MiB come from the heap too, where the C library maps each one
// larger than 128 KiB apart until the first is freed. The memory a large edit used stays the
// process's until it ends, as most allocators keep it. Nothing happens under another allocator
// than the C library's.
void keepHeapForRepeatedEdits();

// What a process that makes one thing and ends (an export, a thumbnail) leaves to its end to free:
// a large document, its record tree or its drawing is millions of small blocks, and freeing them
// one by one took a fifth of a large export's time, when the end of the process gives all the
// memory back at once.
enum class KeptUntilExit : std::uint8_t {
  // Every owner frees what it owns, as usual: the application and the tests.
  nothing,
  // What the tool's own code hands to keepUntilExit: its document and its drawing.
  results,
  // That, and the working structures a library hands to keepWorkUntilExit once it is done with
  // them (a document's record tree, an export's canvas content). They stay alive, so the
  // process's peak memory grows by them: for a tool whose peak memory matters less than its time.
  resultsAndWork,
};

// Set by the tool once, before any helper thread starts (and by tests, which set it back).
void keepFromNowOnUntilExit(KeptUntilExit kept);
KeptUntilExit keptUntilExit();

namespace detail {
void keepUntilExit(std::shared_ptr<const void> object);

// Keeps `value` until the process ends when the process keeps `kind` (the settings are in
// increasing order: each keeps what the one before does and more); else leaves it alone.
template <class T>
void keepUntilExitWhenKept(KeptUntilExit kind, T&& value) {
  static_assert(std::is_rvalue_reference_v<T&&>, "what is kept until exit is given up by its owner");
  if (keptUntilExit() >= kind) keepUntilExit(std::make_shared<const std::decay_t<T>>(std::move(value)));
}
}  // namespace detail

// Unless the process keeps nothing, takes `value` and keeps it, never destroyed, until the process
// ends. Kept objects stay reachable, so a leak checker does not count them. Otherwise it leaves
// `value` alone, to be destroyed by its owner as usual. Only what holds nothing but memory belongs
// here: no file, lock or window waits for its destructor.
template <class T>
void keepUntilExit(T&& value) {
  detail::keepUntilExitWhenKept(KeptUntilExit::results, std::forward<T>(value));
}

// For a process that keeps anything until exit, once its work is done and its output written:
// flushes the standard streams and ends the process at once with `status`. Nothing more is
// destroyed (no static object, no object of main's, such as the Qt application): the system takes
// back the memory and closes the files in one go, where a tool's teardown took a few milliseconds
// of a run of a tenth of a second. Returns `status` instead, for main to return, in a process that
// keeps nothing (the application, the tests) and under the sanitizers, whose checks run at the
// usual end. Call it only where no thread is still writing a file.
int endProcessOnceDone(int status);

// The same for a working structure its owner is done with: kept only when the process keeps
// results and work.
template <class T>
void keepWorkUntilExit(T&& value) {
  detail::keepUntilExitWhenKept(KeptUntilExit::resultsAndWork, std::forward<T>(value));
}

}  // namespace basewerk
