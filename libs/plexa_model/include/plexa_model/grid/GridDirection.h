#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridRotationDirection.h"

namespace plexa_model {

struct GridTransformAtomicFunctions;

// One of the four grid directions; y grows downwards, so `up` is towards smaller y. The raw
// values are stored in documents.
enum class GridDirection : std::uint8_t { up, right, down, left };

// How one direction relates to another.
enum class GridDirectionComparisonResult : std::uint8_t {
  same,
  opposite,
  perpendicularClockwise,
  perpendicularCounterClockwise
};

constexpr std::string_view toString(GridDirection direction) {
  switch (direction) {
    case GridDirection::up: return "up";
    case GridDirection::right: return "right";
    case GridDirection::down: return "down";
    case GridDirection::left: return "left";
  }
  return "";
}

constexpr std::int64_t rawValue(GridDirection direction) { return static_cast<std::int64_t>(direction); }

constexpr std::optional<GridDirection> gridDirectionFromRawValue(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue > 3) return std::nullopt;
  return static_cast<GridDirection>(rawValue);
}

constexpr GridDirection opposite(GridDirection direction) {
  return static_cast<GridDirection>((static_cast<int>(direction) + 2) % 4);
}

constexpr GridDirection clockwise(GridDirection direction) {
  return static_cast<GridDirection>((static_cast<int>(direction) + 1) % 4);
}

constexpr GridDirection counterClockwise(GridDirection direction) {
  return static_cast<GridDirection>((static_cast<int>(direction) + 3) % 4);
}

constexpr GridOrientation orientation(GridDirection direction) {
  return direction == GridDirection::up || direction == GridDirection::down ? GridOrientation::vertical
                                                                            : GridOrientation::horizontal;
}

// `down` and `right` make the coordinate grow.
constexpr GridAxisDirection axisDirection(GridDirection direction) {
  return direction == GridDirection::right || direction == GridDirection::down ? GridAxisDirection::up
                                                                               : GridAxisDirection::down;
}

// The direction with that orientation and sign: the inverse of (orientation, axisDirection).
constexpr GridDirection gridDirection(GridOrientation orientation, GridAxisDirection axisDirection) {
  if (orientation == GridOrientation::horizontal)
    return axisDirection == GridAxisDirection::up ? GridDirection::right : GridDirection::left;
  return axisDirection == GridAxisDirection::up ? GridDirection::down : GridDirection::up;
}

constexpr GridDirection rotated(GridDirection direction, GridRotationDirection rotation) {
  return rotation == GridRotationDirection::clockwise ? clockwise(direction) : counterClockwise(direction);
}

// How `other` lies relative to `direction`.
constexpr GridDirectionComparisonResult compare(GridDirection direction, GridDirection other) {
  switch ((static_cast<int>(other) - static_cast<int>(direction) + 4) % 4) {
    case 0: return GridDirectionComparisonResult::same;
    case 1: return GridDirectionComparisonResult::perpendicularClockwise;
    case 2: return GridDirectionComparisonResult::opposite;
    default: return GridDirectionComparisonResult::perpendicularCounterClockwise;
  }
}

// Stored as the integer record of the raw value.
constexpr std::int64_t recordEnumCaseCount(GridDirection) { return 4; }

GridDirection atomicallyTransformed(GridDirection direction, const GridTransformAtomicFunctions& functions);

}  // namespace plexa_model
