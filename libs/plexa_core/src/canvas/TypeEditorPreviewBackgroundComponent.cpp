#include "plexa_core/canvas/TypeEditorPreviewBackgroundComponent.h"

#include <optional>
#include <vector>

#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent previewGridBody(const vellox::Size& backgroundSize,
                                          const TypeEditorPreviewGridDimensions& gridDimensions, bool showDebugRects,
                                          const plexa_model::ThemeValues& themeValues) {
  const TypeEditorPreviewGridSizeCalculationAlgorithm algorithm(gridDimensions);
  const vellox::Size gridSize(algorithm.calculateGridDimension(backgroundSize.width),
                              algorithm.calculateGridDimension(backgroundSize.height));
  const float spacing = static_cast<float>(gridDimensions.spacing);
  const vellox::Size tileSize(spacing, spacing);
  const vellox::Size dotSize(gridDimensions.dotDiameter, gridDimensions.dotDiameter);
  const vellox::FillStyle dotFill(theme_color::velloxColor(themeValues.canvasGridColor), vellox::defaultFillRule);

  std::optional<vellox::AbsoluteComponent> debugOutline;
  if (showDebugRects)
    debugOutline = vellox::absolute(vellox::rect(
        gridSize, vellox::defaultShapeFillSpan, std::nullopt,
        vellox::StrokeStyle(vellox::Color::green_, 1.0f, vellox::defaultLineCap, vellox::LineJoin::default_(),
                            std::nullopt)));
  vellox::AbsoluteComponent dots = vellox::absolute(vellox::tilePattern(gridSize, tileSize, [&](const vellox::Size& tile) {
    return vellox::center(tile, vellox::Vector(0, 0),
                          vellox::ellipse(dotSize, vellox::defaultShapeFillSpan, dotFill, std::nullopt));
  }));
  return vellox::composite(gridSize, {std::move(debugOutline), std::move(dots)});
}

vellox::RelativeComponent previewBackgroundBody(float width, const TypeEditorPreviewDimensions& dimensions,
                                                bool showDebugRects, const plexa_model::ThemeValues& themeValues) {
  const vellox::Size size(width, dimensions.height);
  const vellox::ShapeComponent fill =
      vellox::rect(size, vellox::defaultShapeFillSpan,
                   vellox::FillStyle(theme_color::velloxColor(themeValues.canvasBackgroundColor), vellox::defaultFillRule),
                   std::nullopt);
  return vellox::overlay(fill, [&](const vellox::Size& overlaySize) {
    return vellox::center(
        overlaySize, vellox::Vector(0, 0),
        TypeEditorPreviewGridComponent(overlaySize, dimensions.gridDimensions, showDebugRects, themeValues)
            .asRelativeComponent());
  });
}

}  // namespace

TypeEditorPreviewGridComponent::TypeEditorPreviewGridComponent(const vellox::Size& backgroundSize,
                                                               const TypeEditorPreviewGridDimensions& gridDimensions,
                                                               bool showDebugRects,
                                                               const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(previewGridBody(backgroundSize, gridDimensions, showDebugRects, themeValues)),
      backgroundSize_(backgroundSize),
      gridDimensions_(gridDimensions),
      showDebugRects_(showDebugRects) {}

TypeEditorPreviewBackgroundComponent::TypeEditorPreviewBackgroundComponent(float width,
                                                                           const TypeEditorPreviewDimensions& dimensions,
                                                                           bool showDebugRects,
                                                                           const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(previewBackgroundBody(width, dimensions, showDebugRects, themeValues)),
      width_(width),
      dimensions_(dimensions),
      showDebugRects_(showDebugRects) {}

}  // namespace plexa_core
