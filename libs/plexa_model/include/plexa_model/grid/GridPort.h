#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRay.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "records/values/Record.h"

namespace plexa_model {

// A grid point with the direction in which a route leaves it.
struct GridPort {
  static constexpr std::string_view debugTypeName = "GridPort";
  // The distance kept in front of a port.
  static constexpr GridScalar spacing{1};

  GridPoint point;
  GridDirection direction = GridDirection::up;

  constexpr GridPort() = default;
  constexpr GridPort(const GridPoint& point, GridDirection direction) : point(point), direction(direction) {}
  constexpr GridPort(GridScalar x, GridScalar y, GridDirection direction) : point(x, y), direction(direction) {}

  constexpr GridOrientation orientation() const { return plexa_model::orientation(direction); }

  // The same point facing the other way.
  constexpr GridPort inversed() const { return GridPort(point, opposite(direction)); }

  // The grid line through the point along the direction.
  constexpr GridLine line() const { return GridLine(point, orientation()); }
  // The grid line through the point across the direction.
  constexpr GridLine perpendicularLine() const { return GridLine(point, perpendicular(orientation())); }

  // The grid point one unit ahead.
  constexpr GridPoint spikePoint() const { return point.adjacent(direction); }

  // Moves the point; the port keeps facing its own direction.
  constexpr GridPort offsetting(GridScalar distance, GridDirection in) const {
    return GridPort(point.offsetting(distance, in), direction);
  }
  constexpr GridPort adjacent(GridDirection in) const { return offsetting(1, in); }

  constexpr GridRay closedRay() const { return GridRay(point, direction, GridRayKind::closed); }
  constexpr GridRay openRay() const { return GridRay(point, direction, GridRayKind::open); }

  // The half plane the port faces, bounded by the perpendicular line through its point.
  constexpr GridHalfPlane closedHalfPlane() const { return GridHalfPlane(point, direction, GridHalfPlaneKind::closed); }
  constexpr GridHalfPlane openHalfPlane() const { return GridHalfPlane(point, direction, GridHalfPlaneKind::open); }

  GridPort atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
    return GridPort(functions.transformPoint(point), functions.transformDirection(direction));
  }

  records::Record makeRecord() const { return {{"point", point}, {"direction", direction}}; }
  // Reads "point" before "direction", so the first key that fails is the one reported.
  static GridPort fromRecord(const records::Record& record) {
    GridPoint point = record.decode<GridPoint>("point");
    return GridPort(point, record.decode<GridDirection>("direction"));
  }

  constexpr bool operator==(const GridPort&) const = default;

  // A glyph whose bar stands for the edge and whose stem points in the direction, then the
  // point: "⊢(3, 4)".
  std::string debugDescription() const;
};

}  // namespace plexa_model
