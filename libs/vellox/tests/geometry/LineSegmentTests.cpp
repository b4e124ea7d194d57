#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "vellox/geometry/Line.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Polygon.h"
#include "vellox/geometry/Polyline.h"
#include "vellox/geometry/Rect.h"

namespace vellox {
namespace {

using Intersection = Line::Intersection;

TEST(LineSegmentTests, SegmentIntersectionIsRestrictedAndInclusive) {
  struct Case {
    LineSegment a, b;
    std::optional<Point> expected;
  };
  for (const Case& c : {
           Case{{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, Point(1, 1)},
           Case{{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, Point(1, 0)},
           Case{{{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, std::nullopt},  // collinear overlap
           Case{{{0, 0}, {1, 1}}, {{3, 0}, {2, 1}}, std::nullopt},  // the lines meet beyond both
           Case{{{0, 0}, {2, 0}}, {{1, 1}, {1, 3}}, std::nullopt},  // beyond the second only
           Case{{{0, 0}, {2, 0}}, {{0, 1}, {2, 1}}, std::nullopt},  // parallel
       }) {
    EXPECT_EQ(c.a.intersect(c.b), c.expected) << c.a.debugDescription() << " " << c.b.debugDescription();
    EXPECT_EQ(c.a.intersects(c.b), c.expected.has_value());
  }
}

TEST(LineTests, IntersectionOfInfiniteLines) {
  EXPECT_EQ(Line(Point(0, 0), Point(2, 0)).intersect(Line(Point(1, 0), Point(3, 0))), Intersection::equal());
  EXPECT_EQ(Line(Point(0, 0), Point(1, 0)).intersect(Line(Point(0, 1), Point(1, 1))), Intersection::none());
  EXPECT_EQ(Line(Point(0, 0), Point(1, 1)).intersect(Line(Point(3, 0), Point(2, 1))),
            Intersection::point(Point(1.5f, 1.5f)));
  EXPECT_EQ(Intersection::point(Point(1, 1)).caseName(), "point");
  EXPECT_NE(Intersection::none(), Intersection::equal());
}

TEST(LineTests, EqualityComparesTheInfiniteLine) {
  EXPECT_EQ(Line(Point(0, 0), Point(1, 0)), Line(Point(5, 0), Point(7, 0)));
  EXPECT_EQ(Line(Point(0, 0), Point(1, 0)), Line(Point(7, 0), Point(5, 0)));
  EXPECT_EQ(Line(LineSegment(Point(0, 0), Point(2, 0))), Line(LineSegment(Point(1, 0), Point(3, 0))));
  EXPECT_NE(Line(Point(0, 0), Point(1, 0)), Line(Point(0, 1), Point(1, 1)));
  EXPECT_NE(Line(Point(0, 0), Point(1, 0)), Line(Point(0, 0), Point(0, 1)));
}

TEST(LineTests, ProjectionAndContainment) {
  const Line diagonal(Point(0, 0), Point(2, 2));
  EXPECT_EQ(diagonal.project(Point(2, 0)), Point(1, 1));
  EXPECT_TRUE(diagonal.contains(Point(5, 5)));
  EXPECT_FALSE(diagonal.contains(Point(5, 4)));
  EXPECT_EQ(Line(Point(1, 1), Vector(1, 0)).end(), Point(2, 1));
  Line moved = diagonal + Vector(1, 0);
  EXPECT_EQ(moved.start(), Point(1, 0));
  EXPECT_EQ(moved.end(), Point(3, 2));
}

TEST(LineDeathTests, LineNeedsTwoDifferentPoints) {
  EXPECT_DEATH(Line(Point(1, 1), Point(1, 1)), "A line needs two different points");
  EXPECT_DEATH(Line(Point(1, 1), Vector::zero), "A line needs two different points");
  EXPECT_DEATH(LineSegment(Point(1, 1), Point(1, 1)).line(), "A line needs two different points");
}

TEST(LineSegmentTests, MeasuresAndTransforms) {
  const LineSegment s(Point(1.5f, 2), Point(3, 4));
  EXPECT_EQ(s.debugDescription(), "(1.5, 2.0)\u2192(3.0, 4.0)");
  EXPECT_EQ(s.vector(), Vector(1.5f, 2));
  EXPECT_EQ(s.midPoint(), Point(2.25f, 3));
  EXPECT_EQ(LineSegment(Point(3, 4), Point(1, 1)).frame(), Rect(1, 1, 2, 3));
  EXPECT_EQ(LineSegment(Point(0, 0), Point(0, 1)).angle(), Angle(0));
  EXPECT_EQ(s + Vector(1, 1), LineSegment(Point(2.5f, 3), Point(4, 5)));
  EXPECT_EQ(LineSegment(Point(1, 1), Point(3, 3)).scaled(2, 3, Point(1, 1)), LineSegment(Point(1, 1), Point(5, 7)));
  EXPECT_EQ((s.points()), (std::array<Point, 2>{Point(1.5f, 2), Point(3, 4)}));
}

TEST(LineSegmentTests, EdgeLists) {
  std::vector<Point> none, one{{1, 1}}, three{{0, 0}, {1, 0}, {1, 1}};
  EXPECT_TRUE(LineSegment::polygonSegments(none).empty());
  EXPECT_EQ(LineSegment::polygonSegments(one), (std::vector<LineSegment>{{{1, 1}, {1, 1}}}));
  EXPECT_TRUE(LineSegment::polylineSegments(one).empty());
  EXPECT_EQ(LineSegment::polygonSegments(three),
            (std::vector<LineSegment>{{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}}));
  EXPECT_EQ(LineSegment::polylineSegments(three), (std::vector<LineSegment>{{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}));
}

TEST(RectSegmentTests, EdgesAndAxes) {
  const Rect r(0, 0, 10, 4);
  const auto cw = RotationDirection::clockwise, ccw = RotationDirection::counterClockwise;
  EXPECT_EQ(r.segmentForAxis(Orientation::horizontal), LineSegment(Point(10, 2), Point(0, 2)));
  EXPECT_EQ(r.segmentForAxis(Orientation::vertical), LineSegment(Point(5, 0), Point(5, 4)));
  EXPECT_EQ(r.axesSegments()[1], r.segmentForAxis(Orientation::vertical));
  EXPECT_EQ(r.segmentForEdge(RectCorner::bottomLeft, cw), LineSegment(Point(0, 4), Point(0, 0)));
  EXPECT_EQ(r.segmentForEdge(RectCorner::bottomLeft, ccw), LineSegment(Point(0, 4), Point(10, 4)));
  EXPECT_EQ(r.segmentForEdge(RectEdge::bottom, cw), LineSegment(Point(10, 4), Point(0, 4)));
  EXPECT_EQ(r.segmentForEdge(RectEdge::left, ccw), LineSegment(Point(0, 0), Point(0, 4)));
  auto edges = r.edgeSegments(RectEdge::right, cw);
  EXPECT_EQ(edges[0], LineSegment(Point(10, 0), Point(10, 4)));
  EXPECT_EQ(edges[3], LineSegment(Point(0, 0), Point(10, 0)));
}

TEST(RectSegmentTests, RectIntersectsSegments) {
  const Rect r(0, 0, 10, 10);
  struct Case {
    LineSegment segment;
    bool intersects;
  };
  for (const Case& c : {
           Case{{{-5, 5}, {15, 5}}, true},
           Case{{{-5, -5}, {-1, 20}}, false},
           Case{{{-5, 0}, {15, 0}}, true},
           Case{{{2, 2}, {3, 3}}, true},
           Case{{{-2, 6}, {6, -2}}, true},
           Case{{{-5, 4}, {3, -5}}, false},
       }) {
    EXPECT_EQ(r.intersects(c.segment), c.intersects) << c.segment.debugDescription();
  }
  EXPECT_FALSE(Rect::null.intersects(LineSegment(Point(-5, 5), Point(15, 5))));
  EXPECT_TRUE(r.contains(LineSegment(Point(0, 0), Point(10, 10))));
  EXPECT_FALSE(r.contains(LineSegment(Point(0, 0), Point(11, 10))));
}

TEST(PolylineTests, NormalizationAndBounds) {
  Polyline line(std::vector<Point>{{3, 4}, {5, 2}});
  EXPECT_EQ(line.normalized().points(), (std::vector<Point>{{0, 2}, {2, 0}}));
  EXPECT_EQ(line.boundingRect(), Rect(3, 2, 2, 2));
  EXPECT_TRUE(Polyline().normalized().points().empty());
  EXPECT_TRUE(Polyline().boundingRect().isNull());
  EXPECT_EQ(Polyline(std::vector<Point>{{1, 1}}).boundingRect(), Rect(1, 1, 0, 0));
  EXPECT_EQ(Polyline(std::vector<Point>{{1, 1}, {1, 1}}).points().size(), 2u);
  EXPECT_EQ(Polyline(LineSegment(Point(0, 0), Point(1, 1))).lineSegments().size(), 1u);
  line.normalize();
  EXPECT_EQ((line + Vector(1, 1)).points(), (std::vector<Point>{{1, 3}, {3, 1}}));
}

TEST(PolygonTests, CleanUp) {
  const Point a(0, 0), b(4, 0), c(4, 3);
  EXPECT_EQ(Polygon({a, a, b, c, a}).points(), (std::vector<Point>{a, b, c}));
  EXPECT_TRUE(Polygon({a, b}).isEmpty());
  EXPECT_TRUE(Polygon({a, b, a}).isEmpty());
  EXPECT_TRUE(Polygon({a, a, a, a}).isEmpty());
  EXPECT_TRUE(Polygon(Rect(0, 0, 0, 5)).isEmpty());
  EXPECT_TRUE(Polygon(Rect::null).isEmpty());
  EXPECT_EQ(Polygon(Rect(0, 0, 2, 1)).points(), (std::vector<Point>{{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
  EXPECT_TRUE(Polygon::empty().isEmpty());
  // Translation cleans again: a move can round neighbouring points together.
  Polygon tiny({{0, 0}, {1e-8f, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(tiny.points().size(), 4u);
  EXPECT_EQ((tiny + Vector(1, 0)).points().size(), 3u);
}

TEST(PolygonTests, Convexity) {
  struct Case {
    const char* name;
    std::vector<Point> points;
    bool convex;
  };
  for (const Case& c : std::vector<Case>{
           {"empty", {}, true},
           {"collinear triangle", {{0, 0}, {1, 0}, {2, 0}}, true},
           {"square clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
           {"square counter-clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
           {"collinear midpoint clockwise", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
           {"collinear midpoint counter-clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 0}}, false},
           {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
           {"arrow", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}, false},
           {"pentagram", {{5, 0}, {8, 10}, {0, 4}, {10, 4}, {2, 10}}, false},
       }) {
    EXPECT_EQ(Polygon(c.points).isConvex(), c.convex) << c.name;
  }
}

TEST(PolygonTests, EqualityHashingAndText) {
  Polygon triangle({{0, 0}, {4, 0}, {4, 3}});
  EXPECT_EQ(triangle.debugDescription(), "Polygon([(0.0, 0.0), (4.0, 0.0), (4.0, 3.0)])");
  EXPECT_EQ(Polygon().debugDescription(), "Polygon([])");
  Polygon negativeZero({{-0.0f, 0}, {4, 0}, {4, 3}});
  EXPECT_EQ(triangle, negativeZero);
  EXPECT_EQ(std::hash<Polygon>()(triangle), std::hash<Polygon>()(negativeZero));
  EXPECT_NE(triangle, Polygon({{4, 0}, {4, 3}, {0, 0}}));
  std::unordered_set<Polygon> set{triangle, negativeZero, Polygon()};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(triangle.lineSegments().size(), 3u);
  EXPECT_EQ(triangle.boundingRect(), Rect(0, 0, 4, 3));
}

}  // namespace
}  // namespace vellox
