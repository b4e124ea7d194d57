#pragma once

#include <cstdint>

#include "plexa_core/canvas/CanvasScaleContext.h"

namespace plexa_core {

// The dotted grid of the type editor's preview strip. One grid unit of the preview's content is
// `spacing` points, so sample objects sit on the dots as they would on the canvas at 100 %.
struct TypeEditorPreviewGridDimensions {
  // Points between neighbouring dots; also the side of one cell.
  std::int64_t spacing;
  // How wide the partial cell left at each end of a row or column must at least be for the
  // grid to take one more cell there.
  std::int64_t edgeThreshold;
  float dotDiameter;

  // One zoom level of factor 1.0, current, no focus point, `spacing` points per grid unit;
  // built anew on every call, whatever the zoom of any open document.
  CanvasScaleContext makeScaleContext() const;

  bool operator==(const TypeEditorPreviewGridDimensions&) const = default;
};

// The strip's fixed height (also the greatest height of its content) and its grid.
struct TypeEditorPreviewDimensions {
  float height;
  TypeEditorPreviewGridDimensions gridDimensions;

  // Height 137, spacing 18, edge threshold 12, dots 2 points wide.
  static TypeEditorPreviewDimensions standard();

  bool operator==(const TypeEditorPreviewDimensions&) const = default;
};

// Sizes the dotted grid to the strip along one axis: always an odd number of whole cells
// centred on the strip, so one dot lies on the strip's centre. A partial cell left at each end
// is dropped when it is narrower than the threshold and completed otherwise, so the grid
// overhangs the strip by at most spacing − threshold on each side.
class TypeEditorPreviewGridSizeCalculationAlgorithm {
 public:
  TypeEditorPreviewGridSizeCalculationAlgorithm(float spacing, float edgeThreshold)
      : spacing_(spacing), edgeThreshold_(edgeThreshold) {}
  explicit TypeEditorPreviewGridSizeCalculationAlgorithm(const TypeEditorPreviewGridDimensions& dimensions)
      : TypeEditorPreviewGridSizeCalculationAlgorithm(static_cast<float>(dimensions.spacing),
                                                      static_cast<float>(dimensions.edgeThreshold)) {}

  // Worked in floats throughout, so no dimension can overflow an integer cell count. A
  // dimension of at most one cell, or one that is not finite, gives one cell.
  float calculateGridDimension(float backgroundDimension) const;

  float spacing() const { return spacing_; }
  float edgeThreshold() const { return edgeThreshold_; }

  bool operator==(const TypeEditorPreviewGridSizeCalculationAlgorithm&) const = default;

 private:
  float spacing_;
  float edgeThreshold_;
};

}  // namespace plexa_core
