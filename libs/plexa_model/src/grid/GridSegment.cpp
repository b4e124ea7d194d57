#include "plexa_model/grid/GridSegment.h"

#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridHalfStripe.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridStripe.h"
#include "plexa_model/grid/SubGridSegment.h"

namespace plexa_model {

// An inward port at the start faces along the segment; at the end it faces back.
GridPort GridSegment::startPort(GridSegmentPortDirection inDirection) const {
  GridDirection along = direction();
  return GridPort(startPoint(), inDirection == GridSegmentPortDirection::inwards ? along : opposite(along));
}

GridPort GridSegment::endPort(GridSegmentPortDirection inDirection) const {
  GridDirection along = direction();
  return GridPort(endPoint(), inDirection == GridSegmentPortDirection::inwards ? opposite(along) : along);
}

SubGridPoint GridSegment::locatePointAtLength(SubGridScalar length) const {
  return SubGridSegment(*this).locatePointAtLength(length);
}

GridHalfPlane GridSegment::openHalfPlane(GridAxisDirection inDirection) const { return line.openHalfPlane(inDirection); }

GridHalfPlane GridSegment::closedHalfPlane(GridAxisDirection inDirection) const {
  return line.closedHalfPlane(inDirection);
}

GridStripe GridSegment::perpendicularStripe() const { return GridStripe(*this); }

GridHalfStripe GridSegment::openHalfStripe(GridAxisDirection inDirection) const {
  return GridHalfStripe(*this, inDirection, GridHalfStripeKind::open);
}

GridHalfStripe GridSegment::closedHalfStripe(GridAxisDirection inDirection) const {
  return GridHalfStripe(*this, inDirection, GridHalfStripeKind::closed);
}

}  // namespace plexa_model
