#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace vellox::detail {

// Equal, or apart by no more than the square root of the float epsilon relative to the larger
// magnitude (with a tiny absolute floor near zero).
inline bool approximatelyEqual(float a, float b) {
  if (a == b) return true;
  constexpr float absoluteTolerance = std::bit_cast<float>(std::uint32_t{0x00000B50});
  constexpr float relativeTolerance = std::bit_cast<float>(std::uint32_t{0x39B504F3});
  float difference = std::fabs(a - b);
  if (!std::isfinite(difference)) return false;
  return difference <= std::max(absoluteTolerance, relativeTolerance * std::max(std::fabs(a), std::fabs(b)));
}

}  // namespace vellox::detail
