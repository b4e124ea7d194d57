#pragma once

// Hash feeding for the scene's values: fields are combined in declaration order, and
// floating-point fields by their bit pattern with -0 fed as +0, so values that compare
// equal hash alike.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vellox::hashing {

inline void combine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

inline std::size_t ofFloat(float value) {
  if (value == 0.0f) value = 0.0f;
  return std::bit_cast<std::uint32_t>(value);
}

inline std::size_t ofDouble(double value) {
  if (value == 0.0) value = 0.0;
  return static_cast<std::size_t>(std::bit_cast<std::uint64_t>(value));
}

template <class T>
std::size_t of(const T& value);

template <class T>
std::size_t of(const std::optional<T>& value) {
  std::size_t seed = value.has_value();
  if (value) combine(seed, of(*value));
  return seed;
}

// A list feeds its count, then its elements in order.
template <class T>
std::size_t of(const std::vector<T>& values) {
  std::size_t seed = values.size();
  for (const auto& value : values) combine(seed, of(value));
  return seed;
}

template <class T>
std::size_t of(const T& value) {
  if constexpr (std::same_as<T, float>)
    return ofFloat(value);
  else if constexpr (std::same_as<T, double>)
    return ofDouble(value);
  else
    return std::hash<T>{}(value);
}

// Combines every argument in order.
template <class... Ts>
std::size_t fields(const Ts&... values) {
  std::size_t seed = 0;
  (combine(seed, of(values)), ...);
  return seed;
}

}  // namespace vellox::hashing
