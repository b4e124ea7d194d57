#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "plexa_model/collections/SharedNodes.h"

namespace plexa_model {

// A new change stamp for CopyOnWrite: one counter for the whole process, never 0.
std::uint64_t nextCopyOnWriteChangeStamp();

// A value whose storage copies share until one of them is changed. A change first makes the
// changed copy's storage its own, so a copy read on another thread never sees it. Never empty:
// moving copies the pointer rather than leaving an empty one behind.
//
// Each value carries a change stamp, unique in the process: a new value and every mutate()
// take a fresh one, copies keep it. Bookkeeping derived from the value (the diagram's type usage
// counts) records the stamp it was made for, and so notices a change made behind its back.
template <class T>
class CopyOnWrite {
 public:
  CopyOnWrite() : storage_(std::make_shared<T>()) {}
  explicit CopyOnWrite(T value) : storage_(std::make_shared<T>(std::move(value))) {}
  CopyOnWrite(const CopyOnWrite&) = default;
  CopyOnWrite& operator=(const CopyOnWrite&) = default;

  const T& operator*() const { return *storage_; }
  const T* operator->() const { return storage_.get(); }

  // The storage for a change, copied first when another copy still shares it. References read
  // before stay valid only while the storage was not shared. The object maps copy in constant time:
  // their own nodes are shared in turn (collections/).
  T& mutate() {
    if (!isSoleHolder(storage_)) storage_ = std::make_shared<T>(*storage_);
    stamp_ = nextCopyOnWriteChangeStamp();
    return *storage_;
  }

  bool sharesStorageWith(const CopyOnWrite& other) const { return storage_ == other.storage_; }

  // Equal stamps: the same value, unchanged since. Never 0.
  std::uint64_t changeStamp() const { return stamp_; }

 private:
  std::shared_ptr<T> storage_;
  std::uint64_t stamp_ = nextCopyOnWriteChangeStamp();
};

}  // namespace plexa_model
