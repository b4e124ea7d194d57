#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plexa_model/routes/RouteAdjustmentState.h"
#include "plexa_model/routes/RouteEnd.h"
#include "plexa_model/routes/RouteEndDefinition.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RouteSectionBound.h"
#include "plexa_model/routes/RouteSourceTargetOrdering.h"

namespace plexa_model {

// What a route is built from: what each end is bound to and the bends it must pass through.
struct RouteDefinition {
  static constexpr std::string_view debugTypeName = "RouteDefinition";

  RouteEndDefinition sourceEndDefinition;
  RouteEndDefinition targetEndDefinition;
  std::vector<RouteMidPoint> midPoints;
  RouteSourceTargetOrdering ordering = RouteSourceTargetOrdering::same;
  RouteAdjustmentState adjustmentState = RouteAdjustmentState::default_;

  // One section per gap between consecutive bounds: one more than there are mid points.
  std::size_t sectionCount() const { return midPoints.size() + 1; }
  // The bounds of section `index`: a mid point is left through the port facing its out-direction
  // and reached through the port facing against its in-direction.
  RouteSectionBoundsPair sectionBoundsPair(std::size_t index) const;
  std::vector<RouteSectionBoundsPair> sectionBoundsPairs() const;

  // The given ends replaced, and the ordering when one is given; mid points and state kept.
  RouteDefinition replacingEndDefinitions(const std::unordered_map<RouteEnd, RouteEndDefinition>& endDefinitions,
                                          std::optional<RouteSourceTargetOrdering> ordering) const;

  bool operator==(const RouteDefinition&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_model
