#include "plexa_core/canvas/TypeEditorPreviewDimensions.h"

#include <cmath>
#include <optional>
#include <unordered_set>
#include <utility>

namespace plexa_core {

CanvasScaleContext TypeEditorPreviewGridDimensions::makeScaleContext() const {
  CanvasZoomLevelScale levelScale = CanvasZoomLevelScale::withFactors(std::unordered_set<float>{1.0f});
  CanvasZoomLevel baseLevel = levelScale.baseZoomLevel();
  const CanvasScale scale{CanvasZoom{std::move(levelScale), std::move(baseLevel), std::nullopt}, spacing};
  return CanvasScaleContext(scale);
}

TypeEditorPreviewDimensions TypeEditorPreviewDimensions::standard() {
  return TypeEditorPreviewDimensions{137.0f, TypeEditorPreviewGridDimensions{18, 12, 2.0f}};
}

float TypeEditorPreviewGridSizeCalculationAlgorithm::calculateGridDimension(float backgroundDimension) const {
  const float s = spacing_;
  // `!(s < d)` also catches NaN.
  if (!(s < backgroundDimension) || !std::isfinite(backgroundDimension)) return s;
  const float half = (backgroundDimension - s) * 0.5f;
  const float rest = std::fmod(half, s);
  const float cellsPerSide = rest < edgeThreshold_ ? std::floor(half / s) : std::ceil(half / s);
  return (2.0f * cellsPerSide + 1.0f) * s;
}

}  // namespace plexa_core
