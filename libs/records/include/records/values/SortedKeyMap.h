#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "records/values/RecordKey.h"

namespace records {

// The entries of a dictionary record: one value per key, kept in a vector ordered by key. A
// record's dictionary holds a handful of fields, read from a file in key order (the order in
// which they are written): an entry costs no allocation of its own, filling in order appends,
// and a lookup is a binary search. The interface is the part of std::unordered_map's that
// records use; iteration goes by key.
template <class Value>
class SortedKeyMap {
 public:
  using key_type = RecordKey;
  using mapped_type = Value;
  using value_type = std::pair<RecordKey, Value>;
  using Entries = std::vector<value_type>;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;
  using size_type = std::size_t;

  SortedKeyMap() = default;
  // A repeated key keeps its first value, as std::unordered_map's constructor does.
  SortedKeyMap(std::initializer_list<value_type> entries) : SortedKeyMap(Entries(entries)) {}
  explicit SortedKeyMap(Entries entries) : entries_(std::move(entries)) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const value_type& a, const value_type& b) { return a.first < b.first; });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const value_type& a, const value_type& b) { return a.first == b.first; }),
                   entries_.end());
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(size_type count) { entries_.reserve(count); }
  void clear() { entries_.clear(); }

  iterator find(const RecordKey& key) {
    iterator at = lowerBound(key);
    return at != entries_.end() && at->first == key ? at : entries_.end();
  }
  const_iterator find(const RecordKey& key) const {
    const_iterator at = lowerBound(key);
    return at != entries_.end() && at->first == key ? at : entries_.end();
  }
  bool contains(const RecordKey& key) const { return find(key) != end(); }
  size_type count(const RecordKey& key) const { return contains(key) ? 1 : 0; }
  Value& at(const RecordKey& key) {
    iterator found = find(key);
    if (found == end()) throw std::out_of_range("no such record key");
    return found->second;
  }
  const Value& at(const RecordKey& key) const {
    const_iterator found = find(key);
    if (found == end()) throw std::out_of_range("no such record key");
    return found->second;
  }

  // Inserts when the key is absent; the entry and whether it was inserted.
  template <class K, class... Arguments>
  std::pair<iterator, bool> try_emplace(K&& key, Arguments&&... arguments) {
    RecordKey recordKey(std::forward<K>(key));
    iterator at = lowerBound(recordKey);
    if (at != entries_.end() && at->first == recordKey) return {at, false};
    return {entries_.emplace(at, std::piecewise_construct, std::forward_as_tuple(std::move(recordKey)),
                             std::forward_as_tuple(std::forward<Arguments>(arguments)...)),
            true};
  }
  template <class K, class V>
  std::pair<iterator, bool> emplace(K&& key, V&& value) {
    return try_emplace(std::forward<K>(key), std::forward<V>(value));
  }
  std::pair<iterator, bool> insert(value_type entry) { return try_emplace(std::move(entry.first), std::move(entry.second)); }
  template <class K, class V>
  std::pair<iterator, bool> insert_or_assign(K&& key, V&& value) {
    auto [at, inserted] = try_emplace(std::forward<K>(key), std::forward<V>(value));
    if (!inserted) at->second = std::forward<V>(value);
    return {at, inserted};
  }
  Value& operator[](const RecordKey& key) { return try_emplace(key).first->second; }

  size_type erase(const RecordKey& key) {
    iterator found = find(key);
    if (found == end()) return 0;
    entries_.erase(found);
    return 1;
  }
  iterator erase(const_iterator position) { return entries_.erase(position); }

  bool operator==(const SortedKeyMap&) const = default;

 private:
  // Entries come in key order when read or built in order: the end is tried first.
  iterator lowerBound(const RecordKey& key) {
    if (entries_.empty() || entries_.back().first < key) return entries_.end();
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const value_type& entry, const RecordKey& k) { return entry.first < k; });
  }
  const_iterator lowerBound(const RecordKey& key) const {
    if (entries_.empty() || entries_.back().first < key) return entries_.end();
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const value_type& entry, const RecordKey& k) { return entry.first < k; });
  }

  Entries entries_;
};

}  // namespace records
