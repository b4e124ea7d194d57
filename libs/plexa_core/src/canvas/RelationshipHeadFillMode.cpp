#include "plexa_core/canvas/RelationshipHeadFillMode.h"

namespace plexa_core {

std::string_view toString(RelationshipHeadFillMode fillMode) {
  switch (fillMode) {
    case RelationshipHeadFillMode::none: return "none";
    case RelationshipHeadFillMode::closed: return "closed";
    case RelationshipHeadFillMode::closedFilled: return "closedFilled";
  }
  return "";
}

RelationshipHeadFillMode relationshipHeadFillMode(plexa_model::RelationshipHeadKind headKind) {
  using Kind = plexa_model::RelationshipHeadKind;
  switch (headKind) {
    case Kind::none:
    case Kind::arrowOpen:
    case Kind::doubleArrow:
    case Kind::halfArrow:
    case Kind::bar:
    case Kind::halfCircle:
    case Kind::flippedArrow: return RelationshipHeadFillMode::none;
    case Kind::arrowClosed:
    case Kind::diamond:
    case Kind::circle:
    case Kind::rect: return RelationshipHeadFillMode::closed;
    case Kind::arrowFilled:
    case Kind::diamondFilled:
    case Kind::circleFilled:
    case Kind::rectFilled: return RelationshipHeadFillMode::closedFilled;
  }
  return RelationshipHeadFillMode::none;
}

}  // namespace plexa_core
