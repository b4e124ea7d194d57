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

// Asks the system to gather a range's pages into huge pages at once (Linux 6.1 and later).
#ifdef MADV_COLLAPSE
constexpr int adviceCollapse = MADV_COLLAPSE;
#else
constexpr int adviceCollapse = 25;
#endif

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

// A huge page lies whole inside a mapping, so the heap's free space below its first whole huge
// page stays in ordinary pages, and what is allocated there next (a document's bytes, read
// first) is faulted in 4 KiB at a time: some 400 faults for a megabyte. Blocks kept for the
// process's life take that space up, so that the next block starts at `address`; of each only its
// header is ever written. They are smaller than the blocks the C library maps apart, so that they
// come from the heap's top.
void skipHeapUpTo(std::uintptr_t address) {
  constexpr std::size_t headerSize = 2 * sizeof(std::size_t);
  for (int piece = 0; piece < 64; ++piece) {
    const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t topStart = top - mallinfo2().keepcost;
    if (topStart + 4 * headerSize > address || address > top) return;
    // A request of n bytes takes n plus one word, rounded up to two words.
    const std::size_t size = std::min<std::size_t>(address - topStart, largestHeapBlock / 2) - headerSize / 2;
    if (std::malloc(size) == nullptr) return;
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
  skipHeapUpTo(pages->begin);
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
  // the advice, in ordinary pages, and the system places no huge page over pages already there:
  // the rest of the first huge page would still come 4 KiB at a time, a few hundred faults for
  // each helper thread. It is gathered into a huge page now. Systems older than Linux 6.1 refuse
  // the request, and the start stays in ordinary pages.
  madvise(reinterpret_cast<void*>(window), heapHugePageSize, adviceCollapse);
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
