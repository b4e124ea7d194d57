#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_core {

float RelationshipCanvasGeometryComputation::zoomFactor() const {
  return scaleContext_.scale.zoomFactor();
}

float RelationshipCanvasGeometryComputation::dimensionFactor() const {
  return scaleContext_.dimensions.scale.zoomFactor();
}

vellox::Point RelationshipCanvasGeometryComputation::canvasPoint(const plexa_model::GridPoint& point) const {
  return GridToCanvasConvertor(scaleContext_.scale).convert(point);
}

float RelationshipCanvasGeometryComputation::computeRouteEndAllowance(plexa_model::RelationshipHeadKind headKind) const {
  using Kind = plexa_model::RelationshipHeadKind;
  const float lineWidth = 2 * dimensionFactor();
  switch (headKind) {
    case Kind::none:
    case Kind::circle:
    case Kind::circleFilled:
    case Kind::rect:
    case Kind::rectFilled:
    case Kind::bar: return 0;
    case Kind::arrowOpen:
    case Kind::arrowClosed:
    case Kind::arrowFilled:
    case Kind::diamond:
    case Kind::diamondFilled:
    case Kind::doubleArrow: return lineWidth * 0.5f;
    case Kind::halfArrow: return lineWidth * 0.25f;
    case Kind::halfCircle: return 5 * dimensionFactor();
    case Kind::flippedArrow: return 6 * dimensionFactor();
  }
  return 0;
}

}  // namespace plexa_core
