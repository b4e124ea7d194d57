#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/SubGridLine.h"
#include "plexa_model/grid/SubGridSegment.h"

namespace plexa_model {
namespace {

using A = GridAxisDirection;
using D = GridDirection;
using O = GridOrientation;
using gridtest::maxValue;

TEST(GridLine, ConstructionFromCoordinatesAndPoints) {
  const GridLine x4(4, O::vertical);
  EXPECT_EQ(GridLine(GridPoint(4, 6), O::vertical), x4);
  EXPECT_EQ(GridLine(4, GridAxis::xAxis), x4);
  EXPECT_EQ(GridLine(4, GridAxis::yAxis), GridLine(4, O::horizontal));
  EXPECT_EQ(GridLine(GridPoint(4, 6), O::horizontal), GridLine(6, O::horizontal));

  EXPECT_EQ(GridLine::fromPoints({2, 1}, {2, 9}), GridLine(2, O::vertical));
  EXPECT_EQ(GridLine::fromPoints({1, 3}, {-5, 3}), GridLine(3, O::horizontal));
  EXPECT_EQ(GridLine::fromPoints({3, 3}, {3, 3}), std::nullopt);
  EXPECT_EQ(GridLine::fromPoints({0, 0}, {1, 1}), std::nullopt);

  EXPECT_EQ(x4.lineAxis(), GridAxis::yAxis);
  EXPECT_EQ(x4.coordinateAxis(), GridAxis::xAxis);
  EXPECT_EQ(SubGridLine(GridLine(3, O::horizontal)), SubGridLine(6, O::horizontal));
}

TEST(GridLine, PointsRelativeToTheLine) {
  const GridLine y3(3, O::horizontal);
  EXPECT_EQ(y3.position({9, 5}), GridLinePointPosition::inDirection(A::up));
  EXPECT_EQ(y3.position({9, 1}), GridLinePointPosition::inDirection(A::down));
  EXPECT_EQ(y3.position({-4, 3}), GridLinePointPosition::on());
  EXPECT_TRUE(y3.containsPoint({-4, 3}));
  EXPECT_FALSE(y3.containsPoint({3, 4}));
  EXPECT_EQ(y3.project({9, 5}), GridPoint(9, 3));
  EXPECT_EQ(y3.pointAtCoordinate(9), GridPoint(9, 3));
  EXPECT_EQ(y3.adjacent(A::down), GridLine(2, O::horizontal));
  EXPECT_EQ(GridLine(7, O::vertical).pointAtCoordinate(-2), GridPoint(7, -2));
  EXPECT_EQ(GridLine(7, O::vertical).project({1, 1}), GridPoint(7, 1));
  // One half unit for a half-unit line.
  EXPECT_EQ(SubGridLine(3, O::vertical).adjacent(A::up), SubGridLine(4, O::vertical));
}

TEST(GridSegment, DerivedValuesOfAnUpwardSegment) {
  const auto segment = GridSegment::fromPoints({2, 5}, {2, 1});
  ASSERT_TRUE(segment.has_value());
  EXPECT_EQ(segment->line, GridLine(2, O::vertical));
  EXPECT_EQ(segment->startCoordinate, GridScalar(5));
  EXPECT_EQ(segment->endCoordinate, GridScalar(1));
  EXPECT_EQ(segment->orientation(), O::vertical);
  EXPECT_EQ(segment->direction(), D::up);
  EXPECT_EQ(segment->axisDirection(), A::down);
  EXPECT_EQ(segment->length(), GridScalar(4));
  EXPECT_EQ(segment->minCoordinate(), GridScalar(1));
  EXPECT_EQ(segment->maxCoordinate(), GridScalar(5));
  EXPECT_EQ(segment->minPoint(), GridPoint(2, 1));
  EXPECT_EQ(segment->maxPoint(), GridPoint(2, 5));
  EXPECT_EQ(segment->outerCoordinate(A::up), GridScalar(5));
  EXPECT_EQ(segment->outerPoint(A::down), GridPoint(2, 1));
  EXPECT_EQ(segment->outerPoints(), (std::array<GridPoint, 2>{GridPoint(2, 5), GridPoint(2, 1)}));
  EXPECT_EQ(segment->startPoint(), GridPoint(2, 5));
  EXPECT_EQ(segment->endPoint(), GridPoint(2, 1));

  EXPECT_EQ(GridSegment::fromPoints({3, 3}, {3, 3}), std::nullopt);
  EXPECT_EQ(GridSegment::fromPoints({0, 0}, {1, 1}), std::nullopt);
}

TEST(GridSegment, DirectionsOfEverySense) {
  struct Case {
    GridSegment segment;
    D direction;
    A axisDirection;
  };
  const std::vector<Case> cases = {
      {GridSegment::horizontal(1, 5, 0), D::right, A::up},
      {GridSegment::horizontal(5, 1, 0), D::left, A::down},
      {GridSegment::vertical(0, 1, 5), D::down, A::up},
      {GridSegment::vertical(0, 5, 1), D::up, A::down},
      // A segment of length 0 counts as running left or up.
      {GridSegment::horizontal(4, 4, 7), D::left, A::down},
      {GridSegment::vertical(7, 4, 4), D::up, A::down},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.segment.direction(), c.direction) << c.segment.debugDescription();
    EXPECT_EQ(c.segment.axisDirection(), c.axisDirection) << c.segment.debugDescription();
    EXPECT_EQ(c.segment.inversed().inversed(), c.segment);
  }
  EXPECT_EQ(GridSegment::horizontal(1, 5, 0).inversed().direction(), D::left);
}

TEST(GridSegment, ConstructorsAgree) {
  const GridSegment expected(GridLine(2, O::horizontal), 1, 5);
  EXPECT_EQ(GridSegment::horizontal(1, 5, 2), expected);
  EXPECT_EQ(GridSegment::fromPoints({1, 2}, {5, 2}), expected);
  EXPECT_EQ(GridSegment::fromProjection(GridLine(2, O::horizontal), {1, 9}, {5, -3}), expected);
  EXPECT_EQ(GridSegment::vertical(3, 0, -2), GridSegment(GridLine(3, O::vertical), 0, -2));
  EXPECT_EQ(SubGridSegment(GridSegment::horizontal(1, 4, 2)), SubGridSegment::horizontal(2, 8, 4));
}

TEST(GridSegment, ContainmentIncludesBothEnds) {
  const auto segment = GridSegment::horizontal(4, 1, 2);
  struct Case {
    GridPoint point;
    bool contained;
  };
  for (std::int64_t coordinate : {1, 2, 4}) EXPECT_TRUE(segment.containsCoordinate(coordinate)) << coordinate;
  for (std::int64_t coordinate : {0, 5}) EXPECT_FALSE(segment.containsCoordinate(coordinate)) << coordinate;
  const std::vector<Case> cases = {{{4, 2}, true}, {{1, 2}, true}, {{5, 2}, false}, {{2, 3}, false}, {{0, 2}, false}};
  for (const auto& c : cases) EXPECT_EQ(segment.containsPoint(c.point), c.contained) << c.point.debugDescription();
}

TEST(GridSegment, MiddleAndLocatingInHalfUnits) {
  const auto segment = GridSegment::horizontal(1, 4, 2);
  EXPECT_EQ(segment.midCoordinate(), SubGridScalar(5));
  EXPECT_EQ(segment.midPoint(), SubGridPoint(5, 4));
  EXPECT_EQ(GridSegment::vertical(-3, 4, 1).midPoint(), SubGridPoint(-6, 5));

  struct Case {
    std::int64_t halfUnits;
    SubGridPoint located;
  };
  const std::vector<Case> cases = {{3, {5, 4}}, {-2, {2, 4}}, {100, {8, 4}}, {0, {2, 4}}, {6, {8, 4}}};
  for (const auto& c : cases)
    EXPECT_EQ(segment.locatePointAtLength(SubGridScalar(c.halfUnits)), c.located) << c.halfUnits;
  // Leftwards and in whole units.
  EXPECT_EQ(GridSegment::horizontal(4, 1, 2).locatePointAtLength(GridScalar(1)), GridPoint(3, 2));
  EXPECT_EQ(GridSegment::vertical(0, 5, 1).locatePointAtLength(GridScalar(9)), GridPoint(0, 1));
  // A segment of length 0 gives its start whatever the length.
  const auto dot = GridSegment::horizontal(4, 4, 7);
  EXPECT_EQ(dot.length(), GridScalar(0));
  for (std::int64_t length : {-5, 0, 5}) EXPECT_EQ(dot.locatePointAtLength(GridScalar(length)), GridPoint(4, 7));
}

TEST(GridSegment, PortsAtTheEnds) {
  using P = GridSegmentPortDirection;
  const auto down = GridSegment::vertical(0, 1, 6);
  EXPECT_EQ(down.startPort(P::outwards), GridPort(GridPoint(0, 1), D::up));
  EXPECT_EQ(down.endPort(P::outwards), GridPort(GridPoint(0, 6), D::down));
  EXPECT_EQ(down.startPort(P::inwards), GridPort(GridPoint(0, 1), D::down));
  EXPECT_EQ(down.endPort(P::inwards), GridPort(GridPoint(0, 6), D::up));

  const auto right = GridSegment::horizontal(1, 5, 0);
  EXPECT_EQ(right.startPort(P::inwards).direction, D::right);
  EXPECT_EQ(right.startPort(P::outwards).direction, D::left);
  EXPECT_EQ(GridSegment::horizontal(4, 4, 7).startPort(P::inwards).direction, D::left);
}

TEST(GridLinesAndSegments, DebugTexts) {
  EXPECT_EQ(GridLine(3, O::horizontal).debugDescription(), "GridLine(coordinate=3, orientation=horizontal)");
  EXPECT_EQ(SubGridLine(-1, O::vertical).debugDescription(), "SubGridLine(coordinate=-1, orientation=vertical)");
  EXPECT_EQ(GridSegment::horizontal(1, 4, 2).debugDescription(), "GridSegment(start=(1, 2), end=(4, 2))");
  EXPECT_EQ(SubGridSegment::vertical(1, 0, 3).debugDescription(), "SubGridSegment(start=(1, 0), end=(1, 3))");
}

TEST(GridSegmentDeathTest, OverflowStops) {
  EXPECT_DEATH((void)GridSegment::horizontal(-maxValue, maxValue, 0).length(), "Arithmetic overflow");
  EXPECT_DEATH((void)GridSegment::horizontal(0, 1, maxValue).midPoint(), "Arithmetic overflow");
  EXPECT_DEATH((void)SubGridLine(GridLine(maxValue, O::vertical)), "Arithmetic overflow");
  EXPECT_DEATH((void)GridSegment::horizontal(0, maxValue, 0).locatePointAtLength(SubGridScalar(1)),
               "Arithmetic overflow");
}

}  // namespace
}  // namespace plexa_model
