#pragma once

#include <atomic>
#include <memory>

namespace plexa_model {

// Nodes of the persistent collections are shared between copies and changed in place only while
// one holder is left. The test reads the count with relaxed ordering; the acquire fence pairs it
// with the release of the last other holder's reference, which may have been dropped on another
// thread (a background save letting go of its snapshot), so that thread's reads of the node happen
// before our writes. (Chosen over handing such threads deep copies: a snapshot must stay cheap.)
template <class T>
bool isSoleHolder(const std::shared_ptr<T>& pointer) {
  if (pointer.use_count() != 1) return false;
  std::atomic_thread_fence(std::memory_order_acquire);
  return true;
}

}  // namespace plexa_model
