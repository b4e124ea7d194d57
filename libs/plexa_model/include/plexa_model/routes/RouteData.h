#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "plexa_model/routes/RouteAdjustmentState.h"
#include "plexa_model/routes/RouteEndPoint.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RouteSourceTargetOrdering.h"
#include "records/values/Record.h"

namespace plexa_model {

// The stored data of a route; everything else about a route is derived from it.
struct RouteData {
  static constexpr std::string_view debugTypeName = "RouteData";

  RouteEndPoint sourceEndPoint;
  RouteEndPoint targetEndPoint;
  // From the source towards the target.
  std::vector<RouteMidPoint> midPoints;
  RouteSourceTargetOrdering ordering = RouteSourceTargetOrdering::same;
  RouteAdjustmentState adjustmentState = RouteAdjustmentState::default_;

  RouteData atomicallyTransformed(const GridTransformAtomicFunctions& functions) const;

  // Why the points do not form an orthogonal route (a step that is not one horizontal or
  // vertical move, no turn at a mid point, a direction that does not match its segments); none
  // for a valid route.
  std::optional<std::string> invalidityReason() const;

  records::Record makeRecord() const;
  // Reads the keys in stored order and throws the first RecordDecodingError; a route that is no
  // valid orthogonal route is refused as well, so damaged documents fail when they are read.
  static RouteData fromRecord(const records::Record& record);

  bool operator==(const RouteData&) const = default;

  std::string debugDescription() const;
};

}  // namespace plexa_model
