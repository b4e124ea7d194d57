#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "geometry/OrientationTestNames.h"
#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/geometry/Shape.h"

namespace vellox {
namespace {

using Points = std::vector<Point>;
const auto cw = RotationDirection::clockwise;
const auto ccw = RotationDirection::counterClockwise;
using geometry_test_support::horizontal;
using geometry_test_support::vertical;

TEST(ConvexPolygonTests, RectsAndRhombuses) {
  EXPECT_EQ(ConvexPolygon(Size(4, 3)).points(), (Points{{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
  EXPECT_TRUE(ConvexPolygon(Size(0, 3)).isEmpty());
  EXPECT_TRUE(ConvexPolygon(Rect::null).isEmpty());
  EXPECT_EQ(ConvexPolygon::rhombusOf(Size(4, 2)).points(), (Points{{2, 0}, {4, 1}, {2, 2}, {0, 1}}));
  EXPECT_EQ(ConvexPolygon::rhombusIn(Rect(1, 1, 2, 2)).points(), (Points{{2, 1}, {3, 2}, {2, 3}, {1, 2}}));
  EXPECT_TRUE(ConvexPolygon::rhombusIn(Rect(0, 0, 0, 0)).isEmpty());
  EXPECT_TRUE(ConvexPolygon::empty().isEmpty());
}

TEST(ConvexPolygonTests, Parallelograms) {
  struct Case {
    Orientation orientation;
    RotationDirection direction;
    float offset;
    Points expected;
  };
  const Size size(10, 4);
  for (const Case& c : std::vector<Case>{
           {horizontal, cw, 3, {{3, 0}, {10, 0}, {7, 4}, {0, 4}}},
           {horizontal, ccw, 3, {{0, 0}, {7, 0}, {10, 4}, {3, 4}}},
           {vertical, cw, 1, {{0, 0}, {10, 1}, {10, 4}, {0, 3}}},
           {vertical, ccw, 1, {{0, 1}, {10, 0}, {10, 3}, {0, 4}}},
           {horizontal, cw, -5, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}},
           {horizontal, cw, 10, {}},
           {horizontal, cw, 12, {}},
           {vertical, ccw, 4, {}},
       }) {
    EXPECT_EQ(ConvexPolygon::parallelogramOf(size, c.orientation, c.direction, c.offset).points(), c.expected)
        << toString(c.orientation) << " " << toString(c.direction) << " " << c.offset;
  }
  EXPECT_EQ(ConvexPolygon::parallelogramIn(Rect(1, 1, 10, 4), horizontal, cw, 3).points(),
            (Points{{4, 1}, {11, 1}, {8, 5}, {1, 5}}));
}

TEST(ConvexPolygonTests, HexagonsAndChamfers) {
  EXPECT_EQ(ConvexPolygon::hexagonOf(Size(10, 4), horizontal, 2).points(),
            (Points{{0, 2}, {2, 0}, {8, 0}, {10, 2}, {8, 4}, {2, 4}}));
  EXPECT_EQ(ConvexPolygon::hexagonOf(Size(10, 4), horizontal, 7).points(), (Points{{0, 2}, {5, 0}, {10, 2}, {5, 4}}));
  EXPECT_EQ(ConvexPolygon::hexagonOf(Size(4, 10), vertical, 2).points(),
            (Points{{0, 2}, {2, 0}, {4, 2}, {4, 8}, {2, 10}, {0, 8}}));
  // An apex length of 0 leaves the rectangle with two collinear extra points: still convex.
  EXPECT_EQ(ConvexPolygon::hexagonOf(Size(10, 4), horizontal, 0).points(),
            (Points{{0, 2}, {0, 0}, {10, 0}, {10, 2}, {10, 4}, {0, 4}}));

  EXPECT_EQ(ConvexPolygon(Size(10, 10), Size(2, 3), {RectCorner::topLeft}).points(),
            (Points{{0, 3}, {2, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(ConvexPolygon(Size(10, 10), Size(2, 3), {RectCorner::bottomRight, RectCorner::topRight}).points(),
            (Points{{0, 0}, {8, 0}, {10, 3}, {10, 7}, {8, 10}, {0, 10}}));
  EXPECT_EQ(ConvexPolygon(Size(10, 10), Size(0, 0), {RectCorner::topLeft}).points(),
            (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(ConvexPolygon(Size(10, 10), Size(2, 3), {}).points(), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

TEST(ConvexPolygonTests, ChamfersFromASetMatchTheBracedList) {
  const std::unordered_set<RectCorner> none, topLeft{RectCorner::topLeft},
      rightSide{RectCorner::bottomRight, RectCorner::topRight},
      every{RectCorner::topLeft, RectCorner::topRight, RectCorner::bottomRight, RectCorner::bottomLeft};
  EXPECT_EQ(ConvexPolygon(Size(10, 10), Size(2, 3), none), ConvexPolygon(Size(10, 10), Size(2, 3), {}));
  EXPECT_EQ(ConvexPolygon(Size(10, 10), Size(2, 3), topLeft),
            ConvexPolygon(Size(10, 10), Size(2, 3), {RectCorner::topLeft}));
  EXPECT_EQ(ConvexPolygon(Size(10, 10), Size(2, 3), rightSide).points(),
            (Points{{0, 0}, {8, 0}, {10, 3}, {10, 7}, {8, 10}, {0, 10}}));
  // Chamfers of half the height meet: the hexagon.
  EXPECT_EQ(ConvexPolygon(Size(10, 4), Size(2, 2), every), ConvexPolygon::hexagonOf(Size(10, 4), horizontal, 2));
}

TEST(ConvexPolygonTests, CopiesAreEqualAndWhatIsMadeFromThemLeavesThemAlone) {
  const ConvexPolygon original(Rect(1, 2, 10, 4));
  const ConvexPolygon copy = original;
  const ConvexPolygon moved = copy.translated(Vector(5, 5));
  const ConvexPolygon grown = copy.insetting(-1);
  EXPECT_EQ(copy, original);
  EXPECT_EQ(original.points(), (Points{{1, 2}, {11, 2}, {11, 6}, {1, 6}}));
  EXPECT_EQ(moved.points(), (Points{{6, 7}, {16, 7}, {16, 11}, {6, 11}}));
  EXPECT_EQ(grown.points(), (Points{{0, 1}, {12, 1}, {12, 7}, {0, 7}}));
  EXPECT_NE(moved, original);
  // Equal points make equal polygons, whether or not they were copied from one another.
  EXPECT_EQ(ConvexPolygon(Rect(1, 2, 10, 4)), original);
  EXPECT_TRUE(ConvexPolygon().isEmpty());
  EXPECT_TRUE(ConvexPolygon().points().empty());
  EXPECT_EQ(ConvexPolygon(), ConvexPolygon::empty());
}

TEST(ConvexPolygonTests, FromPointsRejectsNonConvexInput) {
  EXPECT_TRUE(ConvexPolygon::fromPoints({{0, 0}, {1, 1}, {2, 0}, {1, -1}}).has_value());
  EXPECT_FALSE(ConvexPolygon::fromPoints({{0, 0}, {10, 5}, {0, 10}, {3, 5}}).has_value());
  EXPECT_FALSE(ConvexPolygon::fromPolygon(Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}})).has_value());
  EXPECT_TRUE(ConvexPolygon::fromPolygon(Polygon()).has_value());
}

TEST(ConvexPolygonTests, ContainmentDependsOnWinding) {
  ConvexPolygon counterClockwise = *ConvexPolygon::fromPoints({{0, 0}, {1, 1}, {2, 0}, {1, -1}});
  ConvexPolygon clockwise = *ConvexPolygon::fromPoints({{0, 0}, {1, -1}, {2, 0}, {1, 1}});
  EXPECT_FALSE(counterClockwise.contains(Point(1, 0)));
  EXPECT_TRUE(clockwise.contains(Point(1, 0)));

  ConvexPolygon square(Size(10, 10));
  EXPECT_TRUE(square.contains(Point(0, 0)));
  EXPECT_TRUE(square.contains(Point(5, 10)));
  EXPECT_FALSE(square.contains(Point(5, 10.5f)));
  EXPECT_FALSE(ConvexPolygon::empty().contains(Point(0, 0)));
  ConvexPolygon rhombus = ConvexPolygon::rhombusOf(Size(10, 10));
  EXPECT_FALSE(rhombus.contains(Point(1, 1)));
  EXPECT_TRUE(rhombus.contains(Point(2.5f, 2.5f)));
  EXPECT_TRUE(rhombus.contains(Rect(4, 4, 2, 2)));
}

TEST(ConvexPolygonTests, RectangleIntersection) {
  ConvexPolygon rhombus = ConvexPolygon::rhombusOf(Size(10, 10));
  struct Case {
    const char* name;
    Rect rect;
    bool intersects;
  };
  for (const Case& c : std::vector<Case>{
           {"inside, no vertex in it", {4, 4, 2, 2}, true},
           {"holds a vertex", {4, -1, 2, 2}, true},
           {"thin rect crossing one edge", {0, 2.4f, 10, 0.1f}, true},
           {"corner region outside", {0, 0, 2, 2}, false},
           {"touching an edge", {0, 0, 2.5f, 2.5f}, true},
           {"beyond the bounds", {11, 0, 2, 2}, false},
           {"null", Rect::null, false},
       }) {
    EXPECT_EQ(rhombus.intersects(c.rect), c.intersects) << c.name;
  }
  EXPECT_FALSE(ConvexPolygon::empty().intersects(Rect(0, 0, 10, 10)));

  // No vertex of either inside the other: only the edge test finds it.
  ConvexPolygon triangle = *ConvexPolygon::fromPoints({{0, 0}, {10, 0}, {5, 10}});
  EXPECT_TRUE(triangle.intersects(Rect(4, -1, 2, 12)));
}

// Edges moved past each other would outline the polygon turned inside out (the 10 by 10 square
// inset by 6 would become the 2 by 2 square (6, 6), (4, 6), (4, 4), (6, 4)): nothing is left.
// Inset exactly to its centre, the square shrinks to a point, which is no polygon either.
TEST(ConvexPolygonTests, InsettingPastTheCentreLeavesNothing) {
  const ConvexPolygon square(Size(10, 10));
  const ConvexPolygon rhombus = ConvexPolygon::rhombusIn(Rect(0, 0, 20, 10));
  const ConvexPolygon hexagon = ConvexPolygon::hexagonIn(Rect(0, 0, 30, 10), horizontal, 5);
  struct Case {
    const ConvexPolygon* polygon;
    float distance;
    bool leavesSomething;
  };
  for (const Case& example : {Case{&square, 4.9f, true}, Case{&square, 5, false}, Case{&square, 6, false},
                              Case{&square, 1e6f, false}, Case{&rhombus, 2, true}, Case{&rhombus, 5, false},
                              Case{&hexagon, 4, true}, Case{&hexagon, 6, false}}) {
    const ConvexPolygon inset = example.polygon->insetting(example.distance);
    EXPECT_EQ(!inset.isEmpty(), example.leavesSomething) << example.polygon->debugDescription() << " by " << example.distance;
    if (inset.isEmpty()) {
      EXPECT_TRUE(inset.boundingRect().isNull());
      EXPECT_FALSE(inset.contains(example.polygon->boundingRect().origin + Vector(example.polygon->boundingRect().size * 0.5f)));
    }
  }
  EXPECT_EQ(RoundedConvexPolygon(Rect(0, 0, 10, 10), 2).insetting(8).basePolygon(), ConvexPolygon::empty());
  EXPECT_TRUE(Shape::convexPolygon(square).insetting(6).boundingRect().isNull());
}

TEST(ConvexPolygonTests, InsettingMovesEveryEdge) {
  ConvexPolygon square(Size(10, 10));
  EXPECT_EQ(square.insetting(1).points(), (Points{{1, 1}, {9, 1}, {9, 9}, {1, 9}}));
  EXPECT_EQ(square.insetting(-1).points(), (Points{{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}));
  EXPECT_TRUE(ConvexPolygon::empty().insetting(3).isEmpty());
  // No distance keeps the very points, shared, as does a rounded polygon whose radius takes up
  // the whole inset.
  const ConvexPolygon hexagon = ConvexPolygon::hexagonOf(Size(30, 10), Orientation::horizontal, 4);
  EXPECT_EQ(&hexagon.insetting(0).points(), &hexagon.points());
  const RoundedConvexPolygon rounded(hexagon, 3);
  EXPECT_EQ(&rounded.insetting(2).basePolygon().points(), &hexagon.points());
  EXPECT_FLOAT_EQ(rounded.insetting(2).cornerRadius(), 1);
  EXPECT_EQ(rounded.insetting(2).circumscribedPolygon(), hexagon.insetting(-1));

  // The bounding-rect centre lies on the hypotenuse, which therefore stays in place.
  ConvexPolygon triangle = *ConvexPolygon::fromPoints({{0, 0}, {10, 0}, {0, 10}});
  ConvexPolygon inset = triangle.insetting(1);
  ASSERT_EQ(inset.points().size(), 3u);
  EXPECT_EQ(inset.points()[0], Point(1, 1));
  EXPECT_FLOAT_EQ(inset.points()[1].x, 9);
  EXPECT_FLOAT_EQ(inset.points()[1].y, 1);
  EXPECT_FLOAT_EQ(inset.points()[2].x, 1);
  EXPECT_FLOAT_EQ(inset.points()[2].y, 9);

  ConvexPolygon moved = square + Vector(1, 2);
  EXPECT_EQ(moved.points(), (Points{{1, 2}, {11, 2}, {11, 12}, {1, 12}}));
  square.inset(1);
  EXPECT_EQ(square.boundingRect(), Rect(1, 1, 8, 8));
}

TEST(ConvexPolygonDeathTests, NonConvexResultsStop) {
  EXPECT_DEATH(ConvexPolygon::rhombusIn(Rect(0, 0, 10, 0)), "ConvexPolygon requires a convex polygon");
  EXPECT_DEATH(ConvexPolygon::parallelogramOf(Size(10, 0), horizontal, cw, 2),
               "ConvexPolygon requires a convex polygon");
  EXPECT_DEATH(ConvexPolygon::parallelogramOf(Size(-10, 4), horizontal, cw, 2), "non-negative side");
  EXPECT_DEATH(ConvexPolygon::hexagonIn(Rect(0, 0, -10, 4), horizontal, 2), "non-negative width and height");
}

TEST(ConvexPolygonTests, EqualityHashingAndText) {
  EXPECT_EQ(ConvexPolygon(Size(4, 3)).debugDescription(), "ConvexPolygon([(0.0, 0.0), (4.0, 0.0), (4.0, 3.0), (0.0, 3.0)])");
  EXPECT_EQ(ConvexPolygon::empty().debugDescription(), "ConvexPolygon([])");
  ConvexPolygon a(Size(4, 3));
  ConvexPolygon b = *ConvexPolygon::fromPoints({{-0.0f, 0}, {4, 0}, {4, 3}, {0, 3}});
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<ConvexPolygon>()(a), std::hash<ConvexPolygon>()(b));
  EXPECT_EQ(a.lineSegments().size(), 4u);
  EXPECT_EQ((std::unordered_set<ConvexPolygon>{a, b, ConvexPolygon::empty()}.size()), 2u);
}

}  // namespace
}  // namespace vellox
