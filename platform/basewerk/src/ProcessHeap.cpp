#include "basewerk/ProcessHeap.h"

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
  // A block larger than the free space at the top makes the heap grow now, by the reservation.
  // Held in a volatile object: a block allocated and freed unseen may be left out altogether.
  void* volatile block = std::malloc(mallinfo2().keepcost + 1);
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(block);
  if (after <= before) return false;
  const std::optional<AddressRange> pages = wholePagesWithin({before, after}, hugePage);
  if (!pages || madvise(reinterpret_cast<void*>(pages->begin), pages->end - pages->begin, MADV_HUGEPAGE) != 0)
    return false;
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
