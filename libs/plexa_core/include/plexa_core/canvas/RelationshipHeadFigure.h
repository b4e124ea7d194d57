#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "plexa_model/types/RelationshipTypeAttributes.h"

namespace plexa_core {

// The stroked head figures; filled and unfilled kinds share one.
enum class RelationshipHeadPathFigure : std::uint8_t {
  arrow,
  closedArrow,
  doubleArrow,
  halfArrow,
  bar,
  halfCircle,
  flippedArrow
};

// The head figures drawn as a closed base shape behind the head point.
enum class RelationshipHeadShapeFigure : std::uint8_t { diamond, circle, rect };

std::string_view toString(RelationshipHeadPathFigure figure);
std::string_view toString(RelationshipHeadShapeFigure figure);

// What a head kind draws: a stroked path or a closed shape. Filled and unfilled kinds map to the
// same figure and differ only in how the head is filled.
class RelationshipHeadFigure {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipHeadFigure";

  static RelationshipHeadFigure path(RelationshipHeadPathFigure figure) { return RelationshipHeadFigure(figure); }
  static RelationshipHeadFigure shape(RelationshipHeadShapeFigure figure) { return RelationshipHeadFigure(figure); }
  // The figure of a head kind; none for `none`, which draws no head.
  static std::optional<RelationshipHeadFigure> forHeadKind(plexa_model::RelationshipHeadKind headKind);

  bool isPath() const { return std::holds_alternative<RelationshipHeadPathFigure>(case_); }
  bool isShape() const { return std::holds_alternative<RelationshipHeadShapeFigure>(case_); }
  std::optional<RelationshipHeadPathFigure> pathFigure() const;
  std::optional<RelationshipHeadShapeFigure> shapeFigure() const;

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  std::string_view caseName() const { return isPath() ? "path" : "shape"; }
  // path(arrow), shape(circle).
  std::string debugDescription() const;

  bool operator==(const RelationshipHeadFigure&) const = default;

 private:
  using Case = std::variant<RelationshipHeadPathFigure, RelationshipHeadShapeFigure>;
  explicit RelationshipHeadFigure(Case value) : case_(value) {}
  Case case_;
};

}  // namespace plexa_core
