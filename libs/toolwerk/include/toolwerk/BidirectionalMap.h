#pragma once

#include <initializer_list>
#include <optional>
#include <ranges>
#include <string>
#include <unordered_map>
#include <utility>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/Hasher.h"

namespace toolwerk {

// A one-to-one map that looks up from either side. Its elements are the (left, right) pairs in
// the order of the left-to-right map. A new link silently breaks whichever old links it
// conflicts with, on either side.
template <Hashable Left, Hashable Right>
class BidirectionalMap {
 public:
  using LeftToRight = std::unordered_map<Left, Right>;
  using const_iterator = typename LeftToRight::const_iterator;
  using iterator = const_iterator;
  using value_type = typename LeftToRight::value_type;

  // What a link replaced: the right value the left was linked to, and the left value the right
  // was linked to.
  struct PreviousValues {
    std::optional<Right> previousRight;
    std::optional<Left> previousLeft;
    bool operator==(const PreviousValues&) const = default;
  };

  BidirectionalMap() = default;

  // Every left and every right value must occur once.
  template <std::ranges::input_range R>
  static BidirectionalMap fromUniqueValuePairs(R&& pairs) {
    BidirectionalMap map;
    for (auto&& [left, right] : pairs) map.associateUnique(left, right);
    return map;
  }
  BidirectionalMap(std::initializer_list<std::pair<Left, Right>> pairs) {
    for (const auto& [left, right] : pairs) associateUnique(left, right);
  }

  std::optional<Right> right(const Left& left) const { return lookUp(leftToRight_, left); }
  std::optional<Left> left(const Right& right) const { return lookUp(rightToLeft_, right); }

  // Associates when present, disassociates when absent.
  void setRight(const Left& left, const std::optional<Right>& right) {
    if (right)
      associate(left, *right);
    else
      disassociateLeft(left);
  }
  void setLeft(const Right& right, const std::optional<Left>& left) {
    if (left)
      associate(*left, right);
    else
      disassociateRight(right);
  }

  // Associating l with the r it already has returns (r, absent) and leaves the map as it was.
  PreviousValues associate(const Left& left, const Right& right) {
    PreviousValues previous{disassociateLeft(left), disassociateRight(right)};
    leftToRight_.emplace(left, right);
    rightToLeft_.emplace(right, left);
    return previous;
  }

  std::optional<Right> disassociateLeft(const Left& left) { return unlink(leftToRight_, rightToLeft_, left); }
  std::optional<Left> disassociateRight(const Right& right) { return unlink(rightToLeft_, leftToRight_, right); }

  void disassociateAll(bool keepCapacity = false) {
    if (keepCapacity) {
      leftToRight_.clear();
      rightToLeft_.clear();
    } else {
      leftToRight_ = {};
      rightToLeft_ = {};
    }
  }

  bool containsLeft(const Left& left) const { return leftToRight_.contains(left); }
  bool containsRight(const Right& right) const { return rightToLeft_.contains(right); }

  // Each in its own map's order, so the two need not correspond position by position.
  auto leftValues() const { return std::views::keys(leftToRight_); }
  auto rightValues() const { return std::views::keys(rightToLeft_); }

  BidirectionalMap<Right, Left> inverse() const { return BidirectionalMap<Right, Left>(rightToLeft_, leftToRight_); }

  std::optional<const_iterator> indexForLeft(const Left& left) const { return position(left); }
  std::optional<const_iterator> indexForRight(const Right& right) const {
    auto found = rightToLeft_.find(right);
    if (found == rightToLeft_.end()) return std::nullopt;
    return position(found->second);
  }

  const_iterator begin() const { return leftToRight_.begin(); }
  const_iterator end() const { return leftToRight_.end(); }
  std::size_t size() const { return leftToRight_.size(); }
  bool empty() const { return leftToRight_.empty(); }

  bool operator==(const BidirectionalMap& other) const { return leftToRight_ == other.leftToRight_; }

  // "[left: right, ...]"
  std::string description() const {
    std::string text = "[";
    for (const auto& [left, right] : leftToRight_) {
      if (text.size() > 1) text += ", ";
      text += debugText(left) + ": " + debugText(right);
    }
    if (leftToRight_.empty()) text += ":";
    return text + "]";
  }

 private:
  template <Hashable, Hashable>
  friend class BidirectionalMap;

  BidirectionalMap(std::unordered_map<Left, Right> leftToRight, std::unordered_map<Right, Left> rightToLeft)
      : leftToRight_(std::move(leftToRight)), rightToLeft_(std::move(rightToLeft)) {}

  void associateUnique(const Left& left, const Right& right) {
    precondition(!containsLeft(left), "Duplicate left value in unique value pairs");
    precondition(!containsRight(right), "Duplicate right value in unique value pairs");
    associate(left, right);
  }

  std::optional<const_iterator> position(const Left& left) const {
    auto found = leftToRight_.find(left);
    if (found == leftToRight_.end()) return std::nullopt;
    return found;
  }

  template <class From>
  static std::optional<typename From::mapped_type> lookUp(const From& map, const typename From::key_type& key) {
    auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
  }

  // Removes the link of `key` from `forward` and its counterpart from `backward`.
  template <class Forward, class Backward>
  static std::optional<typename Forward::mapped_type> unlink(Forward& forward, Backward& backward,
                                                             const typename Forward::key_type& key) {
    auto found = forward.find(key);
    if (found == forward.end()) return std::nullopt;
    typename Forward::mapped_type linked = std::move(found->second);
    forward.erase(found);
    backward.erase(linked);
    return linked;
  }

  std::unordered_map<Left, Right> leftToRight_;
  std::unordered_map<Right, Left> rightToLeft_;
};

}  // namespace toolwerk
