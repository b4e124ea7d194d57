#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridHalfPlaneKind.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/GridStripe.h"

namespace plexa_model {

// The part of a stripe on one side of a base line that crosses it: the region a segment sweeps
// when it is pushed along its perpendicular in one direction.
struct GridHalfStripe {
  static constexpr std::string_view debugTypeName = "GridHalfStripe";

  GridStripe stripe;
  // The coordinate of the base line.
  GridScalar coordinate;
  GridAxisDirection axisDirection;
  // Whether the base line belongs to the region.
  GridHalfStripeKind kind;

  constexpr GridHalfStripe(const GridStripe& stripe, GridScalar coordinate, GridAxisDirection axisDirection,
                           GridHalfStripeKind kind)
      : stripe(stripe), coordinate(coordinate), axisDirection(axisDirection), kind(kind) {}

  // Swept by the segment: the base line is the segment's line.
  constexpr GridHalfStripe(const GridSegment& segment, GridAxisDirection axisDirection, GridHalfStripeKind kind)
      : GridHalfStripe(GridStripe(segment), segment.line.coordinate, axisDirection, kind) {}

  // The part of the half plane between two coordinates along its line, in any order.
  constexpr GridHalfStripe(const GridHalfPlane& halfPlane, GridScalar startCoordinate, GridScalar endCoordinate)
      : GridHalfStripe(GridStripe(startCoordinate, endCoordinate, perpendicular(halfPlane.line.orientation)),
                       halfPlane.line.coordinate, halfPlane.axisDirection,
                       sameCaseKind<GridHalfStripeKind>(halfPlane.kind)) {}

  constexpr GridOrientation orientation() const { return stripe.orientation; }

  // The base line, across the band.
  constexpr GridLine line() const { return GridLine(coordinate, perpendicular(stripe.orientation)); }

  constexpr GridHalfPlane halfPlane() const {
    return GridHalfPlane(line(), axisDirection, sameCaseKind<GridHalfPlaneKind>(kind));
  }

  // The segment on the base line across the band, running towards greater (`up`) or smaller
  // (`down`) coordinates.
  constexpr GridSegment segment(GridAxisDirection inDirection) const {
    return inDirection == GridAxisDirection::up ? GridSegment(line(), stripe.lowerCoordinate, stripe.upperCoordinate)
                                                : GridSegment(line(), stripe.upperCoordinate, stripe.lowerCoordinate);
  }

  constexpr bool containsPoint(const GridPoint& point) const {
    return stripe.containsPoint(point) && halfPlane().containsPoint(point);
  }

  constexpr bool operator==(const GridHalfStripe&) const = default;

  std::string debugDescription() const;
};

}  // namespace plexa_model
