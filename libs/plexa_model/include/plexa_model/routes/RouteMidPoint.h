#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridDirectionChange.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "records/values/Record.h"

namespace plexa_model {

// A bend of a route: the travel directions arriving and leaving, walking from source to target.
struct RouteMidPoint {
  static constexpr std::string_view debugTypeName = "RouteMidPoint";

  GridPoint gridPoint;
  GridDirectionChange directionChange = GridDirectionChange::upRight;

  constexpr GridPort inPort() const { return GridPort(gridPoint, inDirection(directionChange)); }
  constexpr GridPort outPort() const { return GridPort(gridPoint, outDirection(directionChange)); }

  // The same bend met on the walk from target to source.
  constexpr RouteMidPoint inversed() const { return {gridPoint, plexa_model::inversed(directionChange)}; }

  constexpr RouteMidPoint withGridPoint(const GridPoint& point) const { return {point, directionChange}; }
  constexpr RouteMidPoint withDirectionChange(GridDirectionChange change) const { return {gridPoint, change}; }

  // The bend where the first segment ends and the second, perpendicular one leaves; segments of
  // one orientation stop the program.
  static RouteMidPoint between(const GridSegment& first, const GridSegment& second);

  // The mid points of the route walked backwards: reverse order, each one inversed.
  static std::vector<RouteMidPoint> reversing(std::span<const RouteMidPoint> midPoints);

  RouteMidPoint atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
    return {functions.transformPoint(gridPoint), plexa_model::atomicallyTransformed(directionChange, functions)};
  }

  records::Record makeRecord() const { return {{"point", gridPoint}, {"directionChange", directionChange}}; }
  // Reads "point" before "directionChange".
  static RouteMidPoint fromRecord(const records::Record& record) {
    GridPoint point = record.decode<GridPoint>("point");
    return {point, record.decode<GridDirectionChange>("directionChange")};
  }

  constexpr bool operator==(const RouteMidPoint&) const = default;

  std::string debugDescription() const;
};

}  // namespace plexa_model
