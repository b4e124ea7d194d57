#pragma once

// A hash map whose copies share their storage: copying one copies a pointer, and changing a
// copy copies only the nodes on the way to the changed item (a root of 64 pointers, one of
// 64 middle nodes and one bucket) and the item itself, never the other items. Two maps that
// share nodes can be compared by walking only the nodes and items that differ.
//
// A bucket lists its items by hash and shared pointer, so copying a bucket copies pointers,
// never another item's key or value: what one change allocates does not grow with the number
// of items per bucket, that is with the size of the map. A bucket's first slots lie in its own
// node, so a lookup reads the node and then the item, not a list held apart from the node (in
// a large map buckets hold a few items each, and every extra dependent read is a cache miss).
//
// A node or item held by one map only is changed in place. Nothing is changed while another
// map holds it, so maps may be read from any thread while their owners change their own copies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vellox::detail {

template <class Key, class Value, class Hash = std::hash<Key>>
class PersistentHashTrie {
  static constexpr std::size_t fanOut = 64;
  static constexpr unsigned bitsPerLevel = 6;

  struct Item {
    Key key;
    Value value;
  };
  // The hash beside the pointer, so that a lookup reads only the item it looks for.
  struct Slot {
    std::size_t hash;
    std::shared_ptr<Item> item;
  };
  // The slots of one bucket: the first `inlineCapacity` inside the node, the others after them
  // in `overflow`. Positions run over both, in that order.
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
  struct Middle {
    std::array<std::shared_ptr<Bucket>, fanOut> buckets;
  };
  struct Root {
    std::array<std::shared_ptr<Middle>, fanOut> middles;
  };

 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  const Value* find(const Key& key) const {
    const std::size_t hash = Hash{}(key);
    const Bucket* bucket = bucketFor(hash);
    if (bucket == nullptr) return nullptr;
    const std::size_t position = positionIn(*bucket, hash, key);
    return position == bucket->size() ? nullptr : &(*bucket)[position].item->value;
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
    Bucket& bucket = mutableBucketFor(hash);
    const std::size_t position = positionIn(bucket, hash, key);
    if (position < bucket.size()) {
      std::shared_ptr<Item>& item = bucket[position].item;
      if (item.use_count() == 1)
        item->value = std::move(value);
      else
        item = std::make_shared<Item>(Item{std::move(key), std::move(value)});
      return;
    }
    bucket.pushBack(Slot{hash, std::make_shared<Item>(Item{std::move(key), std::move(value)})});
    ++size_;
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
    if (!root_) return;
    for (const auto& middle : root_->middles) {
      if (!middle) continue;
      for (const auto& bucket : middle->buckets) {
        if (!bucket) continue;
        for (std::size_t position = 0; position < bucket->size(); ++position) {
          const Slot& slot = (*bucket)[position];
          visit(slot.item->key, slot.item->value);
        }
      }
    }
  }

  // Compares two maps key by key: onlyInNewer(key, value), inBoth(key, newerValue,
  // olderValue) and onlyInOlder(key, value). Nodes and items the two share are skipped, since
  // they are the same in both.
  template <class OnlyInNewer, class InBoth, class OnlyInOlder>
  static void compare(const PersistentHashTrie& newer, const PersistentHashTrie& older, OnlyInNewer&& onlyInNewer,
                      InBoth&& inBoth, OnlyInOlder&& onlyInOlder) {
    if (newer.root_ == older.root_) return;
    for (std::size_t m = 0; m < fanOut; ++m) {
      const Middle* newerMiddle = newer.root_ ? newer.root_->middles[m].get() : nullptr;
      const Middle* olderMiddle = older.root_ ? older.root_->middles[m].get() : nullptr;
      if (newerMiddle == olderMiddle) continue;
      for (std::size_t b = 0; b < fanOut; ++b) {
        const Bucket* newerBucket = newerMiddle ? newerMiddle->buckets[b].get() : nullptr;
        const Bucket* olderBucket = olderMiddle ? olderMiddle->buckets[b].get() : nullptr;
        if (newerBucket == olderBucket) continue;
        compareBuckets(newerBucket, olderBucket, onlyInNewer, inBoth, onlyInOlder);
      }
    }
  }

 private:
  static std::size_t middleIndex(std::size_t hash) { return hash & (fanOut - 1); }
  static std::size_t bucketIndex(std::size_t hash) { return (hash >> bitsPerLevel) & (fanOut - 1); }

  static std::size_t positionIn(const Bucket& bucket, std::size_t hash, const Key& key) {
    std::size_t position = 0;
    while (position < bucket.size() && !(bucket[position].hash == hash && bucket[position].item->key == key)) ++position;
    return position;
  }

  const Bucket* bucketFor(std::size_t hash) const {
    if (!root_) return nullptr;
    const Middle* middle = root_->middles[middleIndex(hash)].get();
    return middle ? middle->buckets[bucketIndex(hash)].get() : nullptr;
  }

  // Makes a node this map alone holds: a new one, or a copy of a shared one.
  template <class Node>
  static Node& unshared(std::shared_ptr<Node>& node) {
    if (!node)
      node = std::make_shared<Node>();
    else if (node.use_count() != 1)
      node = std::make_shared<Node>(*node);
    return *node;
  }

  // The slot's item, copied first when another bucket still lists it.
  static Item& unsharedItem(Slot& slot) {
    if (slot.item.use_count() != 1) slot.item = std::make_shared<Item>(*slot.item);
    return *slot.item;
  }

  Bucket& mutableBucketFor(std::size_t hash) {
    Root& root = unshared(root_);
    Middle& middle = unshared(root.middles[middleIndex(hash)]);
    // Unsharing copies the slots (pointers), never the items.
    return unshared(middle.buckets[bucketIndex(hash)]);
  }

  template <class OnlyInNewer, class InBoth, class OnlyInOlder>
  static void compareBuckets(const Bucket* newer, const Bucket* older, OnlyInNewer& onlyInNewer, InBoth& inBoth,
                             OnlyInOlder& onlyInOlder) {
    const auto findIn = [](const Bucket* bucket, const Slot& wanted) -> const Slot* {
      if (bucket == nullptr) return nullptr;
      for (std::size_t position = 0; position < bucket->size(); ++position) {
        const Slot& slot = (*bucket)[position];
        if (slot.hash == wanted.hash && (slot.item == wanted.item || slot.item->key == wanted.item->key)) return &slot;
      }
      return nullptr;
    };
    if (newer != nullptr) {
      for (std::size_t position = 0; position < newer->size(); ++position) {
        const Slot& slot = (*newer)[position];
        if (const Slot* old = findIn(older, slot)) {
          if (old->item != slot.item) inBoth(slot.item->key, slot.item->value, old->item->value);
        } else {
          onlyInNewer(slot.item->key, slot.item->value);
        }
      }
    }
    if (older != nullptr) {
      for (std::size_t position = 0; position < older->size(); ++position) {
        const Slot& slot = (*older)[position];
        if (findIn(newer, slot) == nullptr) onlyInOlder(slot.item->key, slot.item->value);
      }
    }
  }

  std::shared_ptr<Root> root_;
  std::size_t size_ = 0;
};

}  // namespace vellox::detail
