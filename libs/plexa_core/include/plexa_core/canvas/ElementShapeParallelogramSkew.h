#pragma once

#include <string_view>

#include "plexa_model/grid/GridRect.h"

namespace plexa_core {

// How far a parallelogram element's sides lean: small frames lean less, so that their slanted
// sides keep some height to attach relationships to. The relationship drawing reads it too.
enum class ElementShapeParallelogramSkew { large, small };

// `large` when the frame is at least 6 grid units wide and 4 high, `small` otherwise.
constexpr ElementShapeParallelogramSkew elementShapeParallelogramSkew(const plexa_model::GridRect& elementFrame) {
  return elementFrame.width().value >= 6 && elementFrame.height().value >= 4 ? ElementShapeParallelogramSkew::large
                                                                             : ElementShapeParallelogramSkew::small;
}

// The horizontal distance by which the top-left and bottom-right corners move, in canvas points
// at the dimension factor d: 17 × d for `large`, 8 × d for `small`.
constexpr float skewOffset(ElementShapeParallelogramSkew skew, float dimensionFactor) {
  return (skew == ElementShapeParallelogramSkew::large ? 17.0f : 8.0f) * dimensionFactor;
}

constexpr std::string_view toString(ElementShapeParallelogramSkew skew) {
  return skew == ElementShapeParallelogramSkew::large ? "large" : "small";
}

}  // namespace plexa_core
