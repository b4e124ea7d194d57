#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "plexa_model/collections/PersistentHashMap.h"
#include "plexa_model/collections/SharedNodes.h"

namespace plexa_model {

// A hashed map that also keeps its keys in a sequence, with copies that share their nodes.
//
// Every entry carries an order key, a number that grows along the sequence. The values sit in a
// PersistentHashMap beside their order keys; a treap keyed by order key, each node counting its
// subtree, holds the sequence. So a lookup by key is a hash lookup, the position of a key and the
// key at a position take O(log n), moving an entry to the end takes O(log n) (the new order key is
// the largest one plus a step), and iterating in sequence is linear. Order keys are spaced so that
// an entry inserted in the middle takes the midpoint of its neighbours; when two neighbours leave no
// room, all keys are laid out again (linear, and rare: each insertion between the same two halves
// the room, which starts at 2^32).
template <class Key, class Value, class Hash = std::hash<Key>>
class PersistentOrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;
  using size_type = std::size_t;
  using OrderKey = std::uint64_t;

 private:
  using Entries = PersistentHashMap<Key, Value, OrderKey, Hash>;

  struct TreeNode {
    OrderKey orderKey;
    std::uint64_t priority;
    size_type size;
    Key key;
    std::shared_ptr<TreeNode> left;
    std::shared_ptr<TreeNode> right;
  };
  using Tree = std::shared_ptr<TreeNode>;

  static constexpr OrderKey step = OrderKey{1} << 32;
  static constexpr OrderKey middleKey = OrderKey{1} << 63;

 public:
  // Walks the sequence; each position looks its value up by key once.
  class const_iterator {
   public:
    using iterator_concept = std::bidirectional_iterator_tag;
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = PersistentOrderedMap::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    using pointer = const value_type*;

    const_iterator() = default;

    reference operator*() const { return *entry(); }
    pointer operator->() const { return entry(); }
    // The key alone, read from the sequence's node without looking the entry up.
    const Key& key() const { return path_.back()->key; }

    const_iterator& operator++() {
      const TreeNode* node = path_.back();
      if (node->right != nullptr) {
        for (node = node->right.get(); node != nullptr; node = node->left.get()) path_.push_back(node);
      } else {
        const TreeNode* child = node;
        path_.pop_back();
        while (!path_.empty() && path_.back()->right.get() == child) {
          child = path_.back();
          path_.pop_back();
        }
      }
      entry_ = nullptr;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator previous = *this;
      ++*this;
      return previous;
    }
    const_iterator& operator--() {
      if (path_.empty()) {
        for (const TreeNode* node = map_->tree_.get(); node != nullptr; node = node->right.get()) path_.push_back(node);
      } else if (path_.back()->left != nullptr) {
        for (const TreeNode* node = path_.back()->left.get(); node != nullptr; node = node->right.get())
          path_.push_back(node);
      } else {
        const TreeNode* child = path_.back();
        path_.pop_back();
        while (!path_.empty() && path_.back()->left.get() == child) {
          child = path_.back();
          path_.pop_back();
        }
      }
      entry_ = nullptr;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator next = *this;
      --*this;
      return next;
    }

    bool operator==(const const_iterator& other) const {
      if (path_.empty() || other.path_.empty()) return path_.empty() == other.path_.empty();
      return path_.back() == other.path_.back();
    }

   private:
    friend class PersistentOrderedMap;
    explicit const_iterator(const PersistentOrderedMap* map) : map_(map) {}

    const value_type* entry() const {
      if (entry_ == nullptr) entry_ = &*map_->entries_.find(path_.back()->key);
      return entry_;
    }

    const PersistentOrderedMap* map_ = nullptr;
    std::vector<const TreeNode*> path_;  // root to the current node; empty at the end
    mutable const value_type* entry_ = nullptr;
  };
  // What a find on a map open for change gives: the entry is this map's own, so its value may be
  // changed through it (until the map changes otherwise).
  class iterator : public const_iterator {
   public:
    iterator() = default;
    explicit iterator(const_iterator base) : const_iterator(std::move(base)) {}
    value_type& operator*() const { return const_cast<value_type&>(const_iterator::operator*()); }
    value_type* operator->() const { return &**this; }
    Value& value() const { return (**this).second; }
  };

  PersistentOrderedMap() = default;

  // The entries in storage order rather than in sequence: a walk without a lookup per entry, for
  // results that do not depend on the order (sets, counts). Each entry exactly once.
  const Entries& unorderedEntries() const { return entries_; }

  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(size_type) {}

  const_iterator begin() const {
    const_iterator result(this);
    for (const TreeNode* node = tree_.get(); node != nullptr; node = node->left.get()) result.path_.push_back(node);
    return result;
  }
  const_iterator end() const { return const_iterator(this); }

  bool contains(const Key& key) const { return entries_.contains(key); }
  // An iterator at the key's position, or end().
  const_iterator find(const Key& key) const {
    const OrderKey* orderKey = entries_.findExtra(key);
    const_iterator result(this);
    if (orderKey == nullptr) return result;
    for (const TreeNode* node = tree_.get(); node != nullptr;) {
      result.path_.push_back(node);
      if (*orderKey == node->orderKey) break;
      node = *orderKey < node->orderKey ? node->left.get() : node->right.get();
    }
    return result;
  }
  // The key's entry, made this map's own first, or end().
  iterator find(const Key& key) {
    if (entries_.findMutable(key) == nullptr) return iterator(end());
    return iterator(std::as_const(*this).find(key));
  }
  // The value, or null when the key is not stored: a hash lookup only.
  const Value* findValue(const Key& key) const { return entries_.findValue(key); }
  const Value& at(const Key& key) const { return entries_.at(key); }
  Value* findMutable(const Key& key) { return entries_.findMutable(key); }
  Value& at(const Key& key) { return entries_.at(key); }

  // The position of the key in the sequence, or none.
  std::optional<size_type> positionOf(const Key& key) const {
    const OrderKey* orderKey = entries_.findExtra(key);
    if (orderKey == nullptr) return std::nullopt;
    size_type position = 0;
    for (const TreeNode* node = tree_.get(); node != nullptr;) {
      if (*orderKey < node->orderKey) {
        node = node->left.get();
      } else {
        position += sizeOf(node->left);
        if (*orderKey == node->orderKey) return position;
        position += 1;
        node = node->right.get();
      }
    }
    return std::nullopt;
  }
  // The key at a position below size().
  const Key& keyAt(size_type position) const { return nodeAt(position)->key; }
  // An iterator at a position below size().
  const_iterator nth(size_type position) const {
    if (position >= size()) throw std::out_of_range("PersistentOrderedMap::nth");
    const_iterator result(this);
    const TreeNode* node = tree_.get();
    while (true) {
      result.path_.push_back(node);
      const size_type leftSize = sizeOf(node->left);
      if (position == leftSize) return result;
      if (position < leftSize) {
        node = node->left.get();
      } else {
        position -= leftSize + 1;
        node = node->right.get();
      }
    }
  }

  // Appends the entry unless the key is stored already; says where the key's entry is and whether
  // it was stored now.
  std::pair<const_iterator, bool> insert(value_type entry) {
    const Key key = entry.first;
    const bool inserted = insertAt(size(), std::move(entry));
    return {find(key), inserted};
  }
  template <class K, class... Args>
  std::pair<const_iterator, bool> emplace(K&& key, Args&&... args) {
    return insert(value_type(std::forward<K>(key), Value(std::forward<Args>(args)...)));
  }
  void insert_or_assign(const Key& key, Value value) {
    if (Value* stored = findMutable(key)) {
      *stored = std::move(value);
      return;
    }
    insertAt(size(), value_type(key, std::move(value)));
  }
  // Inserts at `position` (0 up to size()), the entries from there on moving up by one, unless the
  // key is stored already; returns whether it was stored.
  bool insertAt(size_type position, value_type entry) {
    if (position > size()) throw std::out_of_range("PersistentOrderedMap::insertAt");
    if (entries_.contains(entry.first)) return false;
    const OrderKey orderKey = freeOrderKeyAt(position);
    const Key key = entry.first;
    entries_.insert(std::move(entry), orderKey);
    tree_ = insertNode(std::move(tree_), orderKey, key);
    return true;
  }
  // Moves a stored key to `position` of the sequence without it (0 up to size() - 1); returns
  // whether the key is stored.
  bool moveTo(const Key& key, size_type position) {
    const OrderKey* stored = entries_.findExtra(key);
    if (stored == nullptr) return false;
    if (position >= size()) throw std::out_of_range("PersistentOrderedMap::moveTo");
    tree_ = eraseNode(std::move(tree_), *stored);
    const OrderKey orderKey = freeOrderKeyAt(position);
    entries_.setExtra(key, orderKey);
    tree_ = insertNode(std::move(tree_), orderKey, key);
    return true;
  }

  size_type erase(const Key& key) {
    const OrderKey* orderKey = entries_.findExtra(key);
    if (orderKey == nullptr) return 0;
    tree_ = eraseNode(std::move(tree_), *orderKey);
    entries_.erase(key);
    return 1;
  }
  void clear() {
    entries_.clear();
    tree_.reset();
  }

  // Same entries in the same sequence; order keys play no part.
  bool operator==(const PersistentOrderedMap& other) const {
    if (size() != other.size()) return false;
    auto mine = begin();
    for (auto theirs = other.begin(); theirs != other.end(); ++theirs, ++mine)
      if (!(mine->first == theirs->first) || !(mine->second == theirs->second)) return false;
    return true;
  }

 private:
  static size_type sizeOf(const Tree& tree) { return tree == nullptr ? 0 : tree->size; }
  static std::uint64_t priorityOf(OrderKey orderKey) {
    std::uint64_t z = orderKey + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // The node itself when no other tree holds it, otherwise a copy whose children are shared; the
  // children of the result may then be taken out and changed through the same test.
  static Tree own(Tree tree) {
    if (isSoleHolder(tree)) return tree;
    return std::make_shared<TreeNode>(*tree);
  }
  static void recount(TreeNode& node) { node.size = 1 + sizeOf(node.left) + sizeOf(node.right); }
  // Order keys below `orderKey` to the first tree, the others to the second.
  static std::pair<Tree, Tree> split(Tree tree, OrderKey orderKey) {
    if (tree == nullptr) return {nullptr, nullptr};
    tree = own(std::move(tree));
    if (tree->orderKey < orderKey) {
      auto [low, high] = split(std::move(tree->right), orderKey);
      tree->right = std::move(low);
      recount(*tree);
      return {std::move(tree), std::move(high)};
    }
    auto [low, high] = split(std::move(tree->left), orderKey);
    tree->left = std::move(high);
    recount(*tree);
    return {std::move(low), std::move(tree)};
  }
  // Every order key of `low` is below every one of `high`.
  static Tree merge(Tree low, Tree high) {
    if (low == nullptr) return high;
    if (high == nullptr) return low;
    if (low->priority > high->priority) {
      low = own(std::move(low));
      low->right = merge(std::move(low->right), std::move(high));
      recount(*low);
      return low;
    }
    high = own(std::move(high));
    high->left = merge(std::move(low), std::move(high->left));
    recount(*high);
    return high;
  }
  static Tree insertNode(Tree tree, OrderKey orderKey, const Key& key) {
    auto node = std::make_shared<TreeNode>(TreeNode{orderKey, priorityOf(orderKey), 1, key, nullptr, nullptr});
    auto [low, high] = split(std::move(tree), orderKey);
    return merge(merge(std::move(low), std::move(node)), std::move(high));
  }
  static Tree eraseNode(Tree tree, OrderKey orderKey) {
    auto [low, rest] = split(std::move(tree), orderKey);
    auto [found, high] = split(std::move(rest), orderKey + 1);
    return merge(std::move(low), std::move(high));
  }

  const TreeNode* nodeAt(size_type position) const {
    if (position >= size()) throw std::out_of_range("PersistentOrderedMap::keyAt");
    const TreeNode* node = tree_.get();
    while (true) {
      const size_type leftSize = sizeOf(node->left);
      if (position < leftSize) {
        node = node->left.get();
      } else if (position == leftSize) {
        return node;
      } else {
        position -= leftSize + 1;
        node = node->right.get();
      }
    }
  }

  // An order key for a new entry at `position` among the entries in the tree, laying all keys out
  // again when the neighbours leave no room.
  OrderKey freeOrderKeyAt(size_type position) {
    const size_type count = sizeOf(tree_);
    if (count == 0) return middleKey;
    if (position == count) {
      const OrderKey last = nodeAt(count - 1)->orderKey;
      if (last < std::numeric_limits<OrderKey>::max() - step) return last + step;
    } else if (position == 0) {
      const OrderKey first = nodeAt(0)->orderKey;
      if (first > step) return first - step;
    } else {
      const OrderKey before = nodeAt(position - 1)->orderKey;
      const OrderKey after = nodeAt(position)->orderKey;
      if (after - before >= 2) return before + (after - before) / 2;
    }
    layOutAgain(position);
    return freeOrderKeyAt(position);
  }

  // Gives the entries of the tree order keys a whole step apart around the middle of the range,
  // leaving half a step free on each side of the gap at `position`, and rebuilds the tree.
  void layOutAgain(size_type position) {
    std::vector<Key> keys;
    keys.reserve(sizeOf(tree_));
    for (const_iterator entry = begin(); entry != end(); ++entry) keys.push_back(entry.path_.back()->key);
    tree_.reset();
    OrderKey orderKey = middleKey - static_cast<OrderKey>(keys.size() / 2 + 1) * step;
    for (size_type i = 0; i < keys.size(); ++i) {
      orderKey += step;
      if (i == position) orderKey += step;
      entries_.setExtra(keys[i], orderKey);
      tree_ = insertNode(std::move(tree_), orderKey, keys[i]);
    }
  }

  Entries entries_;
  Tree tree_;
};

}  // namespace plexa_model
