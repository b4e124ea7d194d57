#include "plexa_model/diagram/CopyOnWrite.h"

#include <atomic>

namespace plexa_model {

std::uint64_t nextCopyOnWriteChangeStamp() {
  // Only uniqueness matters: no other memory is ordered by the stamps.
  static std::atomic<std::uint64_t> lastStamp{0};
  return lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace plexa_model
