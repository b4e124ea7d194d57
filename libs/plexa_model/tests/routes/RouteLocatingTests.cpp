#include <gtest/gtest.h>

#include "RouteTestSupport.h"
#include "plexa_model/routes/Route.h"

namespace plexa_model {
namespace {

using routetest::routeThrough;
using Or = GridOrientation;

TEST(RouteLocating, MiddleOfAnOddLengthFallsBetweenGridPoints) {
  Route route = routeThrough({{0, 0}, {4, 0}, {4, 3}});  // length 7
  EXPECT_EQ(route.pointAtMiddleLength(), SubGridPoint(7, 0));
  for (Or preferred : {Or::horizontal, Or::vertical}) {
    EXPECT_EQ(route.pointerToSegmentAtMiddleLength(preferred).index, 0);
    EXPECT_EQ(route.segmentAtMiddleLength(preferred), route.segments()[0]);
  }
}

TEST(RouteLocating, AtABendThePreferredOrientationChoosesTheSegment) {
  Route route = routeThrough({{0, 0}, {4, 0}, {4, 4}});  // length 8, middle on the bend
  EXPECT_EQ(route.pointerToSegmentAtMiddleLength(Or::horizontal).index, 0);
  EXPECT_EQ(route.pointerToSegmentAtMiddleLength(Or::vertical).index, 1);
  EXPECT_EQ(route.pointAtMiddleLength(), SubGridPoint(8, 0));

  Route odd = routeThrough({{0, 0}, {4, 0}, {4, 3}});
  EXPECT_EQ(odd.locateSegmentAtLength(GridScalar(4), Or::horizontal).pointer.index, 0);
  EXPECT_EQ(odd.locateSegmentAtLength(GridScalar(4), Or::vertical),
            (RouteSegmentAtLength{{1}, odd.segments()[1]}));
  EXPECT_EQ(odd.locateSegmentAtLength(SubGridScalar(8), Or::vertical).pointer.index, 1);
  EXPECT_EQ(odd.locatePointAtLength(GridScalar(4)), GridPoint(4, 0));
}

TEST(RouteLocating, LengthsAreClampedToTheRoute) {
  Route route = routeThrough({{0, 0}, {4, 0}, {4, 3}, {1, 3}});  // length 10
  struct Case {
    GridScalar length;
    GridPoint point;
    std::int64_t segmentPreferringVertical;
  };
  const std::vector<Case> cases = {
      {-5, {0, 0}, 0}, {0, {0, 0}, 0}, {2, {2, 0}, 0}, {4, {4, 0}, 1},
      {6, {4, 2}, 1},  {7, {4, 3}, 1}, {9, {2, 3}, 2}, {10, {1, 3}, 2}, {25, {1, 3}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length.value);
    EXPECT_EQ(route.locatePointAtLength(c.length), c.point);
    EXPECT_EQ(route.locatePointAtLength(SubGridScalar(c.length)), SubGridPoint(c.point));
    EXPECT_EQ(route.locateSegmentAtLength(c.length, Or::vertical).pointer.index, c.segmentPreferringVertical);
  }
  // At 7 the bend joins a vertical and a horizontal segment: a horizontal preference moves on.
  EXPECT_EQ(route.locateSegmentAtLength(GridScalar(7), Or::horizontal).pointer.index, 2);
  EXPECT_EQ(route.locateSegmentAtLength(GridScalar(0), Or::vertical).pointer.index, 0);
  EXPECT_EQ(route.locatePointAtLength(SubGridScalar(13)), SubGridPoint(8, 5));  // (4, 2.5)
}

TEST(RouteLocating, SingleSegmentRouteAlwaysGivesSegmentZero) {
  Route route = routeThrough({{0, 0}, {0, 5}});
  for (int length : {-1, 0, 3, 5, 9})
    for (Or preferred : {Or::horizontal, Or::vertical})
      EXPECT_EQ(route.locateSegmentAtLength(GridScalar(length), preferred).pointer.index, 0);
}

TEST(RouteSegmentLocating, PointsLieWithinTheSegment) {
  RouteSegment segment(GridSegment::horizontal(5, 1, 2));
  EXPECT_EQ(segment.locatePointAtLength(GridScalar(3)), GridPoint(2, 2));
  EXPECT_EQ(segment.locatePointAtLength(GridScalar(10)), GridPoint(1, 2));
  EXPECT_EQ(segment.locatePointAtLength(GridScalar(-1)), GridPoint(5, 2));
  EXPECT_EQ(segment.locatePointAtLength(SubGridScalar(3)), SubGridPoint(7, 4));
}

}  // namespace
}  // namespace plexa_model
