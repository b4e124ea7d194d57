#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

#include "toolwerk/FatalError.h"

namespace vellox_qt {

// A map of at most `capacity` entries that drops the least recently used one when a new entry
// would pass it. Reads and writes both count as uses. Not thread-safe.
template <class Key, class Value, class Hash = std::hash<Key>, class KeyEqual = std::equal_to<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity) {
    toolwerk::precondition(capacity > 0, "An LRU cache holds at least one entry.");
  }

  // With a transparent hash and equality, `key` may be any type they compare with keys.
  template <class Lookup = Key>
  std::optional<Value> get(const Lookup& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->second;
  }

  void put(const Key& key, Value value) {
    auto found = index_.find(key);
    if (found != index_.end()) {
      found->second->second = std::move(value);
      entries_.splice(entries_.begin(), entries_, found->second);
      return;
    }
    if (entries_.size() == capacity_) {
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
    entries_.emplace_front(key, std::move(value));
    index_.emplace(key, entries_.begin());
  }

  bool contains(const Key& key) const { return index_.contains(key); }
  std::size_t size() const { return entries_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  // Most recently used first.
  std::list<std::pair<Key, Value>> entries_;
  std::unordered_map<Key, typename std::list<std::pair<Key, Value>>::iterator, Hash, KeyEqual> index_;
};

}  // namespace vellox_qt
