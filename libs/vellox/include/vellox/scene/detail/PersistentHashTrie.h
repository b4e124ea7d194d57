#pragma once

// A hash map whose copies share their storage: copying one copies a pointer, and changing a
// copy copies only the nodes on the way to the changed item (a root of 64 pointers, one of
// 64 middle nodes and one bucket), never the other items. Two maps that share nodes can be
// compared by walking only the nodes that differ.
//
// A node held by one map only is changed in place. A node is never changed while another map
// holds it, so maps may be read from any thread while their owners change their own copies.

#include <array>
#include <cstddef>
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
    std::size_t hash;
    Key key;
    Value value;
  };
  using Bucket = std::vector<Item>;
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
    for (const Item& item : *bucket)
      if (item.hash == hash && item.key == key) return &item.value;
    return nullptr;
  }
  bool contains(const Key& key) const { return find(key) != nullptr; }

  // The value to change in place, unshared first; null when the key is absent (nothing is
  // copied then).
  Value* findMutable(const Key& key) {
    const std::size_t hash = Hash{}(key);
    const Bucket* bucket = bucketFor(hash);
    if (bucket == nullptr) return nullptr;
    std::size_t position = 0;
    while (position < bucket->size() && !((*bucket)[position].hash == hash && (*bucket)[position].key == key)) ++position;
    if (position == bucket->size()) return nullptr;
    // Unsharing copies the bucket item for item, so the item keeps its position.
    return &mutableBucketFor(hash)[position].value;
  }

  // Walks every item in storage order, cheaper than a lookup per key; change(key, value) runs
  // for each item that select(key, value) picks. Only the nodes holding a picked item are
  // unshared (each once), so items nobody changes stay shared with other maps. An exception
  // thrown by `change` leaves the items changed before it as they are, and propagates.
  template <class Select, class Change>
  void changeSelected(Select&& select, Change&& change) {
    if (!root_) return;
    for (std::size_t m = 0; m < fanOut; ++m) {
      for (std::size_t b = 0; b < fanOut; ++b) {
        // Read through the current root each time: unsharing replaces nodes on the way.
        const Middle* middle = root_->middles[m].get();
        if (middle == nullptr) break;
        const Bucket* bucket = middle->buckets[b].get();
        if (bucket == nullptr) continue;
        Bucket* unsharedBucket = nullptr;
        for (std::size_t position = 0; position < bucket->size(); ++position) {
          const Item& item = (*bucket)[position];
          if (!select(item.key, static_cast<const Value&>(item.value))) continue;
          if (unsharedBucket == nullptr) {
            unsharedBucket = &mutableBucketFor(item.hash);
            bucket = unsharedBucket;
          }
          Item& target = (*unsharedBucket)[position];
          change(static_cast<const Key&>(target.key), target.value);
        }
      }
    }
  }

  // Stores the value under the key, replacing a value stored there.
  void insertOrAssign(Key key, Value value) {
    const std::size_t hash = Hash{}(key);
    Bucket& bucket = mutableBucketFor(hash);
    for (Item& item : bucket)
      if (item.hash == hash && item.key == key) {
        item.value = std::move(value);
        return;
      }
    bucket.push_back(Item{hash, std::move(key), std::move(value)});
    ++size_;
  }

  // Whether the key was there.
  bool erase(const Key& key) {
    const std::size_t hash = Hash{}(key);
    if (!contains(key)) return false;
    Bucket& bucket = mutableBucketFor(hash);
    for (auto item = bucket.begin(); item != bucket.end(); ++item)
      if (item->hash == hash && item->key == key) {
        if (&*item != &bucket.back()) *item = std::move(bucket.back());
        bucket.pop_back();
        --size_;
        return true;
      }
    return false;
  }

  // visit(key, value) for every item, in no defined order.
  template <class Visit>
  void forEach(Visit&& visit) const {
    if (!root_) return;
    for (const auto& middle : root_->middles) {
      if (!middle) continue;
      for (const auto& bucket : middle->buckets) {
        if (!bucket) continue;
        for (const Item& item : *bucket) visit(item.key, item.value);
      }
    }
  }

  // Compares two maps key by key: onlyInNewer(key, value), inBoth(key, newerValue,
  // olderValue) and onlyInOlder(key, value). Nodes the two share are skipped, since their
  // items are the same in both.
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

  Bucket& mutableBucketFor(std::size_t hash) {
    Root& root = unshared(root_);
    Middle& middle = unshared(root.middles[middleIndex(hash)]);
    return unshared(middle.buckets[bucketIndex(hash)]);
  }

  template <class OnlyInNewer, class InBoth, class OnlyInOlder>
  static void compareBuckets(const Bucket* newer, const Bucket* older, OnlyInNewer& onlyInNewer, InBoth& inBoth,
                             OnlyInOlder& onlyInOlder) {
    const auto findIn = [](const Bucket* bucket, const Item& wanted) -> const Item* {
      if (bucket == nullptr) return nullptr;
      for (const Item& item : *bucket)
        if (item.hash == wanted.hash && item.key == wanted.key) return &item;
      return nullptr;
    };
    if (newer != nullptr) {
      for (const Item& item : *newer) {
        if (const Item* old = findIn(older, item))
          inBoth(item.key, item.value, old->value);
        else
          onlyInNewer(item.key, item.value);
      }
    }
    if (older != nullptr) {
      for (const Item& item : *older)
        if (findIn(newer, item) == nullptr) onlyInOlder(item.key, item.value);
    }
  }

  std::shared_ptr<Root> root_;
  std::size_t size_ = 0;
};

}  // namespace vellox::detail
