#pragma once

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"

namespace plexa_model {

// Which edge to pick when a point lies in more than one sector (on a diagonal, or at the centre):
// an edge of `edgeOrientation` first, and of two parallel candidates the one on the `axisDirection`
// side (`up`: bottom or right, `down`: top or left).
struct GridRectEdgeSectorResolveOptions {
  GridOrientation edgeOrientation;
  GridAxisDirection axisDirection;
};

}  // namespace plexa_model
