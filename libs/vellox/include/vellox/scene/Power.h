#pragma once

#include <cmath>
#include <concepts>

namespace vellox {

// The exponent operator of the geometry code (C++ has no `**`): single-precision powf.
inline float power(float base, float exponent) { return std::pow(base, exponent); }

// The integer exponent is converted to float first, then the same power function applies.
template <std::integral Exponent>
float power(float base, Exponent exponent) {
  return std::pow(base, static_cast<float>(exponent));
}

}  // namespace vellox
