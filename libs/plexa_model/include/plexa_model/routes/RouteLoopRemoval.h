#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteEndDefinition.h"
#include "plexa_model/routes/RouteLoop.h"
#include "plexa_model/routes/RouteMidPoint.h"

namespace plexa_model {

struct RouteLoopsRemovalResult {
  static constexpr std::string_view debugTypeName = "RouteLoopsRemovalResult";

  Route route;
  // In the order they were cut, from the source end towards the target end.
  std::vector<RouteLoop> loops;

  bool operator==(const RouteLoopsRemovalResult&) const = default;
  std::string debugDescription() const;
};

// Cuts every loop out of the route, so that it goes straight on where it crossed itself, and
// rebuilds it between the given end definitions (also when nothing was cut).
RouteLoopsRemovalResult removingLoops(const Route& route, const RouteEndDefinition& sourceEndDefinition,
                                      const RouteEndDefinition& targetEndDefinition);

// Whether the route passes some grid point twice: two of its segments that do not follow each
// other meet, also where one of them only touches the other or an end point of the route.
bool routeCrossesItself(const Route& route);

// Appends to a connected run of segments so that neighbours always turn: a segment in line with
// the last one extends or shortens it, and whatever shrinks to nothing is dropped.
void appendMergingSegment(std::vector<GridSegment>& segments, const GridSegment& segment);

}  // namespace plexa_model
