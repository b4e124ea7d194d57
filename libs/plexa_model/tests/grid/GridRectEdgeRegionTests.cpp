#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridRect.h"

namespace plexa_model {
namespace {

using Edge = GridRectEdge;
using gridtest::horizontal;
using gridtest::vertical;
using gridtest::up;
using gridtest::down;
using gridtest::inwards;
using gridtest::outwards;

TEST(GridRectEdgeRegions, CoordinatesAndLinesOneUnitOffAnEdge) {
  const GridRect rect(0, 0, 4, 2);
  struct Case {
    Edge edge;
    GridScalar inside;
    GridScalar outside;
  };
  for (const Case& c : std::vector<Case>{{Edge::top, 1, -1}, {Edge::right, 3, 5}, {Edge::bottom, 1, 3}, {Edge::left, 1, -1}}) {
    EXPECT_EQ(rect.coordinate(c.edge, inwards), c.inside) << toString(c.edge);
    EXPECT_EQ(rect.coordinate(c.edge, outwards), c.outside) << toString(c.edge);
    EXPECT_EQ(rect.line(c.edge, outwards), GridLine(c.outside, orientation(c.edge))) << toString(c.edge);
  }
  EXPECT_EQ(rect.line(Edge::bottom, inwards), GridLine(1, horizontal));
}

TEST(GridRectEdgeRegions, HalfPlanesFromEdges) {
  const GridRect rect(0, 0, 4, 2);
  EXPECT_EQ(rect.closedHalfPlaneFromEdge(Edge::top, outwards),
            GridHalfPlane(GridLine(0, horizontal), down, GridHalfPlaneKind::closed));
  EXPECT_EQ(rect.openHalfPlaneFromEdge(Edge::right, inwards),
            GridHalfPlane(GridLine(4, vertical), down, GridHalfPlaneKind::open));
  // The outward half plane in front of the bottom edge holds the edge only when closed.
  EXPECT_TRUE(rect.closedHalfPlaneFromEdge(Edge::bottom, outwards).containsPoint({1, 2}));
  EXPECT_FALSE(rect.openHalfPlaneFromEdge(Edge::bottom, outwards).containsPoint({1, 2}));
  EXPECT_TRUE(rect.openHalfPlaneFromEdge(Edge::bottom, outwards).containsPoint({1, 3}));
  EXPECT_TRUE(rect.closedHalfPlaneFromEdge(Edge::left, inwards).containsPoint({3, 9}));
}

TEST(GridRectEdgeRegions, HalfPlanesFromTheRoundedCentre) {
  const GridRect rect(0, 0, 3, 2);
  EXPECT_EQ(rect.closedHalfPlaneFromCenter(GridDirection::left, GridPointRoundingRule{down, down}),
            GridHalfPlane(GridLine(1, vertical), down, GridHalfPlaneKind::closed));
  EXPECT_EQ(rect.closedHalfPlaneFromCenter(GridDirection::left, GridPointRoundingRule{up, down}),
            GridHalfPlane(GridLine(2, vertical), down, GridHalfPlaneKind::closed));
  EXPECT_EQ(rect.openHalfPlaneFromCenter(GridDirection::down, GridPointRoundingRule::default_),
            GridHalfPlane(GridLine(1, horizontal), up, GridHalfPlaneKind::open));
  EXPECT_EQ(GridRect(0, 0, 2, 3).openHalfPlaneFromCenter(GridDirection::up, GridPointRoundingRule{down, up}),
            GridHalfPlane(GridLine(2, horizontal), down, GridHalfPlaneKind::open));
}

TEST(GridRectEdgeRegions, StripesAndHalfStripes) {
  const GridRect rect(1, 2, 3, 4);
  EXPECT_EQ(rect.stripe(horizontal), GridStripe(2, 6, horizontal));
  EXPECT_EQ(rect.stripe(vertical), GridStripe(1, 4, vertical));
  EXPECT_EQ(rect.closedHalfStripeFromEdge(Edge::top, outwards),
            GridHalfStripe(GridStripe(1, 4, vertical), 2, down, GridHalfStripeKind::closed));
  EXPECT_EQ(rect.openHalfStripeFromEdge(Edge::right, outwards),
            GridHalfStripe(GridStripe(2, 6, horizontal), 4, up, GridHalfStripeKind::open));
  EXPECT_EQ(rect.closedHalfStripeFromEdge(Edge::bottom, inwards),
            GridHalfStripe(GridStripe(1, 4, vertical), 6, down, GridHalfStripeKind::closed));
}

TEST(GridRectEdgeRegions, PointsOnEdges) {
  const GridRect rect(0, 0, 4, 2);
  struct Case {
    GridPoint point;
    GridRectEdgeSet edges;
    std::optional<Edge> exclusive;
  };
  const std::vector<Case> cases = {
      {{4, 2}, {Edge::right, Edge::bottom}, std::nullopt},
      {{2, 0}, {Edge::top}, Edge::top},
      {{0, 1}, {Edge::left}, Edge::left},
      {{2, 1}, {}, std::nullopt},
      {{5, 0}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.edges(c.point), c.edges) << c.point.debugDescription();
    EXPECT_EQ(rect.exclusiveEdge(c.point), c.exclusive) << c.point.debugDescription();
    for (Edge edge : allGridRectEdges)
      EXPECT_EQ(rect.containsPoint(c.point, edge), c.edges.contains(edge)) << c.point.debugDescription();
  }
  const GridRect point(5, 5, 0, 0);
  EXPECT_EQ(point.edges({5, 5}), GridRectEdgeSet::all());
  EXPECT_EQ(point.exclusiveEdge({5, 5}), std::nullopt);
}

TEST(GridRectEdgeRegions, PositionOfLines) {
  const GridRect rect(0, 0, 4, 2);
  struct Case {
    GridLine line;
    GridRectLinePosition position;
  };
  const std::vector<Case> cases = {
      {{4, vertical}, GridRectLinePosition::inside()},
      {{0, vertical}, GridRectLinePosition::inside()},
      {{5, vertical}, GridRectLinePosition::outside(up)},
      {{-1, vertical}, GridRectLinePosition::outside(down)},
      {{2, horizontal}, GridRectLinePosition::inside()},
      {{3, horizontal}, GridRectLinePosition::outside(up)},
      {{-1, horizontal}, GridRectLinePosition::outside(down)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.positionOfLine(c.line), c.position) << c.line.debugDescription();
    EXPECT_EQ(rect.intersectsLine(c.line), c.position == GridRectLinePosition::inside()) << c.line.debugDescription();
  }
}

TEST(GridRectEdgeRegionsDeathTest, StripeOfANegativeExtentStops) {
  GridRect rect(0, 0, 1, 1);
  rect.setWidth(-1);
  EXPECT_DEATH((void)rect.stripe(vertical), "lowerBound <= upperBound");
  rect = GridRect(0, 0, 1, 1);
  rect.setHeight(-2);
  EXPECT_DEATH((void)rect.stripe(horizontal), "lowerBound <= upperBound");
}

}  // namespace
}  // namespace plexa_model
