#pragma once

#include <initializer_list>
#include <vector>

#include "grid/GridTestSupport.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteFixedEndAttachmentInfo.h"

namespace plexa_model::routetest {

inline GridDirection stepDirection(const GridPoint& from, const GridPoint& to) {
  if (from.x == to.x) return from.y < to.y ? GridDirection::down : GridDirection::up;
  return from.x < to.x ? GridDirection::right : GridDirection::left;
}

// The route data through the points, with end directions and bends read off the steps.
inline RouteData routeDataThrough(std::vector<GridPoint> points,
                                  RouteSourceTargetOrdering ordering = RouteSourceTargetOrdering::sourceBelowTarget,
                                  RouteAdjustmentState adjustmentState = RouteAdjustmentState::default_) {
  RouteData data;
  data.sourceEndPoint = {points.front(), opposite(stepDirection(points[0], points[1]))};
  data.targetEndPoint = {points.back(), stepDirection(points[points.size() - 2], points.back())};
  for (std::size_t index = 1; index + 1 < points.size(); ++index) {
    GridDirection in = stepDirection(points[index - 1], points[index]);
    GridDirection out = stepDirection(points[index], points[index + 1]);
    data.midPoints.push_back({points[index], *gridDirectionChange(in, out)});
  }
  data.ordering = ordering;
  data.adjustmentState = adjustmentState;
  return data;
}

// The attachment of a route end fixed to the edge of the rectangle.
inline RouteEndAttachmentInfo fixedAttachmentAt(const GridRect& rect, GridRectEdge edge) {
  return RouteFixedEndAttachmentInfo({rect}, edge).attachmentInfo();
}

inline Route routeThrough(std::vector<GridPoint> points,
                          RouteSourceTargetOrdering ordering = RouteSourceTargetOrdering::sourceBelowTarget,
                          RouteAdjustmentState adjustmentState = RouteAdjustmentState::default_) {
  return Route(routeDataThrough(std::move(points), ordering, adjustmentState));
}

}  // namespace plexa_model::routetest
