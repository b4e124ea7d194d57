#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plexa_model {

// The sign of a movement along one axis, and the direction of every rounding: `up` means the
// coordinate grows (on the y axis that is downwards on screen), `down` that it shrinks.
// Rounding `up` takes the ceiling and `down` the floor; nothing rounds towards zero.
enum class GridAxisDirection : std::uint8_t { up, down };

constexpr std::string_view toString(GridAxisDirection direction) {
  switch (direction) {
    case GridAxisDirection::up: return "up";
    case GridAxisDirection::down: return "down";
  }
  return "";
}

constexpr GridAxisDirection opposite(GridAxisDirection direction) {
  return direction == GridAxisDirection::up ? GridAxisDirection::down : GridAxisDirection::up;
}

// The direction that leads from one coordinate to another; none when they are equal.
template <class Scalar>
constexpr std::optional<GridAxisDirection> gridAxisDirection(const Scalar& from, const Scalar& to) {
  if (from < to) return GridAxisDirection::up;
  if (to < from) return GridAxisDirection::down;
  return std::nullopt;
}

// Whether a value lies on the side of a bound that the direction points to; the bound itself
// counts only when included.
template <class Scalar>
constexpr bool liesBeyond(const Scalar& value, const Scalar& bound, GridAxisDirection in, bool includingBound) {
  if (value == bound) return includingBound;
  return in == GridAxisDirection::up ? bound < value : value < bound;
}

}  // namespace plexa_model
