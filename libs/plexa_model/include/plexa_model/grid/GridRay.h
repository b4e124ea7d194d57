#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridHalfPlaneKind.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_model {

struct GridHalfPlane;

// A half line of the grid from `point` in `direction`; the start belongs to it when closed.
struct GridRay {
  static constexpr std::string_view debugTypeName = "GridRay";

  GridPoint point;
  GridDirection direction = GridDirection::up;
  GridRayKind kind = GridRayKind::closed;

  constexpr GridRay() = default;
  constexpr GridRay(GridPoint point, GridDirection direction, GridRayKind kind)
      : point(point), direction(direction), kind(kind) {}

  // The line the ray lies on.
  constexpr GridLine line() const { return GridLine(point, plexa_model::orientation(direction)); }

  // The half plane the ray points into, bounded by the perpendicular line through the start.
  GridHalfPlane halfPlane() const;

  // The rest of the ray's line: every grid point of the line lies in exactly one of the two.
  constexpr GridRay inversed() const {
    return GridRay(point, plexa_model::opposite(direction), plexa_model::inversed(kind));
  }

  constexpr bool containsPoint(const GridPoint& other) const {
    GridLine ownLine = line();
    if (!ownLine.containsPoint(other)) return false;
    GridAxis along = ownLine.lineAxis();
    return liesBeyond(other.coordinate(along), point.coordinate(along), plexa_model::axisDirection(direction),
                      kind == GridRayKind::closed);
  }

  constexpr bool operator==(const GridRay&) const = default;

  std::string debugDescription() const;
};

}  // namespace plexa_model
