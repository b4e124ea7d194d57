#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "plexa_model/collections/PersistentOrderedMap.h"
#include "plexa_model/diagram/CopyOnWrite.h"

namespace plexa_model {

// A hashed map that also keeps its keys in insertion order: the position of a key and the key at
// a position are found directly. Erasing one key shifts the later entries, so many keys are
// removed with `eraseKeysKeepingOrder` in one pass.
template <class Key, class Value>
using InsertionOrderedMap = tsl::ordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                             std::allocator<std::pair<Key, Value>>, std::vector<std::pair<Key, Value>>>;

// Removes the entries whose keys `shouldErase` accepts, keeping the order of the others; linear in
// the size of the map. Returns the number of removed entries.
template <class Key, class Value, class Predicate>
std::size_t eraseEntriesKeepingOrder(InsertionOrderedMap<Key, Value>& map, Predicate shouldErase) {
  std::size_t erasedCount = 0;
  for (const auto& entry : map)
    if (shouldErase(entry.first)) ++erasedCount;
  if (erasedCount == 0) return 0;
  if (erasedCount == 1) {
    for (auto entry = map.begin(); entry != map.end(); ++entry)
      if (shouldErase(entry->first)) {
        map.erase(entry);
        return 1;
      }
  }
  InsertionOrderedMap<Key, Value> kept;
  kept.reserve(map.size() - erasedCount);
  for (auto entry = map.begin(); entry != map.end(); ++entry)
    if (!shouldErase(entry->first)) kept.insert({entry->first, std::move(entry.value())});
  map = std::move(kept);
  return erasedCount;
}

// Removes the entries of every key in `keys` (keys not stored are ignored), keeping the order of
// the others.
template <class Key, class Value, class KeySet>
std::size_t eraseKeysKeepingOrder(InsertionOrderedMap<Key, Value>& map, const KeySet& keys) {
  return eraseEntriesKeepingOrder(map, [&](const Key& key) { return keys.contains(key); });
}

// The same for the object maps, where each removal takes O(log n).
template <class Key, class Value, class KeySet>
std::size_t eraseKeysKeepingOrder(PersistentOrderedMap<Key, Value>& map, const KeySet& keys) {
  std::size_t erasedCount = 0;
  for (const Key& key : keys) erasedCount += map.erase(key);
  return erasedCount;
}

enum class MapSnapshotPart { keys, values };

// The keys or the values of a map as they were when the snapshot was taken: it shares the map's
// storage, so taking it copies nothing, and a later change of the map copies the storage away
// from it. Bidirectional over an insertion-ordered map, forward over a hash map.
template <class Map, MapSnapshotPart Part>
class MapSnapshot {
 public:
  using value_type = std::conditional_t<Part == MapSnapshotPart::keys, typename Map::key_type, typename Map::mapped_type>;

  class Iterator {
   public:
    using BaseIterator = typename Map::const_iterator;
    static constexpr bool isBidirectional = std::bidirectional_iterator<BaseIterator>;
    using iterator_concept = std::conditional_t<isBidirectional, std::bidirectional_iterator_tag, std::forward_iterator_tag>;
    using iterator_category = iterator_concept;
    using value_type = MapSnapshot::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    using pointer = const value_type*;

    Iterator() = default;
    explicit Iterator(BaseIterator base) : base_(base) {}

    reference operator*() const {
      // A map that keeps its order apart from its entries hands out keys without a lookup each.
      if constexpr (Part == MapSnapshotPart::keys && requires { base_.key(); })
        return base_.key();
      else if constexpr (Part == MapSnapshotPart::keys)
        return base_->first;
      else
        return base_->second;
    }
    pointer operator->() const { return &**this; }

    Iterator& operator++() {
      ++base_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator previous = *this;
      ++base_;
      return previous;
    }
    Iterator& operator--()
      requires isBidirectional
    {
      --base_;
      return *this;
    }
    Iterator operator--(int)
      requires isBidirectional
    {
      Iterator next = *this;
      --base_;
      return next;
    }

    bool operator==(const Iterator& other) const { return base_ == other.base_; }

   private:
    BaseIterator base_{};
  };

  explicit MapSnapshot(CopyOnWrite<Map> map) : map_(std::move(map)) {}

  Iterator begin() const { return Iterator(map_->begin()); }
  Iterator end() const { return Iterator(map_->end()); }
  std::size_t size() const { return map_->size(); }
  bool empty() const { return map_->empty(); }

 private:
  CopyOnWrite<Map> map_;
};

}  // namespace plexa_model
