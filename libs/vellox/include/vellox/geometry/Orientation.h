#pragma once

#include <string_view>

namespace vellox {

// On the y-down canvas, clockwise walks a rectangle's corners top-left, top-right,
// bottom-right, bottom-left; an arc in this direction runs with decreasing angle.
enum class RotationDirection { clockwise, counterClockwise };

enum class Orientation { horizontal, vertical };

// `up` is the direction of increasing coordinate along an axis.
enum class AxisDirection { up, down };

constexpr RotationDirection opposite(RotationDirection direction) {
  return direction == RotationDirection::clockwise ? RotationDirection::counterClockwise
                                                   : RotationDirection::clockwise;
}

constexpr AxisDirection opposite(AxisDirection direction) {
  return direction == AxisDirection::up ? AxisDirection::down : AxisDirection::up;
}

constexpr Orientation perpendicular(Orientation orientation) {
  return orientation == Orientation::horizontal ? Orientation::vertical : Orientation::horizontal;
}

std::string_view toString(RotationDirection direction);
std::string_view toString(Orientation orientation);
std::string_view toString(AxisDirection direction);

}  // namespace vellox
