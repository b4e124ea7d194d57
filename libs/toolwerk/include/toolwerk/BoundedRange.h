#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace toolwerk {

enum class RangeKind { halfOpen, closed };

// A range of ordered values given by its two bounds: lowerBound..<upperBound (half-open: the
// upper bound does not belong to it) or lowerBound...upperBound (closed: both bounds belong).
template <std::totally_ordered T, RangeKind kind>
class BasicRange {
 public:
  using Bound = T;

  BasicRange(T lowerBound, T upperBound) : lowerBound_(std::move(lowerBound)), upperBound_(std::move(upperBound)) {
    precondition(!(upperBound_ < lowerBound_), "Range requires lowerBound <= upperBound");
  }
  static BasicRange uncheckedBounds(T lowerBound, T upperBound) {
    return BasicRange(Unchecked{}, std::move(lowerBound), std::move(upperBound));
  }

  const T& lowerBound() const { return lowerBound_; }
  const T& upperBound() const { return upperBound_; }

  bool isEmpty() const {
    if constexpr (kind == RangeKind::closed)
      return false;
    else
      return !(lowerBound_ < upperBound_);
  }
  bool contains(const T& value) const {
    if constexpr (kind == RangeKind::closed)
      return !(value < lowerBound_) && !(upperBound_ < value);
    else
      return !(value < lowerBound_) && value < upperBound_;
  }

  bool operator==(const BasicRange&) const = default;
  std::string description() const {
    return debugText(lowerBound_) + (kind == RangeKind::closed ? "..." : "..<") + debugText(upperBound_);
  }

 private:
  struct Unchecked {};
  BasicRange(Unchecked, T lowerBound, T upperBound)
      : lowerBound_(std::move(lowerBound)), upperBound_(std::move(upperBound)) {}

  T lowerBound_;
  T upperBound_;
};

template <class T>
using HalfOpenRange = BasicRange<T, RangeKind::halfOpen>;
template <class T>
using ClosedRange = BasicRange<T, RangeKind::closed>;

// A range with both ends known, made from its bounds without checking them.
template <class R>
concept BoundedRange = requires(const R& range, const typename R::Bound& bound) {
  { range.lowerBound() } -> std::convertible_to<typename R::Bound>;
  { range.upperBound() } -> std::convertible_to<typename R::Bound>;
  { R::uncheckedBounds(bound, bound) } -> std::same_as<R>;
};

// A value that steps by a signed integer: an integer, or a type with advancedBy(n).
template <class T>
concept SignedIntegerStrideable = std::integral<T> || requires(const T& value, std::int64_t n) {
  { value.advancedBy(n) } -> std::convertible_to<T>;
};

// max(value, lo), then min of that and hi. A NaN stays NaN.
template <std::totally_ordered T>
T clamped(const T& value, const ClosedRange<T>& range) {
  const T& atLeastLower = range.lowerBound() >= value ? range.lowerBound() : value;
  return range.upperBound() < atLeastLower ? range.upperBound() : atLeastLower;
}

// Clamps to lo...(hi - 1); the range must not be empty.
template <SignedIntegerStrideable T>
T clamped(const T& value, const HalfOpenRange<T>& range) {
  precondition(!range.isEmpty(), "Range cannot be empty");
  T last = [&] {
    if constexpr (std::integral<T>)
      return static_cast<T>(range.upperBound() - 1);
    else
      return range.upperBound().advancedBy(-1);
  }();
  return clamped(value, ClosedRange<T>::uncheckedBounds(range.lowerBound(), last));
}

// From the smaller lower bound to the larger upper bound; the two ranges need not touch
// (0..<2 and 5..<7 give 0..<7).
template <BoundedRange R>
R union_(const R& a, const R& b) {
  return R::uncheckedBounds(std::min(a.lowerBound(), b.lowerBound()), std::max(a.upperBound(), b.upperBound()));
}

template <BoundedRange R>
void formUnion(R& range, const R& other) {
  range = union_(range, other);
}

}  // namespace toolwerk
