#include "plexa_core/canvas/CanvasScale.h"

#include <gtest/gtest.h>

#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "vellox/scene/CanvasBackground.h"

namespace plexa_core {
namespace {

CanvasScale documentScaleAtIndex(std::int64_t index, std::optional<vellox::Point> focusPoint = std::nullopt) {
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  return CanvasScale{CanvasZoom{levels, *levels.level(index), focusPoint}, 18};
}

TEST(CanvasZoomLevelScaleTests, DefaultScaleHasNineAscendingLevelsWithTheirLabels) {
  const CanvasZoomLevelScale& scale = CanvasZoomLevelScale::default_();
  const std::vector<CanvasZoomLevel> expected = {
      {0, 0.5f, "25 %"},  {1, 0.65f, "50 %"},  {2, 0.8f, "75 %"},  {3, 1.0f, "100 %"}, {4, 1.25f, "125 %"},
      {5, 1.45f, "150 %"}, {6, 1.9f, "200 %"}, {7, 2.7f, "300 %"}, {8, 3.5f, "400 %"},
  };
  EXPECT_EQ(scale.zoomLevels(), expected);
  EXPECT_EQ(scale.baseZoomLevel(), expected[3]);
  EXPECT_EQ(scale.level(9), nullptr);
  EXPECT_EQ(scale.level(-1), nullptr);
}

TEST(CanvasZoomLevelScaleTests, WithoutAFactorOfOneTheSmallestLevelIsTheBase) {
  CanvasZoomLevelScale scale = CanvasZoomLevelScale::withFactorsToLabels({{2.0f, "b"}, {0.999f, "a"}, {3.0f, "c"}});
  ASSERT_EQ(scale.zoomLevels().size(), 3u);
  EXPECT_EQ(scale.baseZoomLevel(), (CanvasZoomLevel{0, 0.999f, "a"}));
  EXPECT_EQ(scale.zoomLevels()[2], (CanvasZoomLevel{2, 3.0f, "c"}));
}

TEST(CanvasZoomLevelScaleTests, LabelsMadeFromFactorsTruncateThePercentage) {
  CanvasZoomLevelScale scale = CanvasZoomLevelScale::withFactors({1.0f, 0.655f, 2.0f});
  const std::vector<CanvasZoomLevel> expected = {{0, 0.655f, "65%"}, {1, 1.0f, "100%"}, {2, 2.0f, "200%"}};
  EXPECT_EQ(scale.zoomLevels(), expected);
  EXPECT_EQ(scale.baseZoomLevel().index, 1);
}

TEST(CanvasZoomLevelScaleTests, EqualityComparesLevelsNotStorage) {
  CanvasZoomLevelScale a = CanvasZoomLevelScale::withFactors({1.0f, 2.0f});
  CanvasZoomLevelScale b = CanvasZoomLevelScale::withFactors({2.0f, 1.0f});
  EXPECT_EQ(a, b);
  EXPECT_NE(a, CanvasZoomLevelScale::withFactors({1.0f}));
}

TEST(CanvasZoomLevelScaleDeathTests, RefusesAnEmptyTableAndFactorsWithoutALabel) {
  EXPECT_DEATH(CanvasZoomLevelScale::withFactorsToLabels({}), "at least one zoom level");
  EXPECT_DEATH(CanvasZoomLevelScale::withFactors({std::numeric_limits<float>::infinity()}), "64-bit integer range");
  EXPECT_DEATH(CanvasZoomLevelScale::withFactors({1e30f}), "64-bit integer range");
}

TEST(CanvasZoomTests, ZoomingInAndOutStopsAtTheEnds) {
  struct Case {
    std::int64_t index;
    bool canZoomIn;
    bool canZoomOut;
  };
  for (Case c : {Case{0, true, false}, Case{3, true, true}, Case{8, false, true}}) {
    SCOPED_TRACE(c.index);
    CanvasZoom zoom = documentScaleAtIndex(c.index).zoom;
    EXPECT_EQ(zoom.canZoomIn(), c.canZoomIn);
    EXPECT_EQ(zoom.canZoomOut(), c.canZoomOut);
  }
}

TEST(CanvasZoomTests, ChangingLevelTakesTheFocusOnlyWhenTheLevelChanges) {
  CanvasZoom zoom = documentScaleAtIndex(3, vellox::Point(1, 2)).zoom;
  CanvasZoom in = zoom.changingLevel(4, vellox::Point(5, 6));
  EXPECT_EQ(in.currentLevel.index, 4);
  EXPECT_EQ(in.currentLevel.factor, 1.25f);
  EXPECT_EQ(in.currentFocusPoint, vellox::Point(5, 6));
  // An invalid or the current index leaves everything, the focus point included.
  EXPECT_EQ(zoom.changingLevel(3, vellox::Point(5, 6)), zoom);
  EXPECT_EQ(zoom.changingLevel(9, vellox::Point(5, 6)), zoom);
  EXPECT_EQ(zoom.changingLevel(-1, std::nullopt), zoom);
}

TEST(CanvasScaleTests, BaseZoomLevelClearsTheFocusOnlyWhenItMoves) {
  CanvasScale zoomed = documentScaleAtIndex(6, vellox::Point(10, 20));
  CanvasScale base = zoomed.withBaseZoomLevel();
  EXPECT_EQ(base, documentScaleAtIndex(3));
  EXPECT_EQ(base.zoom.currentFocusPoint, std::nullopt);

  CanvasScale atBase = documentScaleAtIndex(3, vellox::Point(10, 20));
  EXPECT_EQ(atBase.withBaseZoomLevel(), atBase);
  EXPECT_EQ(atBase.withBaseZoomLevel().zoom.currentFocusPoint, vellox::Point(10, 20));
}

TEST(CanvasScaleTests, ObserversSeeLevelAndSpacingButNotTheFocusPoint) {
  CanvasScale a = documentScaleAtIndex(4, vellox::Point(1, 1));
  CanvasScale b = documentScaleAtIndex(4, vellox::Point(2, 2));
  EXPECT_NE(a, b);
  EXPECT_TRUE(isObservablySame(a, b));
  EXPECT_TRUE(isObservablySame(a.zoom, b.zoom));
  EXPECT_FALSE(isObservablySame(a, documentScaleAtIndex(5)));
  CanvasScale otherSpacing = a;
  otherSpacing.gridSpacing = 20;
  EXPECT_FALSE(isObservablySame(a, otherSpacing));
  EXPECT_FLOAT_EQ(a.gridSize(), 22.5f);
}

TEST(CanvasDimensionsTests, StepTablesFollowTheDocumentLevels) {
  struct Row {
    std::int64_t index;
    float dot;
    float handle;
    float outline;
  };
  const Row rows[] = {
      {0, 1.25f, 0.75f, 9.0f},    {1, 1.5f, 0.85f, 11.7f},   {2, 1.75f, 0.9f, 10.08f},
      {3, 2.0f, 1.0f, 10.8f},     {4, 2.15f, 1.2f, 11.25f},  {5, 2.25f, 1.4f, 11.745f},
      {6, 2.75f, 1.8f, 20.52f},   {7, 3.5f, 2.55f, 21.87f},  {8, 4.0f, 3.2f, 28.35f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    CanvasDimensions dimensions{documentScaleAtIndex(row.index)};
    EXPECT_EQ(dimensions.gridDotDiameter(), row.dot);
    EXPECT_EQ(dimensions.handleScaleFactor(), row.handle);
    EXPECT_FLOAT_EQ(dimensions.elementHoverMenuOutlineDistance(), row.outline);
  }
}

TEST(CanvasDimensionsTests, AThresholdBelongsToItsOwnRowAndNaNToTheLast) {
  auto dimensionsAt = [](float factor) {
    CanvasZoomLevelScale levels = CanvasZoomLevelScale::withFactorsToLabels({{factor, "x"}});
    return CanvasDimensions{CanvasScale{CanvasZoom{levels, levels.baseZoomLevel(), std::nullopt}, 18}};
  };
  EXPECT_EQ(dimensionsAt(1.0f).gridDotDiameter(), 2.0f);
  EXPECT_EQ(dimensionsAt(1.0000001f).gridDotDiameter(), 2.15f);
  EXPECT_EQ(dimensionsAt(0.1f).gridDotDiameter(), 1.25f);
  EXPECT_EQ(dimensionsAt(2.7f).handleScaleFactor(), 2.55f);
}

// The base level stays 1.0, so what is measured at the base level is measured at 1.0.
TEST(CanvasScaleContextTests, ExportContextIsAtTheFactorOverABaseLevelOfOne) {
  CanvasScaleContext context = CanvasScaleContext::forExport(2.0f);
  const CanvasZoom& zoom = context.scale.zoom;
  ASSERT_EQ(zoom.levelScale.zoomLevels().size(), 2u);
  EXPECT_EQ(zoom.currentLevel, (CanvasZoomLevel{1, 2.0f, "200%"}));
  EXPECT_EQ(zoom.levelScale.baseZoomLevel(), (CanvasZoomLevel{0, 1.0f, "100%"}));
  EXPECT_EQ(context.withBaseZoomLevel().scale.zoomFactor(), 1.0f);
  EXPECT_EQ(CanvasScaleContext::forExport(1.0f).scale.zoom.levelScale.zoomLevels().size(), 1u);
  EXPECT_EQ(zoom.currentFocusPoint, std::nullopt);
  EXPECT_EQ(context.scale.gridSpacing, 18);
  EXPECT_EQ(context.dimensions.scale, context.scale);
  EXPECT_EQ(context.dimensions.gridDotDiameter(), 3.5f);
  EXPECT_EQ(context.dimensions.handleScaleFactor(), 2.55f);
}

TEST(CanvasScaleContextTests, BaseContextTakesTheBaseScaleInBothFields) {
  CanvasScaleContext context(documentScaleAtIndex(7, vellox::Point(3, 4)));
  CanvasScaleContext base = context.withBaseZoomLevel();
  EXPECT_EQ(base.scale, documentScaleAtIndex(3));
  EXPECT_EQ(base.dimensions.scale, documentScaleAtIndex(3));
}

TEST(CanvasBackgroundScaleTests, GridFollowsTheScaleAndAGridlessBackgroundStays) {
  vellox::CanvasBackground withGrid(vellox::Color::white, vellox::CanvasGrid(vellox::Color::gray, 18, 2));
  canvas_background::updateWithScale(withGrid, documentScaleAtIndex(0));
  ASSERT_TRUE(withGrid.grid.has_value());
  EXPECT_EQ(withGrid.grid->spacing, 9.0f);
  EXPECT_EQ(withGrid.grid->dotSize, 1.25f);
  EXPECT_EQ(withGrid.grid->color, vellox::Color::gray);
  EXPECT_EQ(withGrid.color, vellox::Color::white);

  vellox::CanvasBackground gridless(vellox::Color::white, std::nullopt);
  canvas_background::updateWithScale(gridless, documentScaleAtIndex(0));
  EXPECT_EQ(gridless, vellox::CanvasBackground(vellox::Color::white, std::nullopt));
}

}  // namespace
}  // namespace plexa_core
