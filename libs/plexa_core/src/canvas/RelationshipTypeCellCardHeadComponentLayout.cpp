#include "plexa_core/canvas/RelationshipTypeCellCardHeadComponentLayout.h"

#include <array>
#include <vector>

#include "plexa_core/canvas/RelationshipHeadFigure.h"
#include "plexa_core/canvas/RelationshipTypeCellCardDimensions.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/grid/GridRotationDirection.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/EllipticalArc.h"
#include "vellox/geometry/Polyline.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/geometry/RoundedRect.h"

namespace plexa_core {

namespace {

using plexa_model::GridDirection;
using plexa_model::GridRotationDirection;

constexpr float cardHeadStrokeWidth = 2;

// n units in the direction, y down.
vellox::Vector cardHeadStep(GridDirection direction, float n) {
  switch (direction) {
    case GridDirection::up: return vellox::Vector(0, -n);
    case GridDirection::right: return vellox::Vector(n, 0);
    case GridDirection::down: return vellox::Vector(0, n);
    case GridDirection::left: return vellox::Vector(-n, 0);
  }
  return vellox::Vector(0, 0);
}

// backDelta back along the route from the head point and sideDelta to the side that the
// rotation of the head direction gives.
vellox::Point cardHeadPathPoint(const vellox::Point& headPoint, GridDirection headDirection,
                                GridRotationDirection sideRotationDirection, float sideDelta, float backDelta) {
  return headPoint.translated(cardHeadStep(plexa_model::opposite(headDirection), backDelta))
      .translated(cardHeadStep(plexa_model::rotated(headDirection, sideRotationDirection), sideDelta));
}

vellox::Path cardHeadOpenPolyline(std::vector<vellox::Point> points) {
  return vellox::Path(vellox::Polyline(std::move(points)));
}

// A chevron at the tip, its arms 6 to each side and `back` behind it.
vellox::Path cardHeadChevron(const vellox::Point& tip, GridDirection direction, float back) {
  return cardHeadOpenPolyline({cardHeadPathPoint(tip, direction, GridRotationDirection::clockwise, 6, back), tip,
                               cardHeadPathPoint(tip, direction, GridRotationDirection::counterClockwise, 6, back)});
}

vellox::Path cardHeadDoubleArrowPath(const vellox::Point& headPoint, GridDirection headDirection) {
  // The second chevron lies 4 beyond the route's end.
  const vellox::Point secondTip = headPoint.translated(cardHeadStep(headDirection, 4));
  const std::array<vellox::Path, 2> chevrons = {cardHeadChevron(headPoint, headDirection, 4),
                                                cardHeadChevron(secondTip, headDirection, 4)};
  return vellox::Path::merging(chevrons);
}

vellox::Path cardHeadBarPath(const vellox::Point& headPoint, GridDirection headDirection) {
  return cardHeadOpenPolyline(
      {headPoint.translated(cardHeadStep(plexa_model::rotated(headDirection, GridRotationDirection::clockwise), 6)),
       headPoint.translated(
           cardHeadStep(plexa_model::rotated(headDirection, GridRotationDirection::counterClockwise), 6))});
}

// The apex lies 6 back along the route, where the route shortened by 6 ends.
vellox::Path cardHeadFlippedArrowPath(const vellox::Point& headPoint, GridDirection headDirection) {
  return cardHeadOpenPolyline(
      {headPoint.translated(cardHeadStep(plexa_model::rotated(headDirection, GridRotationDirection::clockwise), 6)),
       headPoint.translated(cardHeadStep(plexa_model::opposite(headDirection), 6)),
       headPoint.translated(
           cardHeadStep(plexa_model::rotated(headDirection, GridRotationDirection::counterClockwise), 6))});
}

vellox::RectEdge cardHeadCanvasEdge(plexa_model::GridRectEdge edge) {
  switch (edge) {
    case plexa_model::GridRectEdge::top: return vellox::RectEdge::top;
    case plexa_model::GridRectEdge::right: return vellox::RectEdge::right;
    case plexa_model::GridRectEdge::bottom: return vellox::RectEdge::bottom;
    case plexa_model::GridRectEdge::left: return vellox::RectEdge::left;
  }
  return vellox::RectEdge::top;
}

vellox::Path cardHeadPathForFigure(RelationshipHeadPathFigure figure, const vellox::Point& headPoint,
                                   GridDirection headDirection) {
  switch (figure) {
    case RelationshipHeadPathFigure::arrow:
    case RelationshipHeadPathFigure::closedArrow: {
      const std::array<vellox::Point, 3> points = {
          cardHeadPathPoint(headPoint, headDirection, GridRotationDirection::clockwise, 6, 6), headPoint,
          cardHeadPathPoint(headPoint, headDirection, GridRotationDirection::counterClockwise, 6, 6)};
      return vellox::Path::polylineForPoints(points, figure == RelationshipHeadPathFigure::closedArrow);
    }
    case RelationshipHeadPathFigure::doubleArrow: return cardHeadDoubleArrowPath(headPoint, headDirection);
    case RelationshipHeadPathFigure::halfArrow:
      return cardHeadOpenPolyline(
          {headPoint, cardHeadPathPoint(headPoint, headDirection, GridRotationDirection::counterClockwise, 6, 6)});
    case RelationshipHeadPathFigure::bar: return cardHeadBarPath(headPoint, headDirection);
    case RelationshipHeadPathFigure::halfCircle: {
      // The cup opens away from the route; its apex is 5 back, where the route shortened by 5 ends.
      const vellox::Ellipse circle(headPoint, 5, 5);
      const vellox::RectEdge edge = cardHeadCanvasEdge(plexa_model::gridRectEdgeForInwardsDirection(headDirection));
      return circle.arcForSemiEllipse(edge, vellox::RotationDirection::clockwise).path();
    }
    case RelationshipHeadPathFigure::flippedArrow: return cardHeadFlippedArrowPath(headPoint, headDirection);
  }
  return vellox::Path();
}

// An L × L square on the route's axis whose outer side lies half a stroke beyond the head point.
vellox::Rect cardHeadBaseShapeFrame(const vellox::Point& headPoint, GridDirection headDirection, float length,
                                    float strokeWidth) {
  const vellox::Point outer = headPoint.translated(cardHeadStep(headDirection, strokeWidth * 0.5f));
  const vellox::Point back = outer.translated(cardHeadStep(plexa_model::opposite(headDirection), length));
  const std::array<vellox::Point, 3> corners = {
      outer,
      back.translated(cardHeadStep(plexa_model::rotated(headDirection, GridRotationDirection::clockwise), length * 0.5f)),
      back.translated(
          cardHeadStep(plexa_model::rotated(headDirection, GridRotationDirection::counterClockwise), length * 0.5f))};
  return vellox::Rect::containingPoints(corners);
}

vellox::Shape cardHeadShapeForFigure(RelationshipHeadShapeFigure figure, const vellox::Point& headPoint,
                                     GridDirection headDirection) {
  switch (figure) {
    case RelationshipHeadShapeFigure::diamond:
      return vellox::Shape::roundedConvexPolygon(vellox::RoundedConvexPolygon::roundedRhombusIn(
          cardHeadBaseShapeFrame(headPoint, headDirection, 13, cardHeadStrokeWidth), 0));
    case RelationshipHeadShapeFigure::circle:
      return vellox::Shape::ellipse(
          vellox::Ellipse(cardHeadBaseShapeFrame(headPoint, headDirection, 11, cardHeadStrokeWidth)));
    case RelationshipHeadShapeFigure::rect: break;
  }
  return vellox::Shape::roundedRect(
      vellox::RoundedRect(cardHeadBaseShapeFrame(headPoint, headDirection, 10, cardHeadStrokeWidth), 0));
}

}  // namespace

template <class Layout>
std::optional<vellox::AbsoluteLayout<Layout>> RelationshipTypeCellCardHeadComponentLayout::computeFor(
    plexa_model::RelationshipEnd relationshipEnd, const plexa_model::RelationshipTypeAttributes& attributes) {
  namespace relationship_card_dimensions = relationship_type_cell_card_dimensions;
  const std::optional<RelationshipHeadFigure> figure =
      RelationshipHeadFigure::forHeadKind(attributes.headKind(relationshipEnd));
  if (!figure) return std::nullopt;
  const bool isSource = relationshipEnd == plexa_model::RelationshipEnd::source;
  const vellox::Point& headPoint =
      isSource ? relationship_card_dimensions::routeEndPointSource() : relationship_card_dimensions::routeEndPointTarget();
  // Out of the route, away from the card's middle.
  const GridDirection headDirection = isSource ? GridDirection::down : GridDirection::up;
  if (const std::optional<RelationshipHeadPathFigure> pathFigure = figure->pathFigure())
    return vellox::AbsoluteLayout<Layout>(
        vellox::Point::zero,
        Layout::path(RelationshipTypeCellCardHeadPathComponentLayout(
            relationship_card_dimensions::baseSize(), cardHeadPathForFigure(*pathFigure, headPoint, headDirection),
            cardHeadStrokeWidth)));
  return vellox::AbsoluteLayout<Layout>(
      vellox::Point::zero,
      Layout::shape(RelationshipTypeCellCardHeadShapeComponentLayout(
          cardHeadShapeForFigure(*figure->shapeFigure(), headPoint, headDirection), cardHeadStrokeWidth)));
}

template std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>>
RelationshipTypeCellCardHeadComponentLayout::computeFor<RelationshipTypeCellCardHeadComponentLayout>(
    plexa_model::RelationshipEnd, const plexa_model::RelationshipTypeAttributes&);

}  // namespace plexa_core
