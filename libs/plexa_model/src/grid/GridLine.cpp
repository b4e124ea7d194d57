#include "plexa_model/grid/GridLine.h"

#include "plexa_model/grid/GridHalfPlane.h"

namespace plexa_model {

GridHalfPlane GridLine::openHalfPlane(GridAxisDirection inDirection) const {
  return GridHalfPlane(*this, inDirection, GridHalfPlaneKind::open);
}

GridHalfPlane GridLine::closedHalfPlane(GridAxisDirection inDirection) const {
  return GridHalfPlane(*this, inDirection, GridHalfPlaneKind::closed);
}

}  // namespace plexa_model
