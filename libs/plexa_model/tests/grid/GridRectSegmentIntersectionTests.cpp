#include <gtest/gtest.h>

#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridRect.h"

namespace plexa_model {
namespace {

using Result = GridRectSegmentIntersection<GridSegment>;

TEST(GridRectSegmentIntersection, ClipsSegmentsToTheClosedRectangle) {
  const GridRect rect(0, 0, 4, 2);
  struct Case {
    const char* name;
    GridSegment segment;
    Result result;
  };
  const std::vector<Case> cases = {
      {"across", GridSegment::horizontal(-5, 10, 1), Result::segment(GridSegment::horizontal(0, 4, 1))},
      {"across leftwards", GridSegment::horizontal(10, -5, 1), Result::segment(GridSegment::horizontal(0, 4, 1))},
      {"along the top edge", GridSegment::horizontal(-5, 10, 0), Result::segment(GridSegment::horizontal(0, 4, 0))},
      {"touching the left edge", GridSegment::horizontal(-5, 0, 1), Result::point({0, 1})},
      {"touching the right edge", GridSegment::horizontal(9, 4, 2), Result::point({4, 2})},
      {"passing below", GridSegment::horizontal(-5, 10, 3), Result::none()},
      {"beside, same row", GridSegment::horizontal(5, 10, 1), Result::none()},
      {"length 0 inside", GridSegment::vertical(2, 1, 1), Result::point({2, 1})},
      {"length 0 outside", GridSegment::vertical(2, 5, 5), Result::none()},
      {"upwards through", GridSegment::vertical(2, 5, -3), Result::segment(GridSegment::vertical(2, 0, 2))},
      {"inside, upwards", GridSegment::vertical(1, 2, 0), Result::segment(GridSegment::vertical(1, 0, 2))},
      {"entering from above", GridSegment::vertical(3, -4, 1), Result::segment(GridSegment::vertical(3, 0, 1))},
      {"on the right edge", GridSegment::vertical(4, 1, 7), Result::segment(GridSegment::vertical(4, 1, 2))},
      {"left of the rectangle", GridSegment::vertical(-1, -3, 3), Result::none()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.intersectSegment(c.segment), c.result) << c.name;
    EXPECT_EQ(rect.intersectsSegment(c.segment), !c.result.is<Result::None>()) << c.name;
  }
}

TEST(GridRectSegmentIntersection, RectangleOfSizeZero) {
  const GridRect point(1, 1, 0, 0);
  EXPECT_EQ(point.intersectSegment(GridSegment::horizontal(-3, 3, 1)), Result::point({1, 1}));
  EXPECT_EQ(point.intersectSegment(GridSegment::horizontal(3, -3, 1)), Result::point({1, 1}));
  EXPECT_EQ(point.intersectSegment(GridSegment::vertical(1, 2, 5)), Result::none());
}

TEST(GridRectSegmentIntersection, HalfUnitRectangles) {
  using SubResult = GridRectSegmentIntersection<SubGridSegment>;
  const SubGridRect rect(0, 0, 4, 4);
  // The whole-unit segment y = 1 from 0 to 5 is y = 2 from 0 to 10 in half units.
  EXPECT_EQ(rect.intersectSegment(GridSegment::horizontal(0, 5, 1)),
            SubResult::segment(SubGridSegment::horizontal(0, 4, 2)));
  EXPECT_EQ(rect.intersectSegment(SubGridSegment::vertical(3, 9, -1)),
            SubResult::segment(SubGridSegment::vertical(3, 0, 4)));
  EXPECT_EQ(rect.intersectSegment(GridSegment::horizontal(0, 5, 3)), SubResult::none());
  EXPECT_TRUE(rect.intersectsSegment(SubGridSegment::horizontal(4, 9, 1)));
}

}  // namespace
}  // namespace plexa_model
