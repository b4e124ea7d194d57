#pragma once

#include "plexa_model/grid/GridDirection.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core::relationship_canvas_geometry {

// A move of the length in a grid direction on the y-down canvas.
inline vellox::Vector displacement(float length, plexa_model::GridDirection direction) {
  switch (direction) {
    case plexa_model::GridDirection::up: return {0, -length};
    case plexa_model::GridDirection::right: return {length, 0};
    case plexa_model::GridDirection::down: return {0, length};
    case plexa_model::GridDirection::left: return {-length, 0};
  }
  return {0, 0};
}

}  // namespace plexa_core::relationship_canvas_geometry
