#pragma once

#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Point.h"

namespace plexa_core::relationship_geometry_test {

using plexa_model::ElementShape;
using plexa_model::GridDirection;
using plexa_model::GridPoint;
using plexa_model::GridRect;
using plexa_model::GridRectEdge;
using plexa_model::RelationshipEndInteractiveAttachmentDescriptor;
using plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor;
using plexa_model::Route;

// One zoom level of the factor, grid spacing 18.
inline CanvasScaleContext scaleContextAtZoom(float zoomFactor) { return CanvasScaleContext::forExport(zoomFactor); }

inline GridDirection relationshipStepDirection(const GridPoint& from, const GridPoint& to) {
  if (from.x == to.x) return from.y < to.y ? GridDirection::down : GridDirection::up;
  return from.x < to.x ? GridDirection::right : GridDirection::left;
}

// The route through the points; each end's direction points on into the element there.
inline Route relationshipRouteThrough(const std::vector<GridPoint>& points) {
  plexa_model::RouteData data;
  data.sourceEndPoint = {points.front(), plexa_model::opposite(relationshipStepDirection(points[0], points[1]))};
  data.targetEndPoint = {points.back(), relationshipStepDirection(points[points.size() - 2], points.back())};
  for (std::size_t index = 1; index + 1 < points.size(); ++index) {
    const GridDirection in = relationshipStepDirection(points[index - 1], points[index]);
    const GridDirection out = relationshipStepDirection(points[index], points[index + 1]);
    data.midPoints.push_back({points[index], *plexa_model::gridDirectionChange(in, out)});
  }
  return Route(std::move(data));
}

inline RelationshipEndInteractiveAnchorAttachmentDescriptor anchorDescriptor(
    const GridRect& frame, plexa_model::ElementInteractiveAnchor anchor, ElementShape shape = ElementShape::rect) {
  return {anchor, plexa_model::ElementGeometry(frame, plexa_model::SubGridSize(2, 2)), shape};
}

// Attached at the middle of an edge of an element with the frame.
inline RelationshipEndInteractiveAttachmentDescriptor attachedAtEdge(const GridRect& frame, GridRectEdge edge,
                                                                     ElementShape shape = ElementShape::rect) {
  return RelationshipEndInteractiveAttachmentDescriptor::attached(
      anchorDescriptor(frame, plexa_model::ElementInteractiveAnchor::edge(plexa_model::ElementAnchor(edge)), shape));
}

inline RelationshipEndInteractiveAttachmentDescriptor attachedAtCenter(const GridRect& frame) {
  return RelationshipEndInteractiveAttachmentDescriptor::attached(
      anchorDescriptor(frame, plexa_model::ElementInteractiveAnchor::center()));
}

// Every point a path moves or draws a line to, in order.
inline std::vector<vellox::Point> pathPoints(const vellox::Path& path) {
  std::vector<vellox::Point> points;
  for (const vellox::PathSection& section : path.sections()) {
    if (const auto* move = section.getIf<vellox::PathSection::MoveCase>()) points.push_back(move->to);
    if (const auto* line = section.getIf<vellox::PathSection::LineCase>()) points.push_back(line->to);
  }
  return points;
}

// The default theme's relationship colours with a line colour and a head fill colour that are
// told apart at a glance.
inline plexa_model::RelationshipThemeValues distinctRelationshipThemeValues() {
  plexa_model::RelationshipThemeValues values =
      plexa_model::DefaultBuiltinTheme::shared()->values().relationshipValues;
  values.regularColor = plexa_model::ThemeColor(0.1, 0.2, 0.3, 1);
  values.headFillColor = plexa_model::ThemeColor(0.9, 0.8, 0.7, 0.5);
  return values;
}

}  // namespace plexa_core::relationship_geometry_test
