#include "plexa_core/canvas/CanvasConvertors.h"

#include <gtest/gtest.h>

#include <vector>

#include "plexa_core/canvas/ThemeColorConversion.h"

namespace plexa_core {
namespace {

using plexa_model::GridPoint;
using plexa_model::GridScalar;
using plexa_model::SubGridRect;
using plexa_model::SubGridScalar;

TEST(CanvasToGridConvertorTests, RoundsByEachRule) {
  struct Case {
    const char* name;
    CanvasToGridRounding rounding;
    float zoomFactor;
    float length;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"1.5 to even", CanvasToGridRounding::toNearestOrEven(), 1.0f, 27.0f, 2},
      {"2.5 to even", CanvasToGridRounding::toNearestOrEven(), 1.0f, 45.0f, 2},
      {"-0.5 to even", CanvasToGridRounding::toNearestOrEven(), 1.0f, -9.0f, 0},
      {"up from a small length", CanvasToGridRounding::up(), 1.0f, 1.0f, 1},
      {"down from a small negative length", CanvasToGridRounding::down(), 1.0f, -1.0f, -1},
      {"down at factor 2", CanvasToGridRounding::down(), 2.0f, 71.0f, 1},
      {"exact multiple", CanvasToGridRounding::toMultipleOf(GridScalar(2)), 2.0f, 72.0f, 2},
      {"half a step away from zero", CanvasToGridRounding::toMultipleOf(GridScalar(2)), 2.0f, 108.0f, 4},
      {"negative half a step away from zero", CanvasToGridRounding::toMultipleOf(GridScalar(2)), 2.0f, -108.0f, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasToGridConvertor convertor(18, c.rounding, c.zoomFactor);
    EXPECT_EQ(convertor.convert(c.length), GridScalar(c.expected));
  }
}

TEST(CanvasToGridConvertorDeathTests, AStepThatIsNotPositiveStops) {
  EXPECT_DEATH(CanvasToGridRounding::toMultipleOf(GridScalar(0)), "A grid rounding step must be positive.");
  EXPECT_DEATH(CanvasToGridRounding::toMultipleOf(GridScalar(-2)), "A grid rounding step must be positive.");
}

TEST(CanvasToSubGridConvertorTests, HalvesTheSpacingBeforeDividing) {
  EXPECT_EQ(CanvasToSubGridConvertor(18, CanvasToSubGridRounding::toNearestOrEven, 0.5f).convert(9.0f), SubGridScalar(2));
  // 19 / 2 truncates to 9, so 4.5 canvas points are half a sub-grid unit at factor 1.
  EXPECT_EQ(CanvasToSubGridConvertor(19, CanvasToSubGridRounding::toNearestOrEven, 1.0f).convert(4.5f), SubGridScalar(0));
  EXPECT_EQ(CanvasToSubGridConvertor(19, CanvasToSubGridRounding::up, 1.0f).convert(4.5f), SubGridScalar(1));
  EXPECT_EQ(CanvasToSubGridConvertor(18, CanvasToSubGridRounding::down, 1.0f).convert(-0.1f), SubGridScalar(-1));
}

TEST(GridToCanvasConvertorTests, ConvertsPointsSegmentsAndPaths) {
  GridToCanvasConvertor convertor(18, 1.25f);
  EXPECT_EQ(convertor.convert(GridPoint(2, 3)), vellox::Point(45, 67.5f));
  EXPECT_EQ(convertor.convert(plexa_model::GridSegment::vertical(1, 0, -2)),
            vellox::LineSegment(vellox::Point(22.5f, 0), vellox::Point(22.5f, -45)));
  EXPECT_EQ(convertor.convert(plexa_model::GridRect(1, 2, 3, 4)), vellox::Rect(22.5f, 45, 67.5f, 90));

  std::vector<GridPoint> corners = {GridPoint(0, 0), GridPoint(2, 0), GridPoint(2, 2), GridPoint(0, 2)};
  std::vector<vellox::Point> canvasCorners = {vellox::Point(0, 0), vellox::Point(45, 0), vellox::Point(45, 45),
                                              vellox::Point(0, 45)};
  EXPECT_EQ(convertor.convert(plexa_model::GridRectilinearPath::closedWithPoints(corners)),
            vellox::Path::polylineForPoints(canvasCorners, true));
  EXPECT_EQ(convertor.convert(plexa_model::GridRectilinearPath::openWithPoints(corners)),
            vellox::Path::polylineForPoints(canvasCorners, false));
  EXPECT_EQ(convertor.convert(plexa_model::GridRectilinearPath()), vellox::Path::polylineForPoints({}, false));
}

TEST(GridToCanvasConvertorDeathTests, AnOverflowingProductStops) {
  GridToCanvasConvertor convertor(18, 1.0f);
  EXPECT_DEATH(convertor.convert(GridScalar(std::numeric_limits<std::int64_t>::max() / 2)), "");
}

TEST(SubGridToCanvasConvertorTests, MultipliesBeforeHalving) {
  SubGridToCanvasConvertor convertor(18, 1.0f);
  EXPECT_EQ(convertor.convert(SubGridRect(1, -1, 3, 2)), vellox::Rect(9, -9, 27, 18));
  // With an odd spacing the product is halved, truncating toward zero: (3 × 7) / 2 = 10.
  EXPECT_EQ(SubGridToCanvasConvertor(7, 2.0f).convert(SubGridScalar(3)), 20.0f);
  EXPECT_EQ(SubGridToCanvasConvertor(7, 2.0f).convert(SubGridScalar(-3)), -20.0f);
}

TEST(ThemeColorConversionTests, ComponentsPassUnchanged) {
  vellox::Color color = theme_color::velloxColor(plexa_model::ThemeColor(0.1, 0.25, 1.0, 0.5));
  EXPECT_EQ(color, vellox::Color(0.1, 0.25, 1.0, 0.5));
}

}  // namespace
}  // namespace plexa_core
