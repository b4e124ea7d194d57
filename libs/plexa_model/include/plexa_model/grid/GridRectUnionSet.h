#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plexa_model/collections/PersistentHashMap.h"
#include "plexa_model/grid/GridRect.h"

namespace plexa_model {

// A key of any hashable type, so identifiers of different object kinds can share one set. Two
// keys are the same when they are equal values of the same type.
class GridRectUnionSetKey {
 public:
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, GridRectUnionSetKey>) &&
            std::equality_comparable<std::remove_cvref_t<T>> &&
            requires(const std::remove_cvref_t<T>& value) { std::hash<std::remove_cvref_t<T>>{}(value); }
  GridRectUnionSetKey(T&& value)  // NOLINT: any identifier serves as a key where one is expected
      : value_(std::forward<T>(value)),
        hash_(mixedHash(typeid(std::remove_cvref_t<T>), std::hash<std::remove_cvref_t<T>>{}(
                                                             *std::any_cast<std::remove_cvref_t<T>>(&value_)))),
        equal_(&equalValues<std::remove_cvref_t<T>>) {}

  std::size_t hash() const { return hash_; }

  bool operator==(const GridRectUnionSetKey& other) const {
    return hash_ == other.hash_ && value_.type() == other.value_.type() && equal_(value_, other.value_);
  }

 private:
  template <class T>
  static bool equalValues(const std::any& a, const std::any& b) {
    return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
  }
  static std::size_t mixedHash(std::type_index type, std::size_t valueHash) {
    std::size_t seed = type.hash_code();
    return seed ^ (valueHash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
  }

  std::any value_;
  std::size_t hash_;
  bool (*equal_)(const std::any&, const std::any&);
};

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::GridRectUnionSetKey> {
  std::size_t operator()(const plexa_model::GridRectUnionSetKey& key) const noexcept { return key.hash(); }
};

namespace plexa_model {

// Whether a frame reaches a side of the union that `replacement` (if any) does not reach: only then
// can the union shrink.
bool gridRectLeavesUnionBorder(const GridRect& frame, const GridRect& unionRect, const GridRect* replacement);

// Keyed frames together with their union, kept current edit by edit: new or growing frames only
// widen the union, and the frames are visited again only when a frame that reached the union's
// border leaves it (removed, or replaced by one that no longer reaches that side).
//
// The frames are stored in a PersistentHashMap, so copies share them and copying is constant time;
// a change after a copy copies only the nodes it touches.
template <class KeyType, class KeyHash = std::hash<KeyType>>
class GridRectUnionSetOf {
 public:
  using Key = KeyType;

  // The union of every stored frame; none when no frame is stored.
  const std::optional<GridRect>& unionRect() const { return unionRect_; }

  // Stores each (key, frame) pair, replacing the frame of a key already stored.
  template <std::ranges::input_range R>
  void updateRects(const R& rects) {
    bool recompute = false;
    for (const auto& [key, rect] : rects) recompute = updateRect(asKey(key), rect, recompute);
    if (recompute) recomputeUnion();
  }
  void updateRects(std::initializer_list<std::pair<Key, GridRect>> rects) {
    updateRects<std::initializer_list<std::pair<Key, GridRect>>>(rects);
  }

  // Removes the frames of the keys; keys not stored are ignored.
  template <std::ranges::input_range R>
  void removeRects(const R& keys) {
    bool recompute = false;
    for (const auto& key : keys) recompute = removeRect(asKey(key), recompute);
    if (recompute) recomputeUnion();
  }
  void removeRects(std::initializer_list<Key> keys) { removeRects<std::initializer_list<Key>>(keys); }

  std::size_t size() const { return rects_.size(); }
  bool sharesStorageWith(const GridRectUnionSetOf& other) const { return rects_.sharesNodesWith(other.rects_); }

 private:
  // A key given as a Key is used as it is; anything else is converted once.
  template <class K>
  static decltype(auto) asKey(const K& key) {
    if constexpr (std::same_as<K, Key>)
      return (key);
    else
      return Key(key);
  }

  // Each returns whether the union must be recomputed from all frames; while it need not, the
  // union is kept exact after every step.
  bool updateRect(const Key& key, const GridRect& rect, bool recompute) {
    const auto [stored, inserted] = rects_.insertOrFindMutable({key, rect});
    if (!inserted) {
      const GridRect previous = *stored;
      *stored = rect;
      if (recompute) return true;
      // Every side that the previous frame did not hold is still held by another frame, so the
      // union stays exact unless the replacement gives up a side.
      if (gridRectLeavesUnionBorder(previous, *unionRect_, &rect)) return true;
    } else if (recompute) {
      return true;
    }
    unionRect_ = unionRect_ ? unionRect_->union_(rect) : rect;
    return false;
  }
  bool removeRect(const Key& key, bool recompute) {
    const GridRect* stored = rects_.findValue(key);
    if (stored == nullptr) return recompute;
    const bool touchesBorder = !recompute && gridRectLeavesUnionBorder(*stored, *unionRect_, nullptr);
    rects_.erase(key);
    return recompute || touchesBorder;
  }
  void recomputeUnion() { unionRect_ = GridRect::formingUnionOf(rects_ | std::views::values); }

  std::optional<GridRect> unionRect_;
  PersistentHashMap<Key, GridRect, NoEntryExtra, KeyHash> rects_;
};

// Frames under keys of any hashable type.
using GridRectUnionSet = GridRectUnionSetOf<GridRectUnionSetKey>;

}  // namespace plexa_model
