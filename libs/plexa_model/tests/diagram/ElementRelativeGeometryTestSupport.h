#pragma once

#include <cstdint>

#include "plexa_model/diagram/ElementRelativeGeometry.h"

namespace plexa_model::diagramtest {

// An element's size and caption inset, written as four numbers.
inline ElementRelativeGeometry relativeGeometry(std::int64_t w, std::int64_t h, std::int64_t cw, std::int64_t ch) {
  return ElementRelativeGeometry(GridSize(w, h), SubGridSize(cw, ch));
}

}  // namespace plexa_model::diagramtest
