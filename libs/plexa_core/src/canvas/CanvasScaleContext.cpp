#include "plexa_core/canvas/CanvasScaleContext.h"

#include <array>
#include <unordered_set>

#include "toolwerk/DebugDescription.h"
#include "vellox/scene/CanvasBackground.h"

namespace plexa_core {

namespace {

// One row of the dimension step tables: the row applies to factors up to `maxFactor`.
struct CanvasDimensionsStep {
  float maxFactor;
  float gridDotDiameter;
  float handleScaleFactor;
  float hoverMenuOutlineMultiplier;
};

// The row after the last threshold is `canvasDimensionsLargestStep`.
constexpr std::array<CanvasDimensionsStep, 8> canvasDimensionsSteps{{
    {0.5f, 1.25f, 0.75f, 1.0f},
    {0.65f, 1.5f, 0.85f, 1.0f},
    {0.8f, 1.75f, 0.9f, 0.7f},
    {1.0f, 2.0f, 1.0f, 0.6f},
    {1.25f, 2.15f, 1.2f, 0.5f},
    {1.45f, 2.25f, 1.4f, 0.45f},
    {1.9f, 2.75f, 1.8f, 0.6f},
    {2.7f, 3.5f, 2.55f, 0.45f},
}};
constexpr CanvasDimensionsStep canvasDimensionsLargestStep{0.0f, 4.0f, 3.2f, 0.45f};

// A factor above every threshold, or NaN (which compares false), takes the last row.
const CanvasDimensionsStep& canvasDimensionsStepForFactor(float factor) {
  for (const CanvasDimensionsStep& step : canvasDimensionsSteps) {
    if (factor <= step.maxFactor) return step;
  }
  return canvasDimensionsLargestStep;
}

}  // namespace

float CanvasDimensions::gridDotDiameter() const {
  return canvasDimensionsStepForFactor(scale.zoomFactor()).gridDotDiameter;
}

float CanvasDimensions::handleScaleFactor() const {
  return canvasDimensionsStepForFactor(scale.zoomFactor()).handleScaleFactor;
}

float CanvasDimensions::elementHoverMenuOutlineDistance() const {
  float factor = scale.zoomFactor();
  return factor * static_cast<float>(scale.gridSpacing) * canvasDimensionsStepForFactor(factor).hoverMenuOutlineMultiplier;
}

std::string CanvasDimensions::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent("CanvasDimensions").addBodyComponent("scale", scale).build();
}

CanvasScaleContext CanvasScaleContext::forExport(float scaleFactor) {
  // The base level stays 1.0 whatever the factor: what is measured at the base level (caption
  // boxes, placeholders) is measured at 1.0 and scaled by the factor, as on the canvas, not
  // measured at the factor and scaled by it again.
  CanvasZoomLevelScale levelScale = CanvasZoomLevelScale::withFactors(std::unordered_set<float>{1.0f, scaleFactor});
  CanvasZoomLevel currentLevel = levelScale.baseZoomLevel();
  for (const CanvasZoomLevel& level : levelScale.zoomLevels())
    if (level.factor == scaleFactor) currentLevel = level;
  CanvasScale scale{CanvasZoom{std::move(levelScale), std::move(currentLevel), std::nullopt},
                    CanvasScale::defaultGridSpacing};
  return CanvasScaleContext(scale);
}

CanvasScaleContext CanvasScaleContext::withBaseZoomLevel() const {
  return CanvasScaleContext(scale.withBaseZoomLevel());
}

std::string CanvasScaleContext::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasScaleContext")
      .addBodyComponent("scale", scale)
      .addBodyComponent("dimensions", dimensions)
      .build();
}

SharedCanvasScaleContext::SharedCanvasScaleContext(CanvasScaleContext context) {
  // Per thread, so that no lock is taken; a context stays alive here until another replaces it.
  thread_local std::shared_ptr<const CanvasScaleContext> lastMade;
  if (!lastMade || !(*lastMade == context)) lastMade = std::make_shared<const CanvasScaleContext>(std::move(context));
  context_ = lastMade;
}

namespace canvas_background {

void updateWithScale(vellox::CanvasBackground& background, const CanvasScale& scale) {
  if (!background.grid) return;
  background.grid->spacing = scale.gridSize();
  background.grid->dotSize = CanvasDimensions{scale}.gridDotDiameter();
}

}  // namespace canvas_background

}  // namespace plexa_core
