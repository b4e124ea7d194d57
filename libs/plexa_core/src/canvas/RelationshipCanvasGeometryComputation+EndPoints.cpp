#include "plexa_core/canvas/ElementShapeParallelogramSkew.h"
#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/routes/Route.h"
#include "RelationshipCanvasGeometryDisplacement.h"

namespace plexa_core {

vellox::Point RelationshipCanvasGeometryComputation::_computeCanvasPoint(plexa_model::RelationshipEnd atEnd,
                                                                         const plexa_model::Route& ofRoute,
                                                                         float delta) const {
  const plexa_model::RouteEndPoint& endPoint = ofRoute.endPoint(plexa_model::routeEnd(atEnd));
  return canvasPoint(endPoint.gridPoint)
      .translated(relationship_canvas_geometry::displacement(delta, plexa_model::opposite(endPoint.direction)));
}

float RelationshipCanvasGeometryComputation::computeCanvasHeadDelta(
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& attachmentDescriptor,
    plexa_model::GridScalar routeLength) const {
  const float z = dimensionFactor();
  // A route one unit long leaves too little line between two full deltas.
  const float standardDelta = routeLength.value == 1 ? 5 * z : 6 * z;
  using AnchorDescriptor = plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor;
  if (attachmentDescriptor.is<plexa_model::RelationshipEndExtendedToCenter>()) return 0;
  if (!attachmentDescriptor.is<AnchorDescriptor>()) return standardDelta;
  const AnchorDescriptor& descriptor = attachmentDescriptor.as<AnchorDescriptor>();
  const std::optional<plexa_model::ElementAnchor> anchor = descriptor.interactiveAnchor.anchor();
  if (!anchor) return standardDelta;
  // The slanted sides of a parallelogram already lie inward of the anchor, nearer the head.
  if (descriptor.elementShape == plexa_model::ElementShape::parallelogram &&
      plexa_model::orientation(anchor->edge) == plexa_model::GridOrientation::vertical) {
    const bool isSmall = elementShapeParallelogramSkew(descriptor.elementGeometry.frame) ==
                         ElementShapeParallelogramSkew::small;
    return isSmall ? 3 * z : 0;
  }
  return standardDelta;
}

}  // namespace plexa_core
