#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridHalfPlaneKind.h"
#include "plexa_model/grid/GridHalfPlaneLineIntersection.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRay.h"
#include "plexa_model/grid/GridSegment.h"

namespace plexa_model {

// All grid points on one side of a line: from the line towards greater (`up`) or smaller
// (`down`) coordinates on its coordinate axis, the line itself included when closed.
struct GridHalfPlane {
  static constexpr std::string_view debugTypeName = "GridHalfPlane";

  GridLine line;
  GridAxisDirection axisDirection = GridAxisDirection::up;
  GridHalfPlaneKind kind = GridHalfPlaneKind::closed;

  constexpr GridHalfPlane() = default;
  constexpr GridHalfPlane(const GridLine& line, GridAxisDirection axisDirection, GridHalfPlaneKind kind)
      : line(line), axisDirection(axisDirection), kind(kind) {}

  // The half plane the direction points into from the point, bounded by the line through the
  // point across the direction.
  constexpr GridHalfPlane(const GridPoint& point, GridDirection direction, GridHalfPlaneKind kind)
      : GridHalfPlane(GridLine(point, perpendicular(plexa_model::orientation(direction))),
                      plexa_model::axisDirection(direction), kind) {}

  explicit constexpr GridHalfPlane(const GridRay& ray)
      : GridHalfPlane(ray.point, ray.direction, sameCaseKind<GridHalfPlaneKind>(ray.kind)) {}

  constexpr bool containsPoint(const GridPoint& point) const {
    return liesBeyond(point.coordinate(line.coordinateAxis()), line.coordinate, axisDirection,
                      kind == GridHalfPlaneKind::closed);
  }

  // Both ends inside, hence the whole segment.
  constexpr bool containsSegment(const GridSegment& segment) const {
    return containsPoint(segment.startPoint()) && containsPoint(segment.endPoint());
  }

  // The complement: every grid point lies in exactly one of the two.
  constexpr GridHalfPlane inversed() const {
    return GridHalfPlane(line, opposite(axisDirection), plexa_model::inversed(kind));
  }

  // The closed half plane with the same grid points.
  constexpr GridHalfPlane closedHalfPlane() const {
    if (kind == GridHalfPlaneKind::closed) return *this;
    return GridHalfPlane(line.adjacent(axisDirection), axisDirection, GridHalfPlaneKind::closed);
  }

  // The open half plane with the same grid points.
  constexpr GridHalfPlane openHalfPlane() const {
    if (kind == GridHalfPlaneKind::open) return *this;
    return GridHalfPlane(line.adjacent(opposite(axisDirection)), axisDirection, GridHalfPlaneKind::open);
  }

  constexpr GridHalfPlaneLineIntersection intersectLine(const GridLine& other) const {
    if (other.orientation == line.orientation) {
      return liesBeyond(other.coordinate, line.coordinate, axisDirection, kind == GridHalfPlaneKind::closed)
                 ? GridHalfPlaneLineIntersection::line(other)
                 : GridHalfPlaneLineIntersection::none();
    }
    const auto crossing = line.intersect(other).as<GridLinesIntersection<GridLine>::Point>().point;
    return GridHalfPlaneLineIntersection::ray(
        GridRay(crossing, gridDirection(other.orientation, axisDirection), sameCaseKind<GridRayKind>(kind)));
  }

  constexpr bool operator==(const GridHalfPlane&) const = default;

  std::string debugDescription() const;
};

}  // namespace plexa_model
