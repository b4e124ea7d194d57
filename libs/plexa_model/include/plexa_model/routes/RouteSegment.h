#pragma once

#include <optional>
#include <string>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"

namespace plexa_model {

// A piece of a route between two consecutive control points, directed as the route is walked
// from source to target (start may lie beyond end).
struct RouteSegment {
  GridSegment gridSegment;

  constexpr RouteSegment() = default;
  explicit constexpr RouteSegment(const GridSegment& segment) : gridSegment(segment) {}

  // None for equal points and for points that share neither coordinate.
  static constexpr std::optional<RouteSegment> fromPoints(const GridPoint& start, const GridPoint& end) {
    std::optional<GridSegment> segment = GridSegment::fromPoints(start, end);
    if (!segment) return std::nullopt;
    return RouteSegment(*segment);
  }

  constexpr const GridLine& line() const { return gridSegment.line; }
  constexpr GridOrientation orientation() const { return gridSegment.orientation(); }
  constexpr GridPoint start() const { return gridSegment.startPoint(); }
  constexpr GridPoint end() const { return gridSegment.endPoint(); }
  constexpr GridDirection direction() const { return gridSegment.direction(); }
  constexpr GridScalar length() const { return gridSegment.length(); }

  constexpr RouteSegment inversed() const { return RouteSegment(gridSegment.inversed()); }

  // The point that far from the start towards the end, clamped to the segment.
  constexpr GridPoint locatePointAtLength(GridScalar length) const { return gridSegment.locatePointAtLength(length); }
  SubGridPoint locatePointAtLength(SubGridScalar length) const { return gridSegment.locatePointAtLength(length); }

  constexpr bool operator==(const RouteSegment&) const = default;

  std::string debugDescription() const { return gridSegment.debugDescription(); }
};

}  // namespace plexa_model
