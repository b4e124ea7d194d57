#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "plexa_model/collections/SharedNodes.h"

namespace plexa_model {

struct NoEntryExtra {
  bool operator==(const NoEntryExtra&) const = default;
};

// A hash map whose copies share their nodes: a trie over the bits of each key's hash, 16 ways per
// level. Copying is constant time; a change copies only the nodes on the path to the entry it
// touches when they are shared (see isSoleHolder), so the first edit after a copy costs about what
// any edit costs. Lookups walk a few levels (four for 50,000 entries).
//
// Each entry may carry an `Extra` beside its key and value, for the owner's bookkeeping. Iteration
// follows the hash bits, not insertion.
template <class Key, class Value, class Extra = NoEntryExtra, class Hash = std::hash<Key>>
class PersistentHashMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;
  using size_type = std::size_t;

 private:
  static constexpr unsigned bitsPerLevel = 4;
  static constexpr unsigned fanOut = 1u << bitsPerLevel;
  // Past the last level every bit of the hash is used: the entries of a leaf there share their hash.
  static constexpr unsigned levelCount = 64 / bitsPerLevel;

  struct Item {
    value_type entry;
    Extra extra;
    std::uint64_t hash;
  };
  struct Node {
    explicit Node(bool isLeaf) : isLeaf(isLeaf) {}
    bool isLeaf;
  };
  struct Branch : Node {
    Branch() : Node(false) {}
    std::array<std::shared_ptr<Node>, fanOut> children;
  };
  // Every item of a leaf has the same hash; more than one only when whole hashes collide.
  struct Leaf : Node {
    Leaf() : Node(true) {}
    std::vector<Item> items;
  };

  static const Branch& branchOf(const Node& node) { return static_cast<const Branch&>(node); }
  static const Leaf& leafOf(const Node& node) { return static_cast<const Leaf&>(node); }
  static unsigned slotOf(std::uint64_t hash, unsigned level) {
    return static_cast<unsigned>((hash >> (level * bitsPerLevel)) & (fanOut - 1));
  }
  static std::uint64_t hashOf(const Key& key) { return static_cast<std::uint64_t>(Hash{}(key)); }

 public:
  class const_iterator {
   public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::forward_iterator_tag;
    using value_type = PersistentHashMap::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    using pointer = const value_type*;

    const_iterator() = default;

    reference operator*() const { return leaf_->items[item_].entry; }
    pointer operator->() const { return &leaf_->items[item_].entry; }
    const Extra& extra() const { return leaf_->items[item_].extra; }

    const_iterator& operator++() {
      if (++item_ < leaf_->items.size()) return *this;
      nextLeaf();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator previous = *this;
      ++*this;
      return previous;
    }
    bool operator==(const const_iterator& other) const { return leaf_ == other.leaf_ && item_ == other.item_; }

   private:
    friend class PersistentHashMap;
    struct Frame {
      const Branch* branch;
      unsigned nextSlot;
    };

    void nextLeaf() {
      item_ = 0;
      while (depth_ > 0) {
        Frame& frame = stack_[depth_ - 1];
        if (frame.nextSlot == fanOut) {
          --depth_;
          continue;
        }
        const Node* child = frame.branch->children[frame.nextSlot++].get();
        if (child == nullptr) continue;
        if (child->isLeaf) {
          leaf_ = &leafOf(*child);
          return;
        }
        stack_[depth_++] = {&branchOf(*child), 0};
      }
      leaf_ = nullptr;
    }

    std::array<Frame, levelCount + 1> stack_{};
    unsigned depth_ = 0;
    const Leaf* leaf_ = nullptr;
    std::size_t item_ = 0;
  };
  // What a find on a map open for change gives: the entry is this map's own, so its value may be
  // changed through it (until the map changes otherwise).
  class iterator : public const_iterator {
   public:
    iterator() = default;
    explicit iterator(const_iterator base) : const_iterator(base) {}
    value_type& operator*() const { return const_cast<value_type&>(const_iterator::operator*()); }
    value_type* operator->() const { return &**this; }
    Value& value() const { return (**this).second; }
  };

  PersistentHashMap() = default;

  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Nodes are made as entries come; there is nothing to reserve.
  void reserve(size_type) {}

  const_iterator begin() const {
    const_iterator result;
    if (root_ == nullptr) return result;
    result.stack_[0] = {&branchOf(*root_), 0};
    result.depth_ = 1;
    result.nextLeaf();
    return result;
  }
  const_iterator end() const { return const_iterator(); }

  const_iterator find(const Key& key) const {
    const_iterator result;
    const std::uint64_t hash = hashOf(key);
    const Node* node = root_.get();
    for (unsigned level = 0; node != nullptr; ++level) {
      if (node->isLeaf) {
        const Leaf& leaf = leafOf(*node);
        for (std::size_t i = 0; i < leaf.items.size(); ++i)
          if (leaf.items[i].hash == hash && leaf.items[i].entry.first == key) {
            result.leaf_ = &leaf;
            result.item_ = i;
            return result;
          }
        return const_iterator();
      }
      const unsigned slot = slotOf(hash, level);
      result.stack_[result.depth_++] = {&branchOf(*node), slot + 1};
      node = branchOf(*node).children[slot].get();
    }
    return const_iterator();
  }
  // The key's entry, made this map's own first (shared nodes on its path are copied), or end().
  iterator find(const Key& key) {
    if (findOwnItem(key) == nullptr) return iterator();
    return iterator(std::as_const(*this).find(key));
  }
  bool contains(const Key& key) const { return findItem(key) != nullptr; }
  size_type count(const Key& key) const { return contains(key) ? 1 : 0; }

  const Value& at(const Key& key) const {
    const Item* item = findItem(key);
    if (item == nullptr) throw std::out_of_range("PersistentHashMap::at");
    return item->entry.second;
  }
  // The value, or null when the key is not stored.
  const Value* findValue(const Key& key) const {
    const Item* item = findItem(key);
    return item == nullptr ? nullptr : &item->entry.second;
  }
  // The entry's extra, or null when the key is not stored.
  const Extra* findExtra(const Key& key) const {
    const Item* item = findItem(key);
    return item == nullptr ? nullptr : &item->extra;
  }

  // The stored value for a change, or null when the key is not stored; shared nodes on its path are
  // copied first, so the value is this map's own.
  Value* findMutable(const Key& key) {
    Item* item = findOwnItem(key);
    return item == nullptr ? nullptr : &item->entry.second;
  }
  Value& at(const Key& key) {
    Value* value = findMutable(key);
    if (value == nullptr) throw std::out_of_range("PersistentHashMap::at");
    return *value;
  }
  // Changes the extra of a stored key; returns false when the key is not stored.
  bool setExtra(const Key& key, Extra extra) {
    Item* item = findOwnItem(key);
    if (item == nullptr) return false;
    item->extra = std::move(extra);
    return true;
  }

  // Stores the entry unless the key is stored already; says where the key's entry is and whether
  // it was stored now.
  std::pair<const_iterator, bool> insert(value_type entry, Extra extra = Extra()) {
    const Key key = entry.first;
    if (contains(key)) return {find(key), false};
    insertNew(std::move(entry), std::move(extra));
    return {find(key), true};
  }
  template <class K, class... Args>
  std::pair<const_iterator, bool> emplace(K&& key, Args&&... args) {
    return insert(value_type(std::forward<K>(key), Value(std::forward<Args>(args)...)));
  }
  void insert_or_assign(const Key& key, Value value) {
    value_type entry(key, std::move(value));
    const auto [stored, inserted] = insertOrFindMutable(std::move(entry));
    if (!inserted) *stored = std::move(entry.second);
  }
  // Stores the entry unless the key is stored already, in one walk down the map; gives the key's
  // stored value, this map's own for a change (shared nodes on its path are copied), and whether
  // it was stored now. The entry is left as it was when the key was stored already.
  std::pair<Value*, bool> insertOrFindMutable(value_type&& entry) {
    Extra extra;
    const auto [item, inserted] = ownItemOrInsert(std::move(entry), std::move(extra));
    return {&item->entry.second, inserted};
  }

  // Removes the key's entry; returns the number of removed entries.
  size_type erase(const Key& key) {
    if (!contains(key)) return 0;
    const std::uint64_t hash = hashOf(key);
    eraseBelow(root_, hash, key, 0);
    --size_;
    return 1;
  }

  void clear() {
    root_.reset();
    size_ = 0;
  }

  // Same keys with equal values (and extras); the order of iteration plays no part.
  bool operator==(const PersistentHashMap& other) const {
    if (size_ != other.size_) return false;
    if (root_ == other.root_) return true;
    for (const_iterator entry = begin(); entry != end(); ++entry) {
      const Item* found = other.findItem(entry->first);
      if (found == nullptr || !(found->entry.second == entry->second) || !(found->extra == entry.extra())) return false;
    }
    return true;
  }

  bool sharesNodesWith(const PersistentHashMap& other) const { return root_ != nullptr && root_ == other.root_; }

 private:
  const Item* findItem(const Key& key) const {
    const std::uint64_t hash = hashOf(key);
    const Node* node = root_.get();
    for (unsigned level = 0; node != nullptr; ++level) {
      if (node->isLeaf) {
        for (const Item& item : leafOf(*node).items)
          if (item.hash == hash && item.entry.first == key) return &item;
        return nullptr;
      }
      node = branchOf(*node).children[slotOf(hash, level)].get();
    }
    return nullptr;
  }

  // The node in `slot`, copied first unless this map is its sole holder.
  static Node& own(std::shared_ptr<Node>& slot) {
    if (!isSoleHolder(slot)) {
      if (slot->isLeaf)
        slot = std::make_shared<Leaf>(leafOf(*slot));
      else
        slot = std::make_shared<Branch>(branchOf(*slot));
    }
    return *slot;
  }

  Item* findOwnItem(const Key& key) {
    if (!contains(key)) return nullptr;
    const std::uint64_t hash = hashOf(key);
    std::shared_ptr<Node>* slot = &root_;
    for (unsigned level = 0;; ++level) {
      Node& node = own(*slot);
      if (node.isLeaf) {
        for (Item& item : static_cast<Leaf&>(node).items)
          if (item.hash == hash && item.entry.first == key) return &item;
        return nullptr;
      }
      slot = &static_cast<Branch&>(node).children[slotOf(hash, level)];
    }
  }

  void insertNew(value_type entry, Extra extra) { ownItemOrInsert(std::move(entry), std::move(extra)); }

  // The entry's key's item, made this map's own on the way down; the entry and extra are stored
  // (and moved from) only when the key was not. Whether they were.
  std::pair<Item*, bool> ownItemOrInsert(value_type&& entry, Extra&& extra) {
    const std::uint64_t hash = hashOf(entry.first);
    if (root_ == nullptr) root_ = std::make_shared<Branch>();
    std::shared_ptr<Node>* slot = &root_;
    for (unsigned level = 0;; ++level) {
      if (*slot == nullptr) {
        auto leaf = std::make_shared<Leaf>();
        leaf->items.push_back(Item{std::move(entry), std::move(extra), hash});
        Item* item = &leaf->items.back();
        *slot = std::move(leaf);
        ++size_;
        return {item, true};
      }
      if ((*slot)->isLeaf) {
        const std::uint64_t storedHash = leafOf(**slot).items.front().hash;
        if (storedHash == hash || level == levelCount) {
          auto& items = static_cast<Leaf&>(own(*slot)).items;
          for (Item& item : items)
            if (item.hash == hash && item.entry.first == entry.first) return {&item, false};
          items.push_back(Item{std::move(entry), std::move(extra), hash});
          ++size_;
          return {&items.back(), true};
        }
        // Two hashes share this prefix: the leaf moves one level down, as it is.
        auto branch = std::make_shared<Branch>();
        branch->children[slotOf(storedHash, level)] = std::move(*slot);
        *slot = std::move(branch);
      }
      Branch& branch = static_cast<Branch&>(own(*slot));
      slot = &branch.children[slotOf(hash, level)];
    }
  }

  // Removes the key below `slot`, which holds it; empties left behind are dropped.
  static void eraseBelow(std::shared_ptr<Node>& slot, std::uint64_t hash, const Key& key, unsigned level) {
    Node& node = own(slot);
    if (node.isLeaf) {
      auto& items = static_cast<Leaf&>(node).items;
      if (items.size() == 1) {
        slot.reset();
        return;
      }
      // Entries hold a const key, so the others are copied into a new list.
      std::vector<Item> kept;
      for (Item& item : items)
        if (!(item.hash == hash && item.entry.first == key)) kept.push_back(std::move(item));
      items.clear();
      for (Item& item : kept) items.push_back(std::move(item));
      return;
    }
    auto& children = static_cast<Branch&>(node).children;
    eraseBelow(children[slotOf(hash, level)], hash, key, level + 1);
    if (level > 0) {
      bool empty = true;
      for (const auto& child : children) empty = empty && child == nullptr;
      if (empty) slot.reset();
    }
  }

  std::shared_ptr<Node> root_;
  size_type size_ = 0;
};

}  // namespace plexa_model
