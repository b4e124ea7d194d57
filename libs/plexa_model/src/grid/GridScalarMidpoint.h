#pragma once

#include <algorithm>

#include "plexa_model/grid/GridScalar.h"

namespace plexa_model {

// The midpoint between two coordinates: the lower or the upper one when their distance is odd.
inline GridScalar gridScalarMidpoint(GridScalar a, GridScalar b, bool upper) {
  GridScalar low = std::min(a, b), high = std::max(a, b);
  GridScalar half = (high - low) / 2;
  return upper ? high - half : low + half;
}

}  // namespace plexa_model
