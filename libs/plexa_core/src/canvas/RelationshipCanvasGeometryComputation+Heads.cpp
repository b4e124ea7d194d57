#include <array>

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/routes/Route.h"
#include "RelationshipCanvasGeometryDisplacement.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/EllipticalArc.h"
#include "vellox/geometry/Polyline.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/geometry/Shape.h"

namespace plexa_core {

namespace {

// The canvas edge at the same position as the grid edge.
vellox::RectEdge relationshipHeadCanvasRectEdge(plexa_model::GridRectEdge edge) {
  switch (edge) {
    case plexa_model::GridRectEdge::top: return vellox::RectEdge::top;
    case plexa_model::GridRectEdge::right: return vellox::RectEdge::right;
    case plexa_model::GridRectEdge::bottom: return vellox::RectEdge::bottom;
    case plexa_model::GridRectEdge::left: return vellox::RectEdge::left;
  }
  return vellox::RectEdge::top;
}

vellox::Path relationshipHeadOpenPolyline(std::vector<vellox::Point> points) {
  return vellox::Path(vellox::Polyline(std::move(points)));
}

}  // namespace

std::optional<vellox::Figure> RelationshipCanvasGeometryComputation::computeCanvasHeadBaseFigure(
    plexa_model::RelationshipHeadKind kind, plexa_model::RelationshipEnd atEnd, const plexa_model::Route& ofRoute,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& attachmentDescriptor) const {
  const std::optional<RelationshipHeadFigure> figure = RelationshipHeadFigure::forHeadKind(kind);
  if (!figure) return std::nullopt;
  const vellox::Point headPoint =
      _computeCanvasPoint(atEnd, ofRoute, computeCanvasHeadDelta(attachmentDescriptor, ofRoute.length()));
  const plexa_model::GridDirection headDirection = ofRoute.endPoint(plexa_model::routeEnd(atEnd)).direction;
  if (const std::optional<RelationshipHeadPathFigure> pathFigure = figure->pathFigure())
    return vellox::Figure::path(_computePathForHeadFigure(*pathFigure, headPoint, headDirection));

  const float z = dimensionFactor();
  switch (*figure->shapeFigure()) {
    case RelationshipHeadShapeFigure::diamond: {
      const vellox::Rect frame = _computeBaseShapeFrame(headPoint, headDirection, 9 * z);
      return vellox::Figure::shape(vellox::Shape::roundedConvexPolygon(vellox::RoundedConvexPolygon::roundedRhombusIn(frame, 0)));
    }
    case RelationshipHeadShapeFigure::circle: {
      const vellox::Rect frame = _computeBaseShapeFrame(headPoint, headDirection, 8 * z);
      return vellox::Figure::shape(vellox::Shape::ellipse(vellox::Ellipse(frame)));
    }
    case RelationshipHeadShapeFigure::rect: {
      const vellox::Rect frame = _computeBaseShapeFrame(headPoint, headDirection, 8 * z);
      return vellox::Figure::shape(vellox::Shape::roundedRect(vellox::RoundedRect(frame, 0)));
    }
  }
  return std::nullopt;
}

vellox::Point RelationshipCanvasGeometryComputation::_computePathPoint(const vellox::Point& headPoint,
                                                                       plexa_model::GridDirection headDirection,
                                                                       plexa_model::GridRotationDirection sideRotationDirection,
                                                                       float sideDelta, float backDelta) const {
  using relationship_canvas_geometry::displacement;
  return headPoint.translated(displacement(backDelta, plexa_model::opposite(headDirection)))
      .translated(displacement(sideDelta, plexa_model::rotated(headDirection, sideRotationDirection)));
}

vellox::Rect RelationshipCanvasGeometryComputation::_computeBaseShapeFrame(const vellox::Point& headPoint,
                                                                           plexa_model::GridDirection headDirection,
                                                                           float length) const {
  const std::array<vellox::Point, 3> corners = {
      headPoint,
      _computePathPoint(headPoint, headDirection, plexa_model::GridRotationDirection::clockwise, length / 2, length),
      _computePathPoint(headPoint, headDirection, plexa_model::GridRotationDirection::counterClockwise, length / 2, length)};
  return vellox::Rect::containingPoints(corners);
}

vellox::Path RelationshipCanvasGeometryComputation::_computePathForHeadFigure(RelationshipHeadPathFigure figure,
                                                                              const vellox::Point& headPoint,
                                                                              plexa_model::GridDirection headDirection) const {
  const float z = dimensionFactor();
  const auto clockwisePoint = [&](float side, float back) {
    return _computePathPoint(headPoint, headDirection, plexa_model::GridRotationDirection::clockwise, side, back);
  };
  const auto counterClockwisePoint = [&](float side, float back) {
    return _computePathPoint(headPoint, headDirection, plexa_model::GridRotationDirection::counterClockwise, side, back);
  };
  switch (figure) {
    case RelationshipHeadPathFigure::arrow:
    case RelationshipHeadPathFigure::closedArrow: {
      const std::array<vellox::Point, 3> points = {clockwisePoint(6 * z, 6 * z), headPoint,
                                                   counterClockwisePoint(6 * z, 6 * z)};
      return vellox::Path::polylineForPoints(points, figure == RelationshipHeadPathFigure::closedArrow);
    }
    case RelationshipHeadPathFigure::doubleArrow: return _computePathForDoubleArrowHead(headPoint, headDirection);
    case RelationshipHeadPathFigure::halfArrow:
      return relationshipHeadOpenPolyline({headPoint, counterClockwisePoint(6 * z, 6 * z)});
    case RelationshipHeadPathFigure::bar: return _computePathForBarHead(headPoint, headDirection);
    case RelationshipHeadPathFigure::halfCircle: {
      const vellox::Ellipse circle(headPoint, 5 * z, 5 * z);
      // The half facing back along the route, away from the element.
      const vellox::RectEdge edge =
          relationshipHeadCanvasRectEdge(plexa_model::gridRectEdgeForInwardsDirection(headDirection));
      return circle.arcForSemiEllipse(edge, vellox::RotationDirection::clockwise).path();
    }
    case RelationshipHeadPathFigure::flippedArrow: return _computePathForFlippedArrowHead(headPoint, headDirection);
  }
  return vellox::Path();
}

vellox::Path RelationshipCanvasGeometryComputation::_computePathForDoubleArrowHead(const vellox::Point& headPoint,
                                                                                   plexa_model::GridDirection headDirection) const {
  const float z = dimensionFactor();
  const auto arrowAt = [&](const vellox::Point& tip) {
    return relationshipHeadOpenPolyline(
        {_computePathPoint(tip, headDirection, plexa_model::GridRotationDirection::clockwise, 6 * z, 4 * z), tip,
         _computePathPoint(tip, headDirection, plexa_model::GridRotationDirection::counterClockwise, 6 * z, 4 * z)});
  };
  const vellox::Point secondTip =
      headPoint - relationship_canvas_geometry::displacement(4 * z, headDirection);
  const std::array<vellox::Path, 2> arrows = {arrowAt(headPoint), arrowAt(secondTip)};
  return vellox::Path::merging(arrows);
}

vellox::Path RelationshipCanvasGeometryComputation::_computePathForBarHead(const vellox::Point& headPoint,
                                                                           plexa_model::GridDirection headDirection) const {
  using relationship_canvas_geometry::displacement;
  const float halfLength = 12 * dimensionFactor() * 0.5f;
  return relationshipHeadOpenPolyline(
      {headPoint.translated(displacement(halfLength, plexa_model::rotated(headDirection, plexa_model::GridRotationDirection::clockwise))),
       headPoint.translated(
           displacement(halfLength, plexa_model::rotated(headDirection, plexa_model::GridRotationDirection::counterClockwise)))});
}

vellox::Path RelationshipCanvasGeometryComputation::_computePathForFlippedArrowHead(const vellox::Point& headPoint,
                                                                                    plexa_model::GridDirection headDirection) const {
  using relationship_canvas_geometry::displacement;
  const float z = dimensionFactor();
  return relationshipHeadOpenPolyline(
      {headPoint.translated(displacement(6 * z, plexa_model::rotated(headDirection, plexa_model::GridRotationDirection::clockwise))),
       headPoint.translated(displacement(6 * z, plexa_model::opposite(headDirection))),
       headPoint.translated(
           displacement(6 * z, plexa_model::rotated(headDirection, plexa_model::GridRotationDirection::counterClockwise)))});
}

}  // namespace plexa_core
