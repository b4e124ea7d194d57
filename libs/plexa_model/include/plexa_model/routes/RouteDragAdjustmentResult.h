#pragma once

// What a drag of a route part gives: the new route and what the canvas marks while it runs.

#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"

namespace plexa_model {

// The dragged part where it now lies, and the pieces of route the drag made disappear: the
// segment it squeezed to nothing first, then the loops cut out after it.
struct RouteDragAdjustmentHighlight {
  static constexpr std::string_view debugTypeName = "RouteDragAdjustmentHighlight";

  RouteDragAdjustmentHighlightTarget target;
  std::vector<RouteCollapsedPath> collapsedPaths;

  bool operator==(const RouteDragAdjustmentHighlight&) const = default;
  std::string debugDescription() const;
};

// Always holds a route: a drag that finds none gives the route it started from back.
struct RouteDragAdjustmentResult {
  static constexpr std::string_view debugTypeName = "RouteDragAdjustmentResult";

  Route route;
  RouteDragAdjustmentHighlight highlight;

  // Routes compare by their data; their caches take no part.
  bool operator==(const RouteDragAdjustmentResult&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_model
