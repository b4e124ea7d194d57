#pragma once

namespace vellox::detail {

// The smaller of (the larger of the value and lower) and upper; a NaN value stays NaN.
inline float clamped(float value, float lower, float upper) {
  float raised = value < lower ? lower : value;
  return raised > upper ? upper : raised;
}

// max(value, 0) with NaN giving 0.
inline float nonNegative(float value) { return value > 0 ? value : 0; }

}  // namespace vellox::detail
