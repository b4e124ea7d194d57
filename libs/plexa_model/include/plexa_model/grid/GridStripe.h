#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

namespace gridstripepointposition {
// Outside, beyond the upper coordinate (`up`) or below the lower one (`down`).
struct InDirection {
  GridAxisDirection axisDirection;
  constexpr bool operator==(const InDirection&) const = default;
};
struct Inside {
  constexpr bool operator==(const Inside&) const = default;
};
}  // namespace gridstripepointposition

// Where a point lies relative to a stripe, measured across the band.
class GridStripePointPosition
    : public TaggedUnion<gridstripepointposition::InDirection, gridstripepointposition::Inside> {
 public:
  using InDirection = gridstripepointposition::InDirection;
  using Inside = gridstripepointposition::Inside;

  static constexpr GridStripePointPosition inDirection(GridAxisDirection axisDirection) {
    return GridStripePointPosition(InDirection{axisDirection});
  }
  static constexpr GridStripePointPosition inside() { return GridStripePointPosition(Inside{}); }

  friend constexpr bool operator==(const GridStripePointPosition& a, const GridStripePointPosition& b) {
    return a.sameCaseAndPayload(b);
  }

 private:
  using TaggedUnion::TaggedUnion;
};

// The closed band between two parallel lines, running in `orientation`: a vertical stripe holds
// the points with lowerCoordinate <= x <= upperCoordinate.
struct GridStripe {
  static constexpr std::string_view debugTypeName = "GridStripe";

  GridScalar lowerCoordinate;
  GridScalar upperCoordinate;
  GridOrientation orientation = GridOrientation::horizontal;

  // The two bounds in any order.
  constexpr GridStripe(GridScalar from, GridScalar to, GridOrientation inOrientation)
      : lowerCoordinate(std::min(from, to)), upperCoordinate(std::max(from, to)), orientation(inOrientation) {}

  // The band across the segment's line that the segment spans.
  explicit constexpr GridStripe(const GridSegment& perpendicularToSegment)
      : GridStripe(perpendicularToSegment.minCoordinate(), perpendicularToSegment.maxCoordinate(),
                   perpendicular(perpendicularToSegment.orientation())) {}

  constexpr GridScalar outerCoordinate(GridAxisDirection forAxisDirection) const {
    return forAxisDirection == GridAxisDirection::up ? upperCoordinate : lowerCoordinate;
  }

  constexpr GridLine lowerLine() const { return GridLine(lowerCoordinate, orientation); }
  constexpr GridLine upperLine() const { return GridLine(upperCoordinate, orientation); }
  constexpr GridLine outerLine(GridAxisDirection forAxisDirection) const {
    return GridLine(outerCoordinate(forAxisDirection), orientation);
  }

  constexpr bool containsPoint(const GridPoint& point) const {
    GridScalar across = acrossCoordinate(point);
    return lowerCoordinate <= across && across <= upperCoordinate;
  }

  constexpr GridStripePointPosition positionOfPoint(const GridPoint& point) const {
    GridScalar across = acrossCoordinate(point);
    if (across < lowerCoordinate) return GridStripePointPosition::inDirection(GridAxisDirection::down);
    if (across > upperCoordinate) return GridStripePointPosition::inDirection(GridAxisDirection::up);
    return GridStripePointPosition::inside();
  }

  constexpr bool operator==(const GridStripe&) const = default;

  std::string debugDescription() const;

 private:
  constexpr GridScalar acrossCoordinate(const GridPoint& point) const {
    return point.coordinate(perpendicularAxis(orientation));
  }
};

}  // namespace plexa_model
