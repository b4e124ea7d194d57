#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>

namespace toolwerk {

template <std::integral T>
constexpr bool isEven(T value) {
  return value % 2 == 0;
}

template <std::integral T>
constexpr bool isOdd(T value) {
  return !isEven(value);
}

// The default norm: the absolute value of a number, or a value's own magnitude().
template <class T>
auto magnitude(const T& value) {
  if constexpr (std::is_arithmetic_v<T>)
    return std::abs(value);
  else
    return value.magnitude();
}

// Equal values always match; otherwise |a - b| (by the norm) must be finite and within
// max(absoluteTolerance, relativeTolerance * the larger norm). Tolerances are not validated.
template <class T, class Magnitude, class Norm>
  requires std::floating_point<Magnitude>
bool isApproximatelyEqual(const T& value, const T& other, Magnitude absoluteTolerance, Magnitude relativeTolerance,
                          Norm&& norm) {
  if (value == other) return true;
  Magnitude delta = std::invoke(norm, value - other);
  Magnitude scale = std::max<Magnitude>(std::invoke(norm, value), std::invoke(norm, other));
  Magnitude bound = std::max(absoluteTolerance, scale * relativeTolerance);
  return std::isfinite(delta) && delta <= bound;
}

template <class T, std::floating_point Magnitude>
bool isApproximatelyEqual(const T& value, const T& other, Magnitude absoluteTolerance, Magnitude relativeTolerance) {
  return isApproximatelyEqual(value, other, absoluteTolerance, relativeTolerance,
                              [](const T& v) -> Magnitude { return magnitude(v); });
}

// The absolute tolerance is the relative one times the smallest positive normal magnitude.
template <class T, std::floating_point Magnitude, class Norm>
bool isApproximatelyEqualWithRelativeTolerance(const T& value, const T& other, Magnitude relativeTolerance,
                                               Norm&& norm) {
  return isApproximatelyEqual(value, other, relativeTolerance * std::numeric_limits<Magnitude>::min(),
                              relativeTolerance, std::forward<Norm>(norm));
}

}  // namespace toolwerk
