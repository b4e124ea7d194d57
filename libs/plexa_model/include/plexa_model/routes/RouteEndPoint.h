#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "records/values/Record.h"

namespace plexa_model {

// Where a route ends. `direction` points from the route past the end into the element there, so
// both ends read alike whichever way the route is walked.
struct RouteEndPoint {
  static constexpr std::string_view debugTypeName = "RouteEndPoint";

  GridPoint gridPoint;
  GridDirection direction = GridDirection::up;

  // Facing away from the route, into the element.
  constexpr GridPort outPort() const { return GridPort(gridPoint, direction); }
  // Facing along the route: for a fixed end the outward port of the element's anchor.
  constexpr GridPort inPort() const { return GridPort(gridPoint, opposite(direction)); }

  RouteEndPoint atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
    return {functions.transformPoint(gridPoint), functions.transformDirection(direction)};
  }

  records::Record makeRecord() const { return {{"point", gridPoint}, {"direction", direction}}; }
  // Reads "point" before "direction".
  static RouteEndPoint fromRecord(const records::Record& record) {
    GridPoint point = record.decode<GridPoint>("point");
    return {point, record.decode<GridDirection>("direction")};
  }

  constexpr bool operator==(const RouteEndPoint&) const = default;

  std::string debugDescription() const;
};

}  // namespace plexa_model
