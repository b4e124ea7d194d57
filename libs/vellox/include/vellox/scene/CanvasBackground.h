#pragma once

#include <optional>
#include <vector>

#include "vellox/geometry/Rect.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {

// The background's grid of dots, centred on whole multiples of the spacing along both axes.
struct CanvasGrid {
  Color color;
  // Between neighbouring dot centres, in canvas units.
  float spacing;
  // Diameter of each dot, in canvas units.
  float dotSize;

  CanvasGrid(Color color, float spacing, float dotSize) : color(color), spacing(spacing), dotSize(dotSize) {}

  // A filled circle for every dot that can touch the rectangle, column by column. Nothing for
  // a spacing that is not positive and finite, or a rectangle whose dot range is not finite
  // or too large to count.
  std::vector<RenderOperation> generateRenderOperations(const Rect& rect) const;
  // The same, appended to `operations`.
  void appendRenderOperations(const Rect& rect, std::vector<RenderOperation>& operations) const;

  bool operator==(const CanvasGrid&) const = default;
};

// What the canvas draws behind every object: an optional flat colour (none: transparent) and
// an optional dot grid.
struct CanvasBackground {
  std::optional<Color> color;
  std::optional<CanvasGrid> grid;

  CanvasBackground(std::optional<Color> color, std::optional<CanvasGrid> grid)
      : color(color), grid(std::move(grid)) {}

  // For each rectangle, in order, one clip to it around the fill (with a colour) and the
  // dots (with a grid).
  std::vector<RenderOperation> generateRenderOperations(const std::vector<Rect>& rects) const;

  bool operator==(const CanvasBackground&) const = default;
};

}  // namespace vellox
