#pragma once

#include <optional>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_model::routesteps {

// The direction of a one-axis step; none for a repeated point or a diagonal step.
inline std::optional<GridDirection> stepDirection(const GridPoint& from, const GridPoint& to) {
  if (from.x == to.x && from.y != to.y) return from.y < to.y ? GridDirection::down : GridDirection::up;
  if (from.y == to.y && from.x != to.x) return from.x < to.x ? GridDirection::right : GridDirection::left;
  return std::nullopt;
}

}  // namespace plexa_model::routesteps
