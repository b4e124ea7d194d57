#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace toolwerk {

// Feeds values one after another into one hash, so that a type's std::hash can combine its
// fields in order.
class Hasher {
 public:
  template <class T>
  Hasher& combine(const T& value) {
    // 64-bit variant of the usual golden-ratio mixing step.
    std::uint64_t h = static_cast<std::uint64_t>(std::hash<T>{}(value));
    state_ ^= h + 0x9e3779b97f4a7c15ull + (state_ << 12) + (state_ >> 4);
    return *this;
  }

  std::size_t finalize() const { return static_cast<std::size_t>(state_); }

 private:
  std::uint64_t state_ = 0;
};

template <class T>
concept Hashable = requires(const T& value) {
  { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
};

}  // namespace toolwerk
