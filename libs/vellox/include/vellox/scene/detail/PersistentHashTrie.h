#pragma once

// A hash map whose copies share their storage: copying one copies a pointer, and changing a
// copy copies only the nodes on the way to the changed item (the root, one middle and one
// lower node of 64 pointers each, and one bucket) and the item itself, never the other items.
//
// The buckets grow with the map: a bucket is picked by 12 bits of the hash below a root of
// 1, 2, 4, … middle nodes, and the root doubles (the map is rebuilt over the same items) once
// the map holds four items per bucket. A lookup thus reads the same number of nodes and a few
// slots of one bucket at any size, and the root a change copies stays a few pointers (4 at
// 40,000 items).
//
// A bucket lists its items by hash and shared pointer, so copying a bucket copies pointers,
// never another item's key or value; an item no larger than the pointer and hash would be,
// and copied without fail (an identifier and a number or two), lies in the bucket itself
// instead, so that it costs no allocation of its own and a lookup reads no memory beyond the
// bucket. A bucket's first slots lie in its own node, so a lookup reads the node and then at
// most the item, not a list held apart from the node.
//
// A node or item held by one map only is changed in place. Nothing is changed while another
// map holds it, so maps may be read from any thread while their owners change their own copies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "vellox/scene/detail/UnsharedNode.h"

namespace vellox::detail {

template <class Key, class Value, class Hash = std::hash<Key>>
class PersistentHashTrie {
  static constexpr std::size_t fanOut = 64;
  static constexpr unsigned bitsPerLevel = 6;
  // The bits below the root: a middle and a lower index.
  static constexpr unsigned bitsBelowRoot = 2 * bitsPerLevel;
  static constexpr std::size_t bucketsPerMiddle = fanOut * fanOut;
  // Items per bucket, on average, at which the root doubles.
  static constexpr std::size_t itemsPerBucketToGrow = 4;

  struct Item {
    Key key;
    Value value;
  };
  static constexpr bool itemsInBuckets = sizeof(Item) <= 32 && std::is_nothrow_copy_constructible_v<Item>;
  // The hash beside the item, so that a lookup reads only the item it looks for. An item in
  // the bucket is empty only in a free slot of the bucket's node.
  struct Slot {
    std::size_t hash;
    std::conditional_t<itemsInBuckets, std::optional<Item>, std::shared_ptr<Item>> item;
  };
  // The slots of one bucket: the first `inlineCapacity` inside the node, the others after them
  // in `overflow`. Positions run over both, in that order. Buckets hold up to four items on
  // average, so nearly every bucket keeps all its slots in its node.
  class Bucket {
   public:
    static constexpr std::size_t inlineCapacity = 6;

    std::size_t size() const { return count_; }
    Slot& operator[](std::size_t position) {
      return position < inlineCapacity ? inline_[position] : overflow_[position - inlineCapacity];
    }
    const Slot& operator[](std::size_t position) const {
      return position < inlineCapacity ? inline_[position] : overflow_[position - inlineCapacity];
    }
    void pushBack(Slot slot) {
      if (count_ < inlineCapacity)
        inline_[count_] = std::move(slot);
      else
        overflow_.push_back(std::move(slot));
      ++count_;
    }
    // The last slot takes the erased one's place.
    void eraseAt(std::size_t position) {
      if (position + 1 != count_) (*this)[position] = std::move((*this)[count_ - 1]);
      if (count_ > inlineCapacity)
        overflow_.pop_back();
      else
        inline_[count_ - 1] = Slot{};
      --count_;
    }

   private:
    std::uint32_t count_ = 0;
    std::array<Slot, inlineCapacity> inline_{};
    std::vector<Slot> overflow_;
  };
  struct Lower {
    std::array<std::shared_ptr<Bucket>, fanOut> buckets;
  };
  struct Middle {
    std::array<std::shared_ptr<Lower>, fanOut> lowers;
  };
  // A power of two of middles.
  struct Root {
    std::vector<std::shared_ptr<Middle>> middles;
  };

 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  const Value* find(const Key& key) const {
    const Slot* slot = slotFor(Hash{}(key), key);
    return slot == nullptr ? nullptr : &slot->item->value;
  }
  bool contains(const Key& key) const { return find(key) != nullptr; }

  // The value to change in place, unshared first; null when the key is absent (nothing is
  // copied then).
  Value* findMutable(const Key& key) {
    const std::size_t hash = Hash{}(key);
    const Bucket* bucket = bucketFor(hash);
    if (bucket == nullptr) return nullptr;
    const std::size_t position = positionIn(*bucket, hash, key);
    if (position == bucket->size()) return nullptr;
    // Unsharing copies the bucket slot for slot, so the item keeps its position.
    return &unsharedItem(mutableBucketFor(hash)[position]).value;
  }

  // Stores the value under the key, replacing a value stored there.
  void insertOrAssign(Key key, Value value) {
    const std::size_t hash = Hash{}(key);
    if (const Bucket* found = bucketFor(hash)) {
      const std::size_t position = positionIn(*found, hash, key);
      if (position < found->size()) {
        // A shared item is replaced, not copied and then overwritten.
        auto& item = mutableBucketFor(hash)[position].item;
        if constexpr (itemsInBuckets) {
          item->value = std::move(value);
        } else {
          if (item.use_count() == 1)
            item->value = std::move(value);
          else
            item = std::make_shared<Item>(Item{std::move(key), std::move(value)});
        }
        return;
      }
    }
    pushNew(hash, std::move(key), std::move(value));
  }

  // Stores the value under the key unless the key is there already, with one lookup for both;
  // whether it stored it.
  bool insert(Key key, Value value) {
    const std::size_t hash = Hash{}(key);
    if (const Bucket* found = bucketFor(hash); found != nullptr && positionIn(*found, hash, key) < found->size())
      return false;
    pushNew(hash, std::move(key), std::move(value));
    return true;
  }

  // Makes room for `count` items in all: the root takes the size it would grow to on the way
  // there, so inserting that many rebuilds nothing. A map already that large stays as it is.
  void reserve(std::size_t count) {
    std::size_t middles = root_ && !root_->middles.empty() ? root_->middles.size() : 1;
    while (middles * bucketsPerMiddle * itemsPerBucketToGrow < count) middles *= 2;
    if (root_ && root_->middles.size() >= middles) return;
    rebuildWithMiddles(middles);
  }

  // Whether the key was there.
  bool erase(const Key& key) {
    const std::size_t hash = Hash{}(key);
    if (!contains(key)) return false;
    Bucket& bucket = mutableBucketFor(hash);
    bucket.eraseAt(positionIn(bucket, hash, key));
    --size_;
    return true;
  }

  // visit(key, value) for every item, in no defined order.
  template <class Visit>
  void forEach(Visit&& visit) const {
    forEachSlot([&](const Slot& slot) { visit(slot.item->key, slot.item->value); });
  }

 private:
  static std::size_t middleIndex(std::size_t hash) { return hash & (fanOut - 1); }
  static std::size_t lowerIndex(std::size_t hash) { return (hash >> bitsPerLevel) & (fanOut - 1); }
  std::size_t rootIndex(std::size_t hash) const { return (hash >> bitsBelowRoot) & (root_->middles.size() - 1); }
  std::size_t bucketCount() const { return root_ ? root_->middles.size() * bucketsPerMiddle : 0; }

  static std::size_t positionIn(const Bucket& bucket, std::size_t hash, const Key& key) {
    std::size_t position = 0;
    while (position < bucket.size() && !(bucket[position].hash == hash && bucket[position].item->key == key)) ++position;
    return position;
  }

  const Bucket* bucketFor(std::size_t hash) const {
    if (!root_) return nullptr;
    const Middle* middle = root_->middles[rootIndex(hash)].get();
    if (middle == nullptr) return nullptr;
    const Lower* lower = middle->lowers[middleIndex(hash)].get();
    return lower ? lower->buckets[lowerIndex(hash)].get() : nullptr;
  }

  const Slot* slotFor(std::size_t hash, const Key& key) const {
    const Bucket* bucket = bucketFor(hash);
    if (bucket == nullptr) return nullptr;
    const std::size_t position = positionIn(*bucket, hash, key);
    return position == bucket->size() ? nullptr : &(*bucket)[position];
  }

  template <class Visit>
  void forEachSlot(Visit&& visit) const {
    if (!root_) return;
    for (const auto& middle : root_->middles) {
      if (!middle) continue;
      for (const auto& lower : middle->lowers) {
        if (!lower) continue;
        for (const auto& bucket : lower->buckets) {
          if (!bucket) continue;
          for (std::size_t position = 0; position < bucket->size(); ++position) visit((*bucket)[position]);
        }
      }
    }
  }

  // The slot's item, copied first when another bucket still lists it.
  static Item& unsharedItem(Slot& slot) {
    if constexpr (!itemsInBuckets)
      if (slot.item.use_count() != 1) slot.item = std::make_shared<Item>(*slot.item);
    return *slot.item;
  }

  Bucket& mutableBucketFor(std::size_t hash) {
    Root& root = unsharedNode(root_);
    if (root.middles.empty()) root.middles.resize(1);
    Middle& middle = unsharedNode(root.middles[rootIndex(hash)]);
    Lower& lower = unsharedNode(middle.lowers[middleIndex(hash)]);
    // Unsharing copies the slots (pointers), never the items.
    return unsharedNode(lower.buckets[lowerIndex(hash)]);
  }

  // Adds an item the map lacks.
  void pushNew(std::size_t hash, Key key, Value value) {
    if (size_ + 1 > bucketCount() * itemsPerBucketToGrow) grow();
    if constexpr (itemsInBuckets)
      mutableBucketFor(hash).pushBack(Slot{hash, Item{std::move(key), std::move(value)}});
    else
      mutableBucketFor(hash).pushBack(Slot{hash, std::make_shared<Item>(Item{std::move(key), std::move(value)})});
    ++size_;
  }

  // Twice the middles.
  void grow() { rebuildWithMiddles(root_ ? root_->middles.size() * 2 : 1); }

  // The slots placed anew below a root of `middles` middles; the items stay where they are,
  // shared with the copies that still hold the former nodes.
  void rebuildWithMiddles(std::size_t middles) {
    PersistentHashTrie rebuilt;
    rebuilt.root_ = std::make_shared<Root>();
    rebuilt.root_->middles.resize(middles);
    forEachSlot([&](const Slot& slot) { rebuilt.mutableBucketFor(slot.hash).pushBack(slot); });
    root_ = std::move(rebuilt.root_);
  }

  std::shared_ptr<Root> root_;
  std::size_t size_ = 0;
};

}  // namespace vellox::detail
