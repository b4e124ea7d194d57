#pragma once

namespace vellox::detail {

// The smaller of (the larger of the value and lower) and upper; a NaN value stays NaN.
inline float clamped(float value, float lower, float upper) {
  float raised = value < lower ? lower : value;
  return raised > upper ? upper : raised;
}

}  // namespace vellox::detail
