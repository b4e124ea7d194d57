#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RectEdge.h"
#include <toolwerk/DebugDescription.h>

namespace vellox {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(RectTests, NullIsTheEmptySet) {
  const Rect someNull(inf, 3, 5, 5);
  for (const Rect& null : {Rect::null, someNull}) {
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.isEmpty());
    EXPECT_FALSE(null.contains(Point(inf, 3)));
    EXPECT_FALSE(null.intersects(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersects(null));
    EXPECT_FALSE(null.intersects(null));
    EXPECT_EQ(null.standardized(), Rect::null);
    EXPECT_EQ(null.integral(), Rect::null);
    EXPECT_EQ(null.translated(Vector(1, 1)), null);
    EXPECT_EQ(null.insetting(1), null);
  }
  EXPECT_EQ(Rect::null.union_(Rect(10, 10, -10, -10)), Rect(10, 10, -10, -10));
  EXPECT_EQ(Rect(10, 10, -10, -10).union_(Rect::null), Rect(10, 10, -10, -10));
}

TEST(RectTests, ContainmentIsInclusiveOnTheStandardizedRect) {
  struct Case {
    Rect rect;
    Point point;
    bool contained;
  };
  for (const Case& c : {
           Case{{0, 0, 10, 10}, {10, 10}, true},
           Case{{0, 0, 10, 10}, {0, 0}, true},
           Case{{0, 0, 10, 10}, {10.001f, 5}, false},
           Case{{10, 10, -10, -10}, {5, 5}, true},
           Case{{10, 10, -10, -10}, {10, 0}, true},
           Case{{10, 10, -10, -10}, {11, 5}, false},
           Case{{0, 0, 0, 10}, {0, 5}, true},
           Case{{0, 0, nan, 10}, {0, 5}, false},
       }) {
    EXPECT_EQ(c.rect.contains(c.point), c.contained) << c.rect.debugDescription() << " " << c.point.debugDescription();
  }
}

TEST(RectTests, IntersectionCountsTouchingBorders) {
  struct Case {
    Rect a, b;
    bool intersects;
  };
  for (const Case& c : {
           Case{{0, 0, 10, 10}, {10, 10, 5, 5}, true},
           Case{{0, 0, 10, 10}, {10.5f, 0, 5, 5}, false},
           Case{{0, 0, 10, 10}, {5, 5, 0, 0}, true},
           Case{{10, 10, -10, -10}, {-5, -5, 5.5f, 5.5f}, true},
           Case{{0, 0, 10, 10}, {20, 0, -9, 5}, false},
           Case{{0, 0, 10, 10}, {20, 0, -10, 5}, true},
           Case{{0, 0, nan, 10}, {0, 0, 10, 10}, false},
       }) {
    EXPECT_EQ(c.a.intersects(c.b), c.intersects) << c.a.debugDescription() << " " << c.b.debugDescription();
    EXPECT_EQ(c.b.intersects(c.a), c.intersects);
  }
}

TEST(RectTests, UnionAndExtension) {
  EXPECT_EQ(Rect(0, 0, 1, 1).union_(Rect(5, 5, -2, 3)), Rect(0, 0, 5, 8));
  Rect r(0, 0, 1, 1);
  r.formUnion(Rect(-1, 2, 1, 1));
  EXPECT_EQ(r, Rect(-1, 0, 2, 3));

  std::vector<Point> one{{1, 2}};
  Rect single = Rect::containingPoints(one);
  EXPECT_EQ(single, Rect(1, 2, 0, 0));
  EXPECT_EQ(single.extending(Point(4, -1)), Rect(1, -1, 3, 3));
  EXPECT_EQ(Rect::containingPoints(std::vector<Point>{}), Rect::null);
  EXPECT_EQ(Rect(10, 10, -10, -10).extending(Point(5, 5)), Rect(0, 0, 10, 10));

  EXPECT_EQ(Rect::formingUnionOf(std::vector<Rect>{}), Rect::null);
  EXPECT_EQ(Rect::formingUnionOf(std::vector<Rect>{Rect::null, Rect(5, 5, -1, -1), Rect::null}), Rect(5, 5, -1, -1));
  EXPECT_EQ(Rect::formingUnionOf(std::vector<Rect>{Rect(0, 0, 1, 1), Rect::null, Rect(3, 3, 1, 1)}),
            Rect(0, 0, 4, 4));
}

TEST(RectTests, StandardizingTranslatingAndIntegral) {
  Rect negative(10, 10, -10, -10);
  EXPECT_EQ(negative.standardized(), Rect(0, 0, 10, 10));
  EXPECT_EQ(negative.translated(Vector(1, 1)), Rect(1, 1, 10, 10));
  EXPECT_EQ(negative + Vector(1, 1), Rect(1, 1, 10, 10));
  EXPECT_EQ(Rect(0.5f, 0.5f, 1, 1).integral(), Rect(0, 0, 2, 2));
  EXPECT_EQ(Rect(-0.5f, 1.25f, 1, 0.5f).integral(), Rect(-1, 1, 2, 1));
  EXPECT_EQ(Rect(1, 2, 3, 4).scaled(2, 3, Point(1, 1)), Rect(1, 4, 6, 12));
  EXPECT_EQ(Rect(2, 2, -1, 3) * 2, Rect(4, 4, -2, 6));
}

TEST(RectTests, InsettingBecomesNullPastTheExtent) {
  EXPECT_EQ(Rect(0, 0, 10, 4).insetting(2), Rect(2, 2, 6, 0));
  EXPECT_TRUE(Rect(0, 0, 10, 4).insetting(3).isNull());
  EXPECT_EQ(Rect(0, 0, 10, 4).insetting(-1), Rect(-1, -1, 12, 6));
  EXPECT_EQ(Rect(10, 4, -10, -4).insetting(1), Rect(1, 1, 8, 2));
  EXPECT_EQ(Rect(0, 0, 10, 4).insetting(EdgeInsets(1, 2, 3, 4)), Rect(4, 1, 4, 0));
  EXPECT_TRUE(Rect(0, 0, 10, 4).insetting(EdgeInsets(1, 6, 0, 5)).isNull());
  Rect r(0, 0, 10, 10);
  r.inset(1);
  r.inset(EdgeInsets(1, 0, 0, 0));
  EXPECT_EQ(r, Rect(1, 2, 8, 7));
}

TEST(RectTests, BandsAlongEdges) {
  const Rect r(0, 0, 10, 10);
  struct Case {
    RectEdge edge;
    float distance;
    RectEdgeDirection direction;
    Rect expected;
  };
  const auto in = RectEdgeDirection::inwards, out = RectEdgeDirection::outwards;
  for (const Case& c : {
           Case{RectEdge::top, 2, in, {0, 0, 10, 2}},
           Case{RectEdge::top, 2, out, {0, -2, 10, 2}},
           Case{RectEdge::right, 3, in, {7, 0, 3, 10}},
           Case{RectEdge::right, 3, out, {10, 0, 3, 10}},
           Case{RectEdge::bottom, 1, in, {0, 9, 10, 1}},
           Case{RectEdge::bottom, 1, out, {0, 10, 10, 1}},
           Case{RectEdge::left, 4, in, {0, 0, 4, 10}},
           Case{RectEdge::left, 4, out, {-4, 0, 4, 10}},
           // Thicker than the rectangle: clamped to it rather than unbounded.
           Case{RectEdge::top, 25, in, {0, 0, 10, 10}},
           Case{RectEdge::left, -25, out, {0, 0, 10, 10}},
       }) {
    Rect band = r.rectFromEdge(c.edge, c.distance, c.direction);
    EXPECT_EQ(band, c.expected) << toString(c.edge) << " " << c.distance << " " << band.debugDescription();
  }
  EXPECT_TRUE(Rect::null.rectFromEdge(RectEdge::top, 1, in).isNull());
}

TEST(RectTests, ScalePointAndClamping) {
  EXPECT_EQ(Rect(0, 0, 10, 10).scalePoint(Point(5, 5), Rect(0, 0, 100, 100)), Point(50, 50));
  EXPECT_EQ(Rect(10, 0, 10, 10).scalePoint(Point(15, 5), Rect(0, 100, 2, 4)), Point(1, 102));
  EXPECT_FALSE(Rect(0, 0, 0, 10).scalePoint(Point(5, 5), Rect(0, 0, 100, 100)));
  EXPECT_FALSE(Rect(0, 0, 10, 10).scalePoint(Point(5, 5), Rect(0, 0, 100, 0)));
  EXPECT_FALSE(Rect::null.scalePoint(Point(5, 5), Rect(0, 0, 100, 100)));
  EXPECT_FALSE(Rect(0, 0, 10, 10).scalePoint(Point(5, 5), Rect::null));

  EXPECT_EQ(Point(-5, 20).clamped(Rect(0, 0, 10, 10)), Point(0, 10));
  EXPECT_EQ(Point(nan, 5).clamped(Rect(0, 0, 10, 10)), Point(10, 5));
  EXPECT_EQ(Point(5, 5).clamped(Rect(10, 0, -10, 10)), Point(10, 5));
  Point p(12, -1);
  p.clamp(Rect(0, 0, 10, 10));
  EXPECT_EQ(p, Point(10, 0));
}

TEST(RectTests, ConstructionAndAccessors) {
  EXPECT_EQ(Rect::fromCenter(Point(5, 5), Size(4, 2)), Rect(3, 4, 4, 2));
  EXPECT_EQ(Rect::fromPoints(Point(5, 5), Point(1, 2)), Rect(1, 2, 4, 3));
  EXPECT_EQ(Rect::fromPoints(Point(5, 5), Point(1, 2), Size(10, 1)), Rect(1, 2, 10, 3));
  EXPECT_EQ(Rect::fromMinMax(4, 4, 0, 1), Rect(0, 1, 4, 3));
  EXPECT_EQ(Rect(Size(3, 4)), Rect(0, 0, 3, 4));

  Rect r(1, 2, 4, 6);
  EXPECT_EQ(r.maxX(), 5);
  EXPECT_EQ(r.maxY(), 8);
  EXPECT_EQ(r.center(), Point(3, 5));
  EXPECT_EQ(r.dimension(Orientation::horizontal), 4);
  EXPECT_EQ(r.dimension(Orientation::vertical), 6);
  EXPECT_EQ(Rect(0, 0, 3, 4).diagonalLength(), 5);
  r.setCenter(Point(0, 0));
  EXPECT_EQ(r, Rect(-2, -3, 4, 6));
  EXPECT_FALSE(Rect(0, 0, -1, -1).isEmpty());
  EXPECT_TRUE(Rect(0, 0, 0, 1).isEmpty());
  EXPECT_EQ(r.withX(0).withY(0).withWidth(1).withHeight(2), Rect(0, 0, 1, 2));

  const Rect q(0, 0, 10, 4);
  EXPECT_EQ(q.cornerPoints(RectCorner::topLeft, RotationDirection::clockwise),
            (std::array<Point, 4>{Point(0, 0), Point(10, 0), Point(10, 4), Point(0, 4)}));
  EXPECT_EQ(q.edgeMidPoints(RectEdge::top, RotationDirection::counterClockwise),
            (std::array<Point, 4>{Point(5, 0), Point(0, 2), Point(5, 4), Point(10, 2)}));
}

TEST(RectTests, HitTestableDefaults) {
  const Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.containsAll(std::vector<Point>{}));
  EXPECT_FALSE(r.containsAny(std::vector<Point>{}));
  EXPECT_TRUE(r.containsAll(std::vector<Point>{{1, 1}, {10, 10}}));
  EXPECT_FALSE(r.containsAll(std::vector<Point>{{1, 1}, {11, 10}}));
  EXPECT_TRUE(r.containsAny(std::vector<Point>{{11, 10}, {1, 1}}));
  EXPECT_TRUE(r.contains(Rect(0, 0, 10, 10)));
  EXPECT_TRUE(r.contains(Rect(10, 10, -10, -10)));
  EXPECT_FALSE(r.contains(Rect(5, 5, 6, 1)));
}

TEST(RectTests, EqualityHashingAndDebugText) {
  EXPECT_EQ(Rect(0, 0, 10, 5).debugDescription(), "(x=0.0, y=0.0, w=10.0, h=5.0)");
  EXPECT_EQ(std::hash<Rect>()(Rect(-0.0f, 0, 1, 1)), std::hash<Rect>()(Rect(0, 0, 1, 1)));
  std::unordered_set<Rect> rects{Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Rect(0, 0, 1, 2)};
  EXPECT_EQ(rects.size(), 2u);
  EXPECT_NE(Rect(0, 0, nan, 1), Rect(0, 0, nan, 1));
}

TEST(EdgeInsetsTests, Construction) {
  EXPECT_EQ(EdgeInsets::horizontalVertical(1, 2), EdgeInsets(2, 1, 2, 1));
  EXPECT_EQ(EdgeInsets::horizontalVertical(1, 2).size(), Size(2, 4));
  EXPECT_EQ(EdgeInsets::uniform(3), EdgeInsets(3, 3, 3, 3));
  EXPECT_EQ(EdgeInsets(2, Orientation::horizontal), EdgeInsets(0, 2, 0, 2));
  EXPECT_EQ(EdgeInsets(2, Orientation::vertical), EdgeInsets(2, 0, 2, 0));
  EXPECT_EQ(EdgeInsets(Size(1, 2)), EdgeInsets(2, 1, 2, 1));
  EXPECT_EQ(EdgeInsets::orientationsToValues({{Orientation::vertical, 3}}), EdgeInsets(3, 0, 3, 0));
  EXPECT_EQ(EdgeInsets::edgesToValues({{RectEdge::left, 4}, {RectEdge::top, 1}}), EdgeInsets(1, 0, 0, 4));
  EXPECT_TRUE(EdgeInsets::zero.isZero());
  EXPECT_FALSE(EdgeInsets(0, 0, 0, 1).isZero());
}

TEST(EdgeInsetsTests, VectorsArithmeticAndText) {
  const EdgeInsets e(1, 2, 3, 4);
  EXPECT_EQ(e.width(), 6);
  EXPECT_EQ(e.height(), 4);
  EXPECT_EQ(e.inVector(RectCorner::topLeft), Vector(4, 1));
  EXPECT_EQ(e.inVector(RectCorner::topRight), Vector(-2, 1));
  EXPECT_EQ(e.inVector(RectCorner::bottomLeft), Vector(4, -3));
  EXPECT_EQ(e.inVector(RectCorner::bottomRight), Vector(-2, -3));
  EXPECT_EQ(e.outVector(RectCorner::bottomRight), Vector(2, 3));
  EXPECT_EQ(e.negated(), EdgeInsets(-1, -2, -3, -4));
  EXPECT_EQ(e * 2, EdgeInsets(2, 4, 6, 8));
  EXPECT_EQ(2 * e, EdgeInsets(2, 4, 6, 8));
  EdgeInsets f = e;
  f *= 2;
  f.negate();
  EXPECT_EQ(f, EdgeInsets(-2, -4, -6, -8));
  EXPECT_EQ(e.debugDescription(), "EdgeInsets(t=1.0, r=2.0, b=3.0, l=4.0)");
  EXPECT_EQ(Size(10, 4).insetting(e), Size(4, 0));
}

TEST(RectEdgeTests, WalksAndRelations) {
  const auto cw = RotationDirection::clockwise, ccw = RotationDirection::counterClockwise;
  EXPECT_EQ(allRectEdges(RectEdge::left, cw),
            (std::array<RectEdge, 4>{RectEdge::left, RectEdge::top, RectEdge::right, RectEdge::bottom}));
  EXPECT_EQ(allRectCorners(RectCorner::topLeft, ccw), (std::array<RectCorner, 4>{RectCorner::topLeft,
                                                                                   RectCorner::bottomLeft,
                                                                                   RectCorner::bottomRight,
                                                                                   RectCorner::topRight}));
  EXPECT_EQ(opposite(RectEdge::left), RectEdge::right);
  EXPECT_EQ(orientation(RectEdge::top), Orientation::horizontal);
  EXPECT_EQ(orientation(RectEdge::left), Orientation::vertical);
  EXPECT_EQ(corners(RectEdge::bottom, cw), (RectEdgeCorners{RectCorner::bottomRight, RectCorner::bottomLeft}));
  EXPECT_EQ(corners(RectEdge::bottom, ccw), (RectEdgeCorners{RectCorner::bottomLeft, RectCorner::bottomRight}));
  EXPECT_EQ(edgeWithOrientation(Orientation::horizontal, AxisDirection::up), RectEdge::bottom);
  EXPECT_EQ(edgeWithOrientation(Orientation::horizontal, AxisDirection::down), RectEdge::top);
  EXPECT_EQ(edgeWithOrientation(Orientation::vertical, AxisDirection::up), RectEdge::right);
  EXPECT_EQ(edgeWithOrientation(Orientation::vertical, AxisDirection::down), RectEdge::left);
  EXPECT_EQ(edgesWithOrientation(Orientation::vertical), (std::array<RectEdge, 2>{RectEdge::right, RectEdge::left}));
  for (RectCorner c : allRectCorners()) {
    EXPECT_EQ(corners(adjacentEdge(c, cw), cw).start, c);
    EXPECT_EQ(corners(adjacentEdge(c, ccw), ccw).start, c);
    EXPECT_EQ(next(next(c, cw), ccw), c);
  }
  EXPECT_EQ(toolwerk::debugText(RectEdge::top), "top");
  EXPECT_EQ(toolwerk::debugText(RectCorner::bottomLeft), "bottomLeft");
}

}  // namespace
}  // namespace vellox
