#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "plexa_model/grid/GridDirection.h"

namespace plexa_model {

// The turn a route makes at a bend: the case name is the direction of travel arriving at the
// bend followed by the direction leaving it. The raw values are stored in documents.
enum class GridDirectionChange : std::uint8_t {
  upRight,
  upLeft,
  rightUp,
  rightDown,
  downRight,
  downLeft,
  leftUp,
  leftDown
};

constexpr std::string_view toString(GridDirectionChange change) {
  switch (change) {
    case GridDirectionChange::upRight: return "upRight";
    case GridDirectionChange::upLeft: return "upLeft";
    case GridDirectionChange::rightUp: return "rightUp";
    case GridDirectionChange::rightDown: return "rightDown";
    case GridDirectionChange::downRight: return "downRight";
    case GridDirectionChange::downLeft: return "downLeft";
    case GridDirectionChange::leftUp: return "leftUp";
    case GridDirectionChange::leftDown: return "leftDown";
  }
  return "";
}

constexpr std::int64_t rawValue(GridDirectionChange change) { return static_cast<std::int64_t>(change); }

constexpr std::optional<GridDirectionChange> gridDirectionChangeFromRawValue(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue > 7) return std::nullopt;
  return static_cast<GridDirectionChange>(rawValue);
}

// Cases come in pairs per in-direction (up, right, down, left order).
constexpr GridDirection inDirection(GridDirectionChange change) {
  return static_cast<GridDirection>(static_cast<int>(change) / 2);
}

constexpr GridDirection outDirection(GridDirectionChange change) {
  constexpr GridDirection outDirections[] = {GridDirection::right, GridDirection::left, GridDirection::up,
                                             GridDirection::down,  GridDirection::right, GridDirection::left,
                                             GridDirection::up,    GridDirection::down};
  return outDirections[static_cast<int>(change)];
}

constexpr GridRotationDirection rotationDirection(GridDirectionChange change) {
  return outDirection(change) == clockwise(inDirection(change)) ? GridRotationDirection::clockwise
                                                                : GridRotationDirection::counterClockwise;
}

// The case with that pair of directions; none when `out` is not perpendicular to `in`.
constexpr std::optional<GridDirectionChange> gridDirectionChange(GridDirection in, GridDirection out) {
  if (orientation(in) == orientation(out)) return std::nullopt;
  int base = static_cast<int>(in) * 2;
  return static_cast<GridDirectionChange>(outDirection(static_cast<GridDirectionChange>(base)) == out ? base
                                                                                                     : base + 1);
}

// The case whose out-direction is perpendicular to `in` and points along its axis in the given sign.
constexpr GridDirectionChange gridDirectionChange(GridDirection in, GridAxisDirection outAxisDirection) {
  return *gridDirectionChange(in, gridDirection(perpendicular(orientation(in)), outAxisDirection));
}

// The same bend travelled backwards.
constexpr GridDirectionChange inversed(GridDirectionChange change) {
  return *gridDirectionChange(opposite(outDirection(change)), opposite(inDirection(change)));
}

// Stored as the integer record of the raw value.
constexpr std::int64_t recordEnumCaseCount(GridDirectionChange) { return 8; }

GridDirectionChange atomicallyTransformed(GridDirectionChange change, const GridTransformAtomicFunctions& functions);

}  // namespace plexa_model
