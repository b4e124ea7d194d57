#include "support/CountingAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> countedHeapAllocations{0};

}  // namespace

namespace plexa_bench {

std::int64_t heapAllocationCount() { return countedHeapAllocations.load(std::memory_order_relaxed); }

}  // namespace plexa_bench

// In a source of their own, so that no caller sees new and delete inlined into malloc and free.
void* operator new(std::size_t size) {
  countedHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
