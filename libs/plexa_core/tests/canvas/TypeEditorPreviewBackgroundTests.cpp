#include "plexa_core/canvas/TypeEditorPreviewBackgroundComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plexa_core/canvas/TypeEditorPreviewDimensions.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

const vellox::RelativeComponent& stripBody(const vellox::RelativeComponent& component) {
  return component.isCustom() ? component.customComponent().component() : component;
}
const vellox::CompositeComponent& stripComposite(const vellox::RelativeComponent& component) {
  return stripBody(component).builtinComponent().as<vellox::CompositeComponent>();
}
const vellox::InsetComponent& stripInset(const vellox::RelativeComponent& component) {
  return stripBody(component).builtinComponent().as<vellox::ContainerComponent>().as<vellox::InsetComponent>();
}
const vellox::PrimitiveComponent& stripPrimitive(const vellox::RelativeComponent& component) {
  return stripBody(component).builtinComponent().as<vellox::PrimitiveComponent>();
}
vellox::Color stripFillColor(const vellox::ShapeComponent& shape) {
  return shape.fillStyle()->shading().as<vellox::Color>();
}

plexa_model::ThemeValues stripTheme() {
  plexa_model::ThemeValues values = plexa_model::Theme::default_().values();
  values.canvasBackgroundColor = plexa_model::ThemeColor(0.1, 0.2, 0.3, 1);
  values.canvasGridColor = plexa_model::ThemeColor(0.7, 0.6, 0.5, 1);
  return values;
}

TEST(TypeEditorPreviewGridSize, GivesAnOddNumberOfCellsCompletingEndsFromTheThreshold) {
  const TypeEditorPreviewGridSizeCalculationAlgorithm algorithm(TypeEditorPreviewDimensions::standard().gridDimensions);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    float dimension;
    float expected;
  };
  const std::vector<Case> cases{
      {0, 18},   {-5, 18},  {18, 18},   {19, 18},   {54, 54},  {66, 54},       {67, 54},      {78, 90},
      {100, 90},  {120, 126}, {137, 126}, {300, 306}, {290, 270}, {450, 450}, {nan, 18}, {infinity, 18},
      {-infinity, 18},
  };
  for (const Case& c : cases) EXPECT_EQ(algorithm.calculateGridDimension(c.dimension), c.expected) << c.dimension;
}

TEST(TypeEditorPreviewGridSize, NeverOverhangsByMoreThanSpacingLessThreshold) {
  const TypeEditorPreviewGridSizeCalculationAlgorithm algorithm(18, 12);
  for (float dimension = 18.5f; dimension < 400; dimension += 0.5f) {
    const float grid = algorithm.calculateGridDimension(dimension);
    const float cells = grid / 18;
    EXPECT_EQ(std::fmod(cells, 2.0f), 1.0f) << dimension;
    EXPECT_LE(grid - dimension, 2 * 6.0f) << dimension;
    // Dropped partial cells are narrower than the threshold on each side.
    EXPECT_LT(dimension - grid, 2 * 12.0f) << dimension;
  }
}

TEST(TypeEditorPreviewGridDimensions, ScaleContextIsOneLevelAtFactorOneWithTheSpacing) {
  const TypeEditorPreviewGridDimensions dimensions = TypeEditorPreviewDimensions::standard().gridDimensions;
  const CanvasScaleContext context = dimensions.makeScaleContext();
  EXPECT_EQ(context, dimensions.makeScaleContext());
  EXPECT_EQ(context.scale.zoomFactor(), 1.0f);
  EXPECT_EQ(context.scale.gridSpacing, 18);
  EXPECT_EQ(context.scale.zoom.levelScale.zoomLevels().size(), 1u);
  EXPECT_EQ(context.scale.zoom.currentLevel, context.scale.zoom.levelScale.baseZoomLevel());
  EXPECT_FALSE(context.scale.zoom.currentFocusPoint.has_value());
  EXPECT_EQ(context.dimensions.scale, context.scale);

  const TypeEditorPreviewGridDimensions wider{25, 12, 2};
  EXPECT_EQ(wider.makeScaleContext().scale.gridSpacing, 25);
}

TEST(TypeEditorPreviewBackground, FillsTheStripAndCentresTheGridWithADotOnItsCentre) {
  const plexa_model::ThemeValues theme = stripTheme();
  const TypeEditorPreviewDimensions dimensions = TypeEditorPreviewDimensions::standard();
  struct Case {
    float width;
    float gridWidth;
  };
  for (const Case& c : std::vector<Case>{{100, 90}, {120, 126}}) {
    const TypeEditorPreviewBackgroundComponent background(c.width, dimensions, false, theme);
    EXPECT_EQ(background.size(), vellox::Size(c.width, 137));

    const vellox::CompositeComponent& root = stripComposite(background.component());
    ASSERT_EQ(root.childComponents().size(), 2u);
    const auto& fill = stripPrimitive(root.childComponents()[0].component()).as<vellox::ShapeComponent>();
    EXPECT_EQ(fill.size(), vellox::Size(c.width, 137));
    EXPECT_EQ(stripFillColor(fill), vellox::Color(0.1, 0.2, 0.3, 1));
    EXPECT_FALSE(fill.strokeStyle().has_value());

    const vellox::InsetComponent& centred = stripInset(root.childComponents()[1].component());
    const auto* grid = dynamic_cast<const TypeEditorPreviewGridComponent*>(&centred.component().customComponent());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->backgroundSize(), vellox::Size(c.width, 137));
    EXPECT_EQ(grid->size(), vellox::Size(c.gridWidth, 126));

    // The one composite child is the tile pattern; its tile centres one dot in an 18-point cell.
    const vellox::CompositeComponent& gridComposite = stripComposite(grid->component());
    ASSERT_EQ(gridComposite.childComponents().size(), 1u);
    const auto& pattern =
        stripPrimitive(gridComposite.childComponents()[0].component()).as<vellox::TilePatternComponent>();
    EXPECT_EQ(pattern.size(), vellox::Size(c.gridWidth, 126));
    const vellox::InsetComponent& tile = stripInset(pattern.tileComponent());
    EXPECT_EQ(tile.size(), vellox::Size(18, 18));
    const auto& dot = stripPrimitive(tile.component()).as<vellox::ShapeComponent>();
    EXPECT_EQ(dot.size(), vellox::Size(2, 2));
    EXPECT_EQ(stripFillColor(dot), vellox::Color(0.7, 0.6, 0.5, 1));

    // Tiles repeat from the grid's top left, so the dot of the middle tile lies on the strip's centre.
    const float middleDotX = centred.insets().left() + tile.insets().left() + 1 + 18 * std::floor(c.gridWidth / 36);
    const float middleDotY = centred.insets().top() + tile.insets().top() + 1 + 18 * 3;
    EXPECT_FLOAT_EQ(middleDotX, c.width / 2);
    EXPECT_FLOAT_EQ(middleDotY, 137.0f / 2);
  }
}

TEST(TypeEditorPreviewBackground, DebugOutlineOfTheGridLiesUnderTheDots) {
  const TypeEditorPreviewGridComponent grid(vellox::Size(120, 137), TypeEditorPreviewDimensions::standard().gridDimensions,
                                            true, stripTheme());
  const vellox::CompositeComponent& composite = stripComposite(grid.component());
  ASSERT_EQ(composite.childComponents().size(), 2u);
  const auto& outline = stripPrimitive(composite.childComponents()[0].component()).as<vellox::ShapeComponent>();
  EXPECT_EQ(outline.size(), vellox::Size(126, 126));
  EXPECT_FALSE(outline.fillStyle().has_value());
  ASSERT_TRUE(outline.strokeStyle().has_value());
  EXPECT_EQ(outline.strokeStyle()->color(), vellox::Color::green_);
  EXPECT_EQ(outline.strokeStyle()->lineWidth(), 1.0f);
  EXPECT_TRUE(stripPrimitive(composite.childComponents()[1].component()).is<vellox::TilePatternComponent>());
}

}  // namespace
}  // namespace plexa_core
