#include "basewerk/ProcessHeap.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif
#include <unistd.h>

#include "basewerk/Sanitizers.h"

namespace basewerk {

namespace {

constexpr bool allocatorIsTheCLibrarys = !builtWithSanitizers;

// The application's heap: what it keeps freed at its top, the largest block it hands out itself,
// and what it grows by, past what is asked for, each time it grows.
constexpr std::size_t keptFreeHeapTop = std::size_t{128} << 20;
constexpr std::size_t largestBlockFromTheHeap = std::size_t{32} << 20;
constexpr std::size_t heapGrowthRoom = std::size_t{16} << 20;

std::string fileText(const char* path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The size of a transparent huge page, or 0 when the system gives none on request.
std::size_t transparentHugePageSize() {
  const std::string mode = fileText("/sys/kernel/mm/transparent_hugepage/enabled");
  if (mode.find("[always]") == std::string::npos && mode.find("[madvise]") == std::string::npos) return 0;
  const std::size_t size = std::strtoull(fileText("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size").c_str(), nullptr, 10);
  return size != 0 && (size & (size - 1)) == 0 ? size : 0;
}

std::atomic<KeptUntilExit> keptFromNowOn{KeptUntilExit::nothing};

// Set once reserveHeapOnHugePages has marked the process's heap: its helper threads may follow.
std::atomic<bool> heapOnHugePages{false};
// The size of the huge pages the system gave then.
std::atomic<std::size_t> heapHugePageSize{0};

#if defined(__GLIBC__)
// The window of address space the C library reserves for each heap of a helper thread, aligned
// to its size: twice the largest block it ever maps by itself (32 MiB on 64-bit systems).
constexpr std::uintptr_t threadHeapWindow = std::uintptr_t{64} << 20;

// The mapping of this process that holds `address`, and whether it is the process's own heap.
struct Mapping {
  AddressRange range;
  bool isProcessHeap = false;
};

std::optional<Mapping> mappingHolding(std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    char* rest = nullptr;
    const std::uintptr_t begin = std::strtoull(line.c_str(), &rest, 16);
    if (rest == nullptr || *rest != '-') continue;
    const std::uintptr_t end = std::strtoull(rest + 1, nullptr, 16);
    if (address < begin || address >= end) continue;
    return Mapping{{begin, end}, line.ends_with("[heap]")};
  }
  return std::nullopt;
}
#endif

#if defined(__GLIBC__)
// Blocks smaller than this come from the heap; larger ones the C library maps apart (its fixed
// threshold once the top pad is set, 128 KiB, less a margin).
constexpr std::size_t largestHeapBlock = std::size_t{120} << 10;

// Makes the heap grow now by its top pad: a block larger than the free space at its top grows
// it, and is freed at once. That block must come from the heap, so the free space is first
// taken down below the size of blocks mapped apart, by blocks freed with it. The blocks are held
// in volatile objects: a block allocated and freed unseen may be left out altogether.
void growHeapByItsTopPad() {
  constexpr int mostBlocks = 64;
  void* volatile blocks[mostBlocks] = {};
  int count = 0;
  while (count < mostBlocks) {
    const std::size_t top = mallinfo2().keepcost;
    if (top < largestHeapBlock) {
      blocks[count++] = std::malloc(top + 1);
      break;
    }
    blocks[count++] = std::malloc(largestHeapBlock / 2);
  }
  for (int i = count; i > 0; --i) std::free(blocks[i - 1]);
}

// A block of the heap starts with a header of two words, which its size counts.
constexpr std::size_t heapBlockHeader = 2 * sizeof(std::size_t);
constexpr std::size_t leastHeapBlock = 2 * heapBlockHeader;

// Where the block given at `block` for a request of `bytes` ends: a request takes one word more
// than it asks for, rounded up to a multiple of the header's size.
std::uintptr_t endOfHeapBlock(void* block, std::size_t bytes) {
  const std::size_t size =
      std::max((bytes + heapBlockHeader / 2 + heapBlockHeader - 1) & ~(heapBlockHeader - 1), leastHeapBlock);
  return reinterpret_cast<std::uintptr_t>(block) - heapBlockHeader + size;
}

// A huge page lies whole inside a mapping, and none is placed where ordinary pages are already,
// so the free space of a heap below its first whole huge page that is not faulted in yet stays in
// ordinary pages, and what is allocated there next is faulted in 4 KiB at a time: some 400 faults
// for a megabyte. Blocks kept for the process's life take that space up, from `next` (where the
// next block from the heap's top starts) to `address`; of each only its header is ever written.
// They are smaller than the blocks the C library maps apart, so that they come from the heap's
// top, and each is placed from where the one before ended.
void skipHeapUpTo(std::uintptr_t next, std::uintptr_t address) {
  for (int piece = 0; piece < 64 && next < address && address - next >= leastHeapBlock; ++piece) {
    const std::size_t request = std::min<std::size_t>(address - next, largestHeapBlock) - heapBlockHeader / 2;
    // Held in a volatile object: a block never used may be left out altogether.
    void* volatile block = std::malloc(request);
    if (block == nullptr) return;
    next = endOfHeapBlock(block, request);
  }
}
#endif

}  // namespace

std::optional<AddressRange> wholePagesWithin(AddressRange range, std::size_t pageSize) {
  const std::uintptr_t mask = pageSize - 1;
  if (range.begin > UINTPTR_MAX - mask) return std::nullopt;
  const AddressRange pages{(range.begin + mask) & ~mask, range.end & ~mask};
  if (pages.begin >= pages.end) return std::nullopt;
  return pages;
}

bool reserveHeapOnHugePages(std::size_t reservation) {
#if defined(__GLIBC__)
  if constexpr (!allocatorIsTheCLibrarys) return false;
  const std::size_t hugePage = transparentHugePageSize();
  if (hugePage == 0 || reservation < hugePage) return false;
  // Every later growth of the heap takes the reservation again, and freeing keeps it.
  if (reservation > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      mallopt(M_TOP_PAD, static_cast<int>(reservation)) != 1)
    return false;
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  growHeapByItsTopPad();
  // Read once the heap has grown and given back what lay past the reservation at the top (up to
  // a few dozen KiB): advice that reaches past the heap's end is refused whole.
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (after <= before) return false;
  const std::optional<AddressRange> pages = wholePagesWithin({before, after}, hugePage);
  if (!pages || madvise(reinterpret_cast<void*>(pages->begin), pages->end - pages->begin, MADV_HUGEPAGE) != 0)
    return false;
  skipHeapUpTo(after - mallinfo2().keepcost, pages->begin);
  heapHugePageSize = hugePage;
  heapOnHugePages = true;
  return true;
#else
  (void)reservation;
  return false;
#endif
}

bool markThreadHeapForHugePages() {
#if defined(__GLIBC__)
  if constexpr (!allocatorIsTheCLibrarys) return false;
  if (!heapOnHugePages) return false;
  // A small block lies in the calling thread's heap, whose window starts with its header.
  void* volatile block = std::malloc(1);
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  std::free(block);
  if (address == 0) return false;
  const std::uintptr_t window = address & ~(threadHeapWindow - 1);
  const std::optional<Mapping> mapping = mappingHolding(address);
  // The process's heap (the main thread's, or a helper's that shares it) is left to
  // reserveHeapOnHugePages, and so is a block whose mapping does not reach back to the window's
  // start: it lies in no thread heap. The mapping may start before the window: the heaps of
  // helpers that started together lie side by side, and the system joins windows of the same
  // kind into one mapping until one of them is marked.
  if (!mapping || mapping->isProcessHeap || mapping->range.begin > window) return false;
  if (madvise(reinterpret_cast<void*>(window), threadHeapWindow, MADV_HUGEPAGE) != 0) return false;
  // The heap's start (its header, and what the thread allocated so far) was faulted in before
  // the advice, in ordinary pages, and the system places no huge page over them: the rest of the
  // first huge page would come 4 KiB at a time, a few hundred faults for each helper. It is passed
  // over instead, and the next huge page is faulted in now, whole, before the helper's first work.
  // (Gathering the first huge page into one on request holds the process's map of its memory
  // while the system clears the page, and every thread that maps memory meanwhile waits: seven
  // helpers starting together took a quarter of a small export's time, one after another.) A
  // least block shows where the heap's top starts; it and the blocks are kept until exit.
  void* volatile least = std::malloc(1);
  if (least == nullptr) return true;
  skipHeapUpTo(endOfHeapBlock(least, 1), window + heapHugePageSize);
  auto* const first = static_cast<volatile char*>(std::malloc(1));
  if (first != nullptr) *first = 0;
  return true;
#else
  return false;
#endif
}

void freeSmallBlocksAtOnce() {
#if defined(__GLIBC__)
  if constexpr (allocatorIsTheCLibrarys) mallopt(M_MXFAST, 0);
#endif
}

void keepHeapForRepeatedEdits() {
#if defined(__GLIBC__)
  if constexpr (!allocatorIsTheCLibrarys) return;
  freeSmallBlocksAtOnce();
  // Setting either threshold stops the C library from moving both as blocks are freed.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(largestBlockFromTheHeap));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(keptFreeHeapTop));
  // The heap grows by some room each time, so that it is not grown a little at every edit.
  mallopt(M_TOP_PAD, static_cast<int>(heapGrowthRoom));
#endif
}

void keepFromNowOnUntilExit(KeptUntilExit kept) { keptFromNowOn = kept; }

int endProcessOnceDone(int status) {
  if constexpr (builtWithSanitizers) return status;
  if (keptFromNowOn == KeptUntilExit::nothing) return status;
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
  _exit(status);
}

KeptUntilExit keptUntilExit() { return keptFromNowOn; }

void detail::keepUntilExit(std::shared_ptr<const void> object) {
  // Never destroyed: the process's end is what frees it.
  static auto* const kept = new std::vector<std::shared_ptr<const void>>;
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  kept->push_back(std::move(object));
}

}  // namespace basewerk
