#pragma once

#include <cstdint>
#include <string_view>

namespace plexa_model {

// In screen terms: with y growing downwards, clockwise turns up into right.
enum class GridRotationDirection : std::uint8_t { clockwise, counterClockwise };

constexpr std::string_view toString(GridRotationDirection direction) {
  switch (direction) {
    case GridRotationDirection::clockwise: return "clockwise";
    case GridRotationDirection::counterClockwise: return "counterClockwise";
  }
  return "";
}

constexpr GridRotationDirection opposite(GridRotationDirection direction) {
  return direction == GridRotationDirection::clockwise ? GridRotationDirection::counterClockwise
                                                       : GridRotationDirection::clockwise;
}

}  // namespace plexa_model
