#include <vector>

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/routes/Route.h"
#include "vellox/geometry/Polyline.h"

namespace plexa_core {

vellox::Path RelationshipCanvasGeometryComputation::computeCanvasPath(
    const plexa_model::Route& route, plexa_model::RelationshipHeadKind sourceHeadKind,
    plexa_model::RelationshipHeadKind targetHeadKind,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor) const {
  const plexa_model::GridScalar length = route.length();
  const float sourceDelta =
      computeCanvasHeadDelta(sourceAttachmentDescriptor, length) + computeRouteEndAllowance(sourceHeadKind);
  const float targetDelta =
      computeCanvasHeadDelta(targetAttachmentDescriptor, length) + computeRouteEndAllowance(targetHeadKind);
  const std::vector<plexa_model::RouteMidPoint>& midPoints = route.midPoints();
  std::vector<vellox::Point> points;
  points.reserve(midPoints.size() + 2);
  points.push_back(_computeCanvasPoint(plexa_model::RelationshipEnd::source, route, sourceDelta));
  for (const plexa_model::RouteMidPoint& midPoint : midPoints) points.push_back(canvasPoint(midPoint.gridPoint));
  points.push_back(_computeCanvasPoint(plexa_model::RelationshipEnd::target, route, targetDelta));
  return vellox::Path(vellox::Polyline(std::move(points)));
}

std::vector<float> RelationshipCanvasGeometryComputation::_dashPatternLengths(
    plexa_model::RelationshipLineStyle lineStyle) const {
  const float unit = zoomFactor() * static_cast<float>(1 * scaleContext_.scale.gridSpacing);
  switch (lineStyle) {
    case plexa_model::RelationshipLineStyle::solid: return {};
    // 7/64 and 18/64 of a unit: a dash of 14/64 every half unit once the half first dash is drawn.
    case plexa_model::RelationshipLineStyle::dashed: return {0.109375f * unit, 0.28125f * unit, 0.109375f * unit, 0};
    // 1/64 and 14/64: a dot of 2/64 every quarter unit.
    case plexa_model::RelationshipLineStyle::dotted: return {0.015625f * unit, 0.21875f * unit, 0.015625f * unit, 0};
  }
  return {};
}

std::optional<vellox::LineDashPattern> RelationshipCanvasGeometryComputation::computeCanvasPathDashPattern(
    plexa_model::RelationshipLineStyle lineStyle, plexa_model::RelationshipHeadKind headKind,
    const plexa_model::Route& relationshipRoute,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor) const {
  using Style = plexa_model::RelationshipLineStyle;
  if (lineStyle == Style::solid) return std::nullopt;
  const plexa_model::GridScalar length = relationshipRoute.length();
  const float allowance = computeRouteEndAllowance(headKind);
  const float sourceDelta = computeCanvasHeadDelta(sourceAttachmentDescriptor, length) + allowance;
  if (length.value == 1) {
    // The one head kind given stands for both ends here: the suppression only decides whether a
    // very short line is drawn solid.
    const float targetDelta = computeCanvasHeadDelta(targetAttachmentDescriptor, length) + allowance;
    const float z = dimensionFactor();
    const float shortestDashedRun = lineStyle == Style::dashed ? 6 * z : 10 * z;
    if (shortestDashedRun <= sourceDelta + targetDelta) return std::nullopt;
  }
  // The phase makes the pattern start at the grid source point, not where the line starts.
  return vellox::LineDashPattern(_dashPatternLengths(lineStyle), sourceDelta);
}

}  // namespace plexa_core
