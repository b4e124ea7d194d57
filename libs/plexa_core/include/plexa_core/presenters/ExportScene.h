#pragma once

#include <utility>

#include "vellox/geometry/Size.h"
#include "vellox/scene/RenderOperation.h"

namespace plexa_core {

// One picture ready to be written: its size in points and the one operation that draws all of
// it (margins, background or transparency, grid, objects) into the rectangle from (0, 0) to
// `size`, y growing downwards, already at the export's scale.
struct ExportScene {
  vellox::Size size;
  vellox::RenderOperation renderOperation;

  ExportScene(vellox::Size size, vellox::RenderOperation renderOperation)
      : size(size), renderOperation(std::move(renderOperation)) {}

  bool operator==(const ExportScene&) const = default;
};

}  // namespace plexa_core
