#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace reactive::detail {

// The observers of one source, called in the order they were added. Observers may add or remove
// observers (themselves included) while being called: a removed callback is skipped from then on
// but destroyed only once no call is running, and one added during a call is first called by the
// next one. Removal is lazy and compaction amortised, so adding and removing n observers is linear.
//
// The owner must stay alive for the duration of every call into the list: destroying a callback
// may release the last reference to it.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint64_t;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  Id add(Callback callback) {
    const Id id = nextId_++;
    entries_.push_back(Entry{id, std::make_unique<Callback>(std::move(callback))});
    return id;
  }

  void remove(Id id) {
    auto entry = std::lower_bound(entries_.begin(), entries_.end(), id,
                                  [](const Entry& e, Id key) { return e.id < key; });
    if (entry == entries_.end() || entry->id != id || !entry->callback) return;
    std::unique_ptr<Callback> doomed = std::move(entry->callback);
    ++removedCount_;
    if (depth_ > 0) {
      released_.push_back(std::move(doomed));
      return;
    }
    compactIfSparse();
    // `doomed` goes last, with the list consistent again: its destructor may call back in.
  }

  void clear() {
    std::vector<std::unique_ptr<Callback>> doomed;
    for (Entry& entry : entries_)
      if (entry.callback) doomed.push_back(std::move(entry.callback));
    removedCount_ = entries_.size();
    if (depth_ > 0) {
      for (auto& callback : doomed) released_.push_back(std::move(callback));
      return;
    }
    entries_.clear();
    removedCount_ = 0;
  }

  // Calls every callback that was present when the call began and has not been removed since.
  template <class... A>
  void forEach(const A&... args) {
    CallScope scope(*this);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // The callback's address is stable, and a removal during the call only parks it.
      if (Callback* callback = entries_[i].callback.get()) (*callback)(args...);
    }
  }

  template <class... A>
  void callOne(Id id, const A&... args) {
    CallScope scope(*this);
    auto entry = std::lower_bound(entries_.begin(), entries_.end(), id,
                                  [](const Entry& e, Id key) { return e.id < key; });
    if (entry != entries_.end() && entry->id == id && entry->callback) (*entry->callback)(args...);
  }

  bool isCalling() const { return depth_ > 0; }
  std::size_t size() const { return entries_.size() - removedCount_; }

 private:
  struct Entry {
    Id id;
    std::unique_ptr<Callback> callback;  // null once removed
  };

  class CallScope {
   public:
    explicit CallScope(CallbackList& list) : list_(list) { ++list_.depth_; }
    ~CallScope() {
      if (--list_.depth_ == 0) list_.settle();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    CallbackList& list_;
  };

  void settle() {
    std::vector<std::unique_ptr<Callback>> doomed;
    doomed.swap(released_);
    compactIfSparse();
  }

  void compactIfSparse() {
    if (removedCount_ == 0 || removedCount_ * 2 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.callback; });
    removedCount_ = 0;
  }

  std::vector<Entry> entries_;  // ascending ids
  std::vector<std::unique_ptr<Callback>> released_;
  Id nextId_ = 0;
  std::size_t removedCount_ = 0;
  int depth_ = 0;
};

}  // namespace reactive::detail
