#pragma once

#include <cstdint>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteMidPointDragSlice.h"

namespace plexa_model {

// The drag of one bend of a route: only the stretch around the bend, up to four segments towards
// each end, is laid anew through the drag target; the rest of the route keeps its bends. Every
// run starts from the route as it was when the drag began.
struct RouteMidPointDragAdjustmentAlgorithm {
  Route route;
  RouteDefinition routeDefinition;
  RouteEndAttachmentInfo sourceAttachmentInfo;
  RouteEndAttachmentInfo targetAttachmentInfo;

  // The new route for the bend at `midPointIndex` dragged to `target`, or no route when the drag
  // leaves the route as it is. The highlight shows the target and a segment the drag folded away.
  RouteDragAdjustmentIntermediateResult run(std::int64_t midPointIndex, const GridPoint& target) const;

  // The tracks from the bend towards both ends and the mid points they cover; an index outside
  // the route's mid points stops the program.
  RouteMidPointDragSlice makeSlice(std::int64_t draggedMidPointIndex) const;
};

}  // namespace plexa_model
