#include <vector>

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/routes/Route.h"

namespace plexa_core {

vellox::Point RelationshipCanvasGeometryComputation::_computePreviewEndPoint(
    plexa_model::RelationshipEnd atEnd, const plexa_model::Route& ofRoute,
    const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor& attachmentDescriptor) const {
  const plexa_model::RouteEndPoint& endPoint = ofRoute.endPoint(plexa_model::routeEnd(atEnd));
  const plexa_model::ElementInteractiveAnchor& interactiveAnchor = attachmentDescriptor.interactiveAnchor;
  const plexa_model::ElementGeometry& elementGeometry = attachmentDescriptor.elementGeometry;
  const ElementCanvasGeometryComputation elementComputation(scaleContext_);
  if (elementGeometry.pointForInteractiveAnchor(interactiveAnchor) == endPoint.gridPoint)
    return elementComputation.computeCanvasPoint(interactiveAnchor, elementGeometry, attachmentDescriptor.elementShape);
  // The route no longer starts at the anchor's point (a centre, or an end being dragged): the
  // end meets the outline at the edge the route enters through.
  const plexa_model::ElementAnchor anchor = interactiveAnchor.anchor().value_or(
      plexa_model::ElementAnchor(plexa_model::gridRectEdgeForInwardsDirection(endPoint.direction)));
  return canvasPoint(elementGeometry.pointForAnchor(anchor)) +
         elementComputation._computeAdjustmentVector(anchor, elementGeometry.frame, attachmentDescriptor.elementShape);
}

vellox::Path RelationshipCanvasGeometryComputation::computeCanvasPathForPreview(
    const plexa_model::Route& route,
    const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor& sourceAttachmentDescriptor,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor) const {
  const std::vector<plexa_model::GridPoint>& gridPoints = route.gridPath().points();
  std::vector<vellox::Point> points;
  points.reserve(gridPoints.size());
  for (const plexa_model::GridPoint& point : gridPoints) points.push_back(canvasPoint(point));
  if (!points.empty()) {
    points.front() = _computePreviewEndPoint(plexa_model::RelationshipEnd::source, route, sourceAttachmentDescriptor);
    using AnchorDescriptor = plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor;
    if (targetAttachmentDescriptor.is<AnchorDescriptor>())
      points.back() = _computePreviewEndPoint(plexa_model::RelationshipEnd::target, route,
                                              targetAttachmentDescriptor.as<AnchorDescriptor>());
  }
  return vellox::Path::polylineForPoints(points, false);
}

}  // namespace plexa_core
