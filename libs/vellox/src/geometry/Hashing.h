#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "vellox/geometry/Rect.h"

namespace vellox::detail {

// Feeds values into one hash in order; floats by their bit pattern with -0 as +0 so that
// values that compare equal hash alike.
class Hasher {
 public:
  void combine(std::uint64_t value) {
    // 64-bit mix (splitmix finaliser) folded into the running state.
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    value ^= value >> 31;
    state_ = (state_ ^ value) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
  }
  void combine(float value) { combine(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value == 0 ? 0.0f : value))); }
  void combine(const Rect& rect) {
    combine(rect.origin.x);
    combine(rect.origin.y);
    combine(rect.size.width);
    combine(rect.size.height);
  }
  std::size_t finalize() const { return static_cast<std::size_t>(state_); }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace vellox::detail
