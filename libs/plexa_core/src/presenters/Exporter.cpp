#include "plexa_core/presenters/Exporter.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "basewerk/ProcessHeap.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DiagramCanvasContent.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/grid/GridScalarProtocol.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/ContentRenderOperations.h"

namespace plexa_core {

namespace {

// Points of a grid length at factor 1.0, as a whole number (overflow stops the program), then
// scaled by the factor.
float exportPoints(std::int64_t gridUnits, std::int64_t gridSpacing, float factor) {
  return factor * static_cast<float>(plexa_model::gridarithmetic::multiply(gridUnits, gridSpacing));
}

}  // namespace

ExportSceneBuilder::ExportSceneBuilder(std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : textMeasurer_(std::move(textMeasurer)) {
  toolwerk::precondition(textMeasurer_ != nullptr, "An export scene builder needs a text measurer.");
}

std::expected<ExportScene, plexa_model::DiagramError> ExportSceneBuilder::buildScene(
    const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings, const plexa_model::ThemeValues& themeValues,
    const ExportOptions& options) const {
  const float factor = options.scaleFactor();
  const CanvasScaleContext scaleContext = CanvasScaleContext::forExport(factor);
  const std::int64_t gridSpacing = scaleContext.scale.gridSpacing;

  const vellox::Color backgroundColor = options.transparentBackground()
                                            ? vellox::Color::clear
                                            : theme_color::velloxColor(themeValues.canvasBackgroundColor);
  std::optional<vellox::CanvasGrid> grid;
  if (options.showGrid())
    grid.emplace(theme_color::velloxColor(themeValues.canvasGridColor), scaleContext.scale.gridSize(),
                 scaleContext.dimensions.gridDotDiameter());

  vellox::CanvasContent content;
  try {
    content = canvas_content::makeCanvasContent(
        diagram, objectStrings, std::make_shared<const plexa_model::ThemeValues>(themeValues),
        std::make_shared<const DynamicColorSet>(DynamicColorSet::initial), scaleContext, textMeasurer_);
  } catch (const plexa_model::DiagramError& error) {
    return std::unexpected(error);
  }

  const plexa_model::GridRect extent = diagram.boundingRect();
  // Halved in whole numbers: exact for the spacing of 18.
  const std::int64_t marginAtFactorOne =
      plexa_model::gridarithmetic::multiply(options.margin().value, gridSpacing) / 2;
  const float margin = factor * static_cast<float>(marginAtFactorOne);
  const vellox::Rect pictureRect(exportPoints(extent.x().value, gridSpacing, factor) - margin,
                                 exportPoints(extent.y().value, gridSpacing, factor) - margin,
                                 exportPoints(extent.width().value, gridSpacing, factor) + 2 * margin,
                                 exportPoints(extent.height().value, gridSpacing, factor) + 2 * margin);

  // Drawn once: no canvas keeps the objects' trees or indexes them.
  std::vector<vellox::RenderOperation> operations = vellox::generateContentRenderOperations(
      vellox::CanvasBackground(backgroundColor, std::move(grid)), content, {pictureRect});
  // A tool that draws one document and ends may free the content with its process.
  basewerk::keepWorkUntilExit(std::move(content));
  return ExportScene(pictureRect.size, vellox::RenderOperation::translate(
                                           vellox::Vector(-pictureRect.origin.x, -pictureRect.origin.y),
                                           std::move(operations)));
}

}  // namespace plexa_core
