#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridHalfStripe.h"
#include "plexa_model/grid/GridPointContainable.h"
#include "plexa_model/grid/GridQuadrant.h"
#include "plexa_model/grid/GridRay.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/GridStripe.h"

namespace plexa_model {
namespace {

using A = GridAxisDirection;
using D = GridDirection;
using O = GridOrientation;
using HK = GridHalfPlaneKind;
using gridtest::maxValue;

// One membership table for every region type: each row a region, a point and the answer.
struct MembershipCase {
  std::string region;
  std::function<bool(const GridPoint&)> contains;
  GridPoint point;
  bool expected;
};

template <GridPointContainable Region>
std::function<bool(const GridPoint&)> membership(Region region) {
  return [region](const GridPoint& point) { return region.containsPoint(point); };
}

TEST(GridPointContainers, MembershipTable) {
  const GridHalfPlane closedY3(GridLine(3, O::horizontal), A::up, HK::closed);
  const GridHalfPlane openY3(GridLine(3, O::horizontal), A::up, HK::open);
  const GridStripe stripe(7, 2, O::vertical);
  const auto segment = GridSegment::horizontal(1, 6, 4);
  const GridRay ray(GridPoint(2, 2), D::right, GridRayKind::closed);
  const GridQuadrant quadrant(GridPoint(0, 0), A::up, A::down);
  const std::vector<MembershipCase> cases = {
      {"y >= 3", membership(closedY3), {0, 3}, true},
      {"y >= 3", membership(closedY3), {0, 7}, true},
      {"y >= 3", membership(closedY3), {0, 2}, false},
      {"y > 3", membership(openY3), {0, 3}, false},
      {"y > 3", membership(openY3), {0, 4}, true},
      {"complement of y >= 3", membership(closedY3.inversed()), {0, 2}, true},
      {"complement of y >= 3", membership(closedY3.inversed()), {0, 3}, false},
      {"x < 5 from a point", membership(GridHalfPlane(GridPoint(5, 5), D::left, HK::open)), {4, 9}, true},
      {"x < 5 from a point", membership(GridHalfPlane(GridPoint(5, 5), D::left, HK::open)), {5, 9}, false},
      {"stripe 2...7", membership(stripe), {2, -100}, true},
      {"stripe 2...7", membership(stripe), {7, 0}, true},
      {"stripe 2...7", membership(stripe), {8, 0}, false},
      {"stripe 2...7", membership(stripe), {1, 0}, false},
      {"closed half stripe", membership(segment.closedHalfStripe(A::up)), {1, 4}, true},
      {"closed half stripe", membership(segment.closedHalfStripe(A::up)), {6, 9}, true},
      {"closed half stripe", membership(segment.closedHalfStripe(A::up)), {0, 5}, false},
      {"closed half stripe", membership(segment.closedHalfStripe(A::up)), {3, 3}, false},
      {"open half stripe", membership(segment.openHalfStripe(A::up)), {3, 4}, false},
      {"open half stripe", membership(segment.openHalfStripe(A::up)), {3, 5}, true},
      {"closed ray", membership(ray), {2, 2}, true},
      {"closed ray", membership(ray), {9, 2}, true},
      {"closed ray", membership(ray), {1, 2}, false},
      {"closed ray", membership(ray), {3, 3}, false},
      {"inversed ray", membership(ray.inversed()), {1, 2}, true},
      {"inversed ray", membership(ray.inversed()), {2, 2}, false},
      {"ray up", membership(GridRay(GridPoint(0, 0), D::up, GridRayKind::closed)), {0, -3}, true},
      {"ray up", membership(GridRay(GridPoint(0, 0), D::up, GridRayKind::closed)), {0, 3}, false},
      {"quadrant", membership(quadrant), {0, 0}, true},
      {"quadrant", membership(quadrant), {5, -5}, true},
      {"quadrant", membership(quadrant), {5, 0}, true},
      {"quadrant", membership(quadrant), {-1, -1}, false},
      {"quadrant", membership(quadrant), {1, 1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.contains(c.point), c.expected) << c.region << " " << c.point.debugDescription();
}

TEST(GridHalfPlane, ComplementsPartitionTheGrid) {
  for (HK kind : {HK::closed, HK::open}) {
    for (A side : {A::up, A::down}) {
      const GridHalfPlane halfPlane(GridLine(3, O::vertical), side, kind);
      for (std::int64_t x = 0; x <= 6; ++x)
        EXPECT_NE(halfPlane.containsPoint({x, 0}), halfPlane.inversed().containsPoint({x, 0})) << x;
    }
  }
  EXPECT_EQ(GridHalfPlane(GridLine(3, O::horizontal), A::up, HK::closed).inversed(),
            GridHalfPlane(GridLine(3, O::horizontal), A::down, HK::open));
}

TEST(GridHalfPlane, ClosedAndOpenFormsKeepTheSamePoints) {
  struct Case {
    GridHalfPlane halfPlane;
    GridHalfPlane closed;
    GridHalfPlane open;
  };
  auto y = [](std::int64_t coordinate, A side, HK kind) { return GridHalfPlane(GridLine(coordinate, O::horizontal), side, kind); };
  const std::vector<Case> cases = {
      {y(3, A::up, HK::closed), y(3, A::up, HK::closed), y(2, A::up, HK::open)},
      {y(3, A::up, HK::open), y(4, A::up, HK::closed), y(3, A::up, HK::open)},
      {y(3, A::down, HK::open), y(2, A::down, HK::closed), y(3, A::down, HK::open)},
      {y(3, A::down, HK::closed), y(3, A::down, HK::closed), y(4, A::down, HK::open)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.halfPlane.closedHalfPlane(), c.closed) << c.halfPlane.debugDescription();
    EXPECT_EQ(c.halfPlane.openHalfPlane(), c.open) << c.halfPlane.debugDescription();
    for (std::int64_t row = 0; row <= 6; ++row) {
      EXPECT_EQ(c.closed.containsPoint({0, row}), c.halfPlane.containsPoint({0, row}));
      EXPECT_EQ(c.open.containsPoint({0, row}), c.halfPlane.containsPoint({0, row}));
    }
  }
}

TEST(GridHalfPlane, MadeFromPointsRaysLinesAndSegments) {
  EXPECT_EQ(GridHalfPlane(GridPoint(5, 5), D::left, HK::open), GridHalfPlane(GridLine(5, O::vertical), A::down, HK::open));
  EXPECT_EQ(GridHalfPlane(GridPoint(1, 2), D::down, HK::closed),
            GridHalfPlane(GridLine(2, O::horizontal), A::up, HK::closed));
  const GridRay ray(GridPoint(2, 2), D::right, GridRayKind::closed);
  EXPECT_EQ(ray.halfPlane(), GridHalfPlane(GridLine(2, O::vertical), A::up, HK::closed));
  EXPECT_EQ(GridHalfPlane(ray.inversed()), GridHalfPlane(GridLine(2, O::vertical), A::down, HK::open));
  EXPECT_EQ(GridLine(3, O::horizontal).openHalfPlane(A::down), GridHalfPlane(GridLine(3, O::horizontal), A::down, HK::open));
  const auto segment = GridSegment::vertical(4, 0, 9);
  EXPECT_EQ(segment.closedHalfPlane(A::up), GridHalfPlane(GridLine(4, O::vertical), A::up, HK::closed));
  EXPECT_EQ(segment.openHalfPlane(A::down), GridHalfPlane(GridLine(4, O::vertical), A::down, HK::open));
}

TEST(GridHalfPlane, ContainsSegmentOnlyWithBothEnds) {
  const GridHalfPlane closed(GridLine(3, O::horizontal), A::up, HK::closed);
  const GridHalfPlane open(GridLine(3, O::horizontal), A::up, HK::open);
  const auto touching = GridSegment::vertical(0, 3, 8);
  EXPECT_TRUE(closed.containsSegment(touching));
  EXPECT_FALSE(open.containsSegment(touching));
  EXPECT_FALSE(closed.containsSegment(GridSegment::vertical(0, 2, 8)));
}

TEST(GridStripe, BoundsLinesAndPositions) {
  const GridStripe stripe(7, 2, O::vertical);
  EXPECT_EQ(stripe.lowerCoordinate, GridScalar(2));
  EXPECT_EQ(stripe.upperCoordinate, GridScalar(7));
  EXPECT_EQ(stripe.outerCoordinate(A::up), GridScalar(7));
  EXPECT_EQ(stripe.outerCoordinate(A::down), GridScalar(2));
  EXPECT_EQ(stripe.lowerLine(), GridLine(2, O::vertical));
  EXPECT_EQ(stripe.upperLine(), GridLine(7, O::vertical));
  EXPECT_EQ(stripe.outerLine(A::up), GridLine(7, O::vertical));
  EXPECT_EQ(stripe.positionOfPoint({8, 0}), GridStripePointPosition::inDirection(A::up));
  EXPECT_EQ(stripe.positionOfPoint({1, 0}), GridStripePointPosition::inDirection(A::down));
  EXPECT_EQ(stripe.positionOfPoint({7, 50}), GridStripePointPosition::inside());
  EXPECT_EQ(GridStripe(2, 7, O::horizontal).positionOfPoint({100, 8}), GridStripePointPosition::inDirection(A::up));

  EXPECT_EQ(GridSegment::horizontal(6, 1, 4).perpendicularStripe(), GridStripe(1, 6, O::vertical));
  EXPECT_EQ(GridStripe(GridSegment::vertical(0, 3, -2)), GridStripe(-2, 3, O::horizontal));
}

TEST(GridHalfStripe, PartsAndSegments) {
  const auto segment = GridSegment::horizontal(1, 6, 4);
  const GridHalfStripe halfStripe = segment.closedHalfStripe(A::up);
  EXPECT_EQ(halfStripe.stripe, GridStripe(1, 6, O::vertical));
  EXPECT_EQ(halfStripe.coordinate, GridScalar(4));
  EXPECT_EQ(halfStripe.orientation(), O::vertical);
  EXPECT_EQ(halfStripe.line(), segment.line);
  EXPECT_EQ(halfStripe.halfPlane(), GridHalfPlane(segment.line, A::up, HK::closed));
  EXPECT_EQ(halfStripe.segment(A::down), GridSegment::horizontal(6, 1, 4));
  EXPECT_EQ(halfStripe.segment(A::up), GridSegment::horizontal(1, 6, 4));

  const GridHalfPlane halfPlane(GridLine(4, O::horizontal), A::up, HK::open);
  EXPECT_EQ(GridHalfStripe(halfPlane, 6, 1), segment.openHalfStripe(A::up));
}

TEST(GridRay, LineHalfPlaneAndInverse) {
  const GridRay ray(GridPoint(2, 2), D::right, GridRayKind::closed);
  EXPECT_EQ(ray.line(), GridLine(2, O::horizontal));
  EXPECT_EQ(ray.inversed(), GridRay(GridPoint(2, 2), D::left, GridRayKind::open));
  EXPECT_EQ(GridRay(GridPoint(2, 2), D::up, GridRayKind::open).line(), GridLine(2, O::vertical));
  // Every point of the line lies in exactly one of a ray and its inverse.
  for (std::int64_t x = -1; x <= 5; ++x) EXPECT_NE(ray.containsPoint({x, 2}), ray.inversed().containsPoint({x, 2})) << x;
}

TEST(GridQuadrant, SidesLinesAndProjections) {
  struct Case {
    D direction;
    A other;
    A horizontal;
    A vertical;
  };
  const std::vector<Case> cases = {
      {D::up, A::up, A::up, A::down},
      {D::right, A::down, A::up, A::down},
      {D::down, A::down, A::down, A::up},
      {D::left, A::up, A::down, A::up},
  };
  for (const auto& c : cases) {
    const auto quadrant = GridQuadrant::fromDirection({0, 0}, c.direction, c.other);
    EXPECT_EQ(quadrant.horizontalAxisDirection, c.horizontal) << toString(c.direction);
    EXPECT_EQ(quadrant.verticalAxisDirection, c.vertical) << toString(c.direction);
    EXPECT_EQ(quadrant.direction(orientation(c.direction)), c.direction);
  }
  const GridQuadrant quadrant(GridPoint(1, 2), A::up, A::down);
  EXPECT_EQ(quadrant.horizontalDirection(), D::right);
  EXPECT_EQ(quadrant.verticalDirection(), D::up);
  EXPECT_EQ(quadrant.horizontalLine(), GridLine(2, O::horizontal));
  EXPECT_EQ(quadrant.verticalLine(), GridLine(1, O::vertical));
  EXPECT_EQ(quadrant.horizontalHalfPlane(), GridHalfPlane(GridLine(2, O::horizontal), A::down, HK::closed));
  EXPECT_EQ(quadrant.verticalHalfPlane(), GridHalfPlane(GridLine(1, O::vertical), A::up, HK::closed));
  EXPECT_EQ(quadrant.projectPoint({7, 9}, O::vertical), GridPoint(7, 2));
  EXPECT_EQ(quadrant.projectPoint({7, 9}, O::horizontal), GridPoint(1, 9));
}

TEST(GridPointContainers, CollectionsOfRegions) {
  const std::vector<GridHalfPlane> none;
  EXPECT_FALSE(anyContains(none, GridPoint(0, 0)));
  EXPECT_TRUE(allContains(none, GridPoint(0, 0)));
  const std::array<GridHalfPlane, 2> band = {GridHalfPlane(GridLine(0, O::vertical), A::up, HK::closed),
                                             GridHalfPlane(GridLine(4, O::vertical), A::down, HK::closed)};
  EXPECT_TRUE(allContains(band, GridPoint(2, 9)));
  EXPECT_FALSE(allContains(band, GridPoint(5, 9)));
  EXPECT_TRUE(anyContains(band, GridPoint(5, 9)));
}

TEST(GridPointContainers, DebugTexts) {
  EXPECT_EQ(GridStripe(7, 2, O::vertical).debugDescription(),
            "GridStripe(lowerCoordinate=2, upperCoordinate=7, orientation=vertical)");
  EXPECT_EQ(GridSegment::horizontal(1, 6, 4).closedHalfStripe(A::up).debugDescription(),
            "GridHalfStripe(stripe=GridStripe(lowerCoordinate=1, upperCoordinate=6, orientation=vertical), "
            "coordinate=4, axisDirection=up)");
  EXPECT_EQ(GridHalfPlane(GridLine(3, O::horizontal), A::down, HK::open).debugDescription(),
            "GridHalfPlane(line=GridLine(coordinate=3, orientation=horizontal), axisDirection=down, kind=open)");
  EXPECT_EQ(GridRay(GridPoint(2, -2), D::left, GridRayKind::closed).debugDescription(),
            "GridRay(point=(2, -2), direction=left, kind=closed)");
  EXPECT_EQ(GridQuadrant(GridPoint(0, 1), A::up, A::down).debugDescription(),
            "GridQuadrant(center=(0, 1), horizontalAxisDirection=up, verticalAxisDirection=down)");
  EXPECT_EQ(toolwerk::debugText(GridHalfStripeKind::open), "open");
  EXPECT_EQ(inversed(GridRayKind::closed), GridRayKind::open);
}

TEST(GridPointContainersDeathTest, MovingALineAtTheEdgeOfTheRangeStops) {
  const GridHalfPlane open(GridLine(maxValue, O::horizontal), A::up, HK::open);
  EXPECT_DEATH((void)open.closedHalfPlane(), "Arithmetic overflow");
}

}  // namespace
}  // namespace plexa_model
