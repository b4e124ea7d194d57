#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_model {

// The closed corner region beyond a centre point: both boundary half lines and the centre
// belong to it.
struct GridQuadrant {
  static constexpr std::string_view debugTypeName = "GridQuadrant";

  GridPoint center;
  GridAxisDirection horizontalAxisDirection;
  GridAxisDirection verticalAxisDirection;

  constexpr GridQuadrant(const GridPoint& center, GridAxisDirection horizontalAxisDirection,
                         GridAxisDirection verticalAxisDirection)
      : center(center), horizontalAxisDirection(horizontalAxisDirection), verticalAxisDirection(verticalAxisDirection) {}

  // The direction fixes the side of its own orientation, the axis direction the other one.
  static constexpr GridQuadrant fromDirection(const GridPoint& center, GridDirection direction,
                                              GridAxisDirection axisDirectionForOtherOrientation) {
    GridAxisDirection own = axisDirection(direction);
    return orientation(direction) == GridOrientation::horizontal
               ? GridQuadrant(center, own, axisDirectionForOtherOrientation)
               : GridQuadrant(center, axisDirectionForOtherOrientation, own);
  }

  constexpr GridDirection horizontalDirection() const {
    return gridDirection(GridOrientation::horizontal, horizontalAxisDirection);
  }
  constexpr GridDirection verticalDirection() const {
    return gridDirection(GridOrientation::vertical, verticalAxisDirection);
  }
  constexpr GridDirection direction(GridOrientation forOrientation) const {
    return forOrientation == GridOrientation::horizontal ? horizontalDirection() : verticalDirection();
  }

  constexpr GridLine horizontalLine() const { return GridLine(center.y, GridOrientation::horizontal); }
  constexpr GridLine verticalLine() const { return GridLine(center.x, GridOrientation::vertical); }

  // The quadrant is the intersection of these two.
  constexpr GridHalfPlane horizontalHalfPlane() const {
    return GridHalfPlane(horizontalLine(), verticalAxisDirection, GridHalfPlaneKind::closed);
  }
  constexpr GridHalfPlane verticalHalfPlane() const {
    return GridHalfPlane(verticalLine(), horizontalAxisDirection, GridHalfPlaneKind::closed);
  }

  // Moves the point along the orientation onto the centre's perpendicular line.
  constexpr GridPoint projectPoint(const GridPoint& point, GridOrientation inOrientation) const {
    return inOrientation == GridOrientation::vertical ? GridPoint(point.x, center.y) : GridPoint(center.x, point.y);
  }

  constexpr bool containsPoint(const GridPoint& point) const {
    return liesBeyond(point.x, center.x, horizontalAxisDirection, true) &&
           liesBeyond(point.y, center.y, verticalAxisDirection, true);
  }

  constexpr bool operator==(const GridQuadrant&) const = default;

  std::string debugDescription() const;
};

}  // namespace plexa_model
