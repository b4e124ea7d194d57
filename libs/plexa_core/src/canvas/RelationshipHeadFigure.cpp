#include "plexa_core/canvas/RelationshipHeadFigure.h"

#include <string>

namespace plexa_core {

std::string_view toString(RelationshipHeadPathFigure figure) {
  switch (figure) {
    case RelationshipHeadPathFigure::arrow: return "arrow";
    case RelationshipHeadPathFigure::closedArrow: return "closedArrow";
    case RelationshipHeadPathFigure::doubleArrow: return "doubleArrow";
    case RelationshipHeadPathFigure::halfArrow: return "halfArrow";
    case RelationshipHeadPathFigure::bar: return "bar";
    case RelationshipHeadPathFigure::halfCircle: return "halfCircle";
    case RelationshipHeadPathFigure::flippedArrow: return "flippedArrow";
  }
  return "";
}

std::string_view toString(RelationshipHeadShapeFigure figure) {
  switch (figure) {
    case RelationshipHeadShapeFigure::diamond: return "diamond";
    case RelationshipHeadShapeFigure::circle: return "circle";
    case RelationshipHeadShapeFigure::rect: return "rect";
  }
  return "";
}

std::optional<RelationshipHeadFigure> RelationshipHeadFigure::forHeadKind(plexa_model::RelationshipHeadKind headKind) {
  using Kind = plexa_model::RelationshipHeadKind;
  using P = RelationshipHeadPathFigure;
  using S = RelationshipHeadShapeFigure;
  switch (headKind) {
    case Kind::none: return std::nullopt;
    case Kind::arrowOpen: return path(P::arrow);
    case Kind::arrowClosed:
    case Kind::arrowFilled: return path(P::closedArrow);
    case Kind::diamond:
    case Kind::diamondFilled: return shape(S::diamond);
    case Kind::circle:
    case Kind::circleFilled: return shape(S::circle);
    case Kind::rect:
    case Kind::rectFilled: return shape(S::rect);
    case Kind::doubleArrow: return path(P::doubleArrow);
    case Kind::halfArrow: return path(P::halfArrow);
    case Kind::bar: return path(P::bar);
    case Kind::halfCircle: return path(P::halfCircle);
    case Kind::flippedArrow: return path(P::flippedArrow);
  }
  return std::nullopt;
}

std::optional<RelationshipHeadPathFigure> RelationshipHeadFigure::pathFigure() const {
  if (const auto* figure = std::get_if<RelationshipHeadPathFigure>(&case_)) return *figure;
  return std::nullopt;
}

std::optional<RelationshipHeadShapeFigure> RelationshipHeadFigure::shapeFigure() const {
  if (const auto* figure = std::get_if<RelationshipHeadShapeFigure>(&case_)) return *figure;
  return std::nullopt;
}

std::string RelationshipHeadFigure::debugDescription() const {
  const std::string_view payload = visit([](auto figure) { return toString(figure); });
  return std::string(caseName()) + "(" + std::string(payload) + ")";
}

}  // namespace plexa_core
