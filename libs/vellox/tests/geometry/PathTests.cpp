#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/EllipticalArc.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/Polygon.h"
#include "vellox/geometry/Polyline.h"

namespace vellox {
namespace {

using S = PathSection;
using Sections = std::vector<PathSection>;

void expectNear(const Point& actual, const Point& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.debugDescription() << " vs " << expected.debugDescription();
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.debugDescription() << " vs " << expected.debugDescription();
}

bool isPowerOfTwoInRange(std::size_t n) { return n >= 2 && n <= 1024 && (n & (n - 1)) == 0; }

TEST(PathTests, Constructors) {
  std::vector<Point> none;
  EXPECT_EQ(Path::polylineForPoints(none, true).sections(), Sections{S::closeSubpath()});
  EXPECT_TRUE(Path::polylineForPoints(none, false).sections().empty());
  EXPECT_EQ(Path(Rect(0, 0, 0, 0)).sections(), Sections{S::closeSubpath()});
  EXPECT_NE(Path(Rect(0, 0, 0, 0)), Path::empty());
  EXPECT_EQ(Path(Rect(0, 0, 2, 1)).sections(), (Sections{S::move({0, 0}), S::line({2, 0}), S::line({2, 1}),
                                                        S::line({0, 1}), S::closeSubpath()}));
  EXPECT_EQ(Rect(0, 0, 2, 1).path(), Path(Rect(0, 0, 2, 1)));
  EXPECT_EQ(Path(LineSegment(Point(1, 1), Point(2, 2))).sections(), (Sections{S::move({1, 1}), S::line({2, 2})}));
  EXPECT_EQ(Polyline(std::vector<Point>{{0, 0}, {1, 0}, {1, 1}}).path().sections(),
            (Sections{S::move({0, 0}), S::line({1, 0}), S::line({1, 1})}));
  EXPECT_EQ(Polygon({{0, 0}, {1, 0}, {1, 1}}).path().sections(),
            (Sections{S::move({0, 0}), S::line({1, 0}), S::line({1, 1}), S::closeSubpath()}));
  EXPECT_EQ(Polygon().path().sections(), Sections{S::closeSubpath()});
  EXPECT_EQ(ConvexPolygon(Size(1, 1)).path(), Path(Polygon(Rect(0, 0, 1, 1))));
  EXPECT_EQ(Path(Curve{{0, 0}, {1, 1}, {2, 1}, {3, 0}}).sections(),
            (Sections{S::move({0, 0}), S::curve({3, 0}, {1, 1}, {2, 1})}));

  Path arc = Path::arcWithStart(Point(0, 0), Point(10, 0), Point(10, 10), 3);
  EXPECT_EQ(arc.sections(), (Sections{S::move({0, 0}), S::circularArc({10, 0}, {10, 10}, 3), S::line({10, 10})}));
  EXPECT_EQ(arc.boundingRect(), Rect(0, 0, 10, 10));

  std::vector<Path> parts{Path(LineSegment(Point(0, 0), Point(1, 0))), Path::empty(), Path(Rect(0, 0, 0, 0))};
  EXPECT_EQ(Path::merging(parts).sections(), (Sections{S::move({0, 0}), S::line({1, 0}), S::closeSubpath()}));
}

TEST(PathTests, BoundingRectCollectsDrawnPoints) {
  struct Case {
    Sections sections;
    Rect expected;
  };
  for (const Case& c : std::vector<Case>{
           {{S::move({0, 0}), S::move({5, 5}), S::line({6, 7})}, Rect(5, 5, 1, 2)},
           {{S::line({1, 1}), S::move({9, 9})}, Rect(1, 1, 0, 0)},
           {{S::move({1, 1}), S::curve({4, 0}, {2, -3}, {3, 5})}, Rect(1, -3, 3, 8)},
           {{S::move({1, 1}), S::closeSubpath()}, Rect(1, 1, 0, 0)},
           {{S::move({1, 1})}, Rect::null},
           {{}, Rect::null},
       }) {
    EXPECT_EQ(Path(c.sections).boundingRect(), c.expected) << Path(c.sections).debugDescription();
  }
}

TEST(PathTests, TranslationAndScaling) {
  Path path({S::move({1, 1}), S::line({2, 2}), S::curve({3, 3}, {1, 2}, {2, 1}), S::circularArc({0, 1}, {1, 0}, 2),
             S::closeSubpath()});
  EXPECT_EQ((path + Vector(1, 0)).sections(),
            (Sections{S::move({2, 1}), S::line({3, 2}), S::curve({4, 3}, {2, 2}, {3, 1}),
                      S::circularArc({1, 1}, {2, 0}, 2), S::closeSubpath()}));
  EXPECT_EQ(path.scaled(3, 0.5f, Point::zero).sections()[3], S::circularArc({0, 0.5f}, {3, 0}, 1));
  EXPECT_EQ(S::circularArc({0, 0}, {0, 0}, 2).scaled(0.5f, 3, Point::zero), S::circularArc({0, 0}, {0, 0}, 1));
  EXPECT_EQ((path * 2).sections()[0], S::move({2, 2}));
}

TEST(PathTests, DebugTexts) {
  EXPECT_EQ(S::move({1, 2}).debugDescription(), "move((1.0, 2.0))");
  EXPECT_EQ(S::curve({3, 0}, {1, 1}, {2, 1}).debugDescription(),
            "curve(end=(3.0, 0.0), control1=(1.0, 1.0), control2=(2.0, 1.0))");
  EXPECT_EQ(S::circularArc({0, 5}, {5, 5}, 2).debugDescription(),
            "circularArc(tangent1End=(0.0, 5.0), tangent2End=(5.0, 5.0), radius=2.0)");
  EXPECT_EQ(S::closeSubpath().debugDescription(), "closeSubpath");
  EXPECT_EQ(Path({S::move({0, 0}), S::line({4, 0})}).debugDescription(),
            "Path(sections: [move((0.0, 0.0)), line((4.0, 0.0))])");
}

TEST(CurveTests, ReversingTwiceGivesTheCurveBack) {
  Curve c{{0, 0}, {1, 1}, {2, 1}, {3, 0}};
  EXPECT_EQ(c.reversed(), (Curve{{3, 0}, {2, 1}, {1, 1}, {0, 0}}));
  EXPECT_EQ(c.reversed().reversed(), c);
}

// The largest distance of sampled curve points from the ellipse outline, in normalized radii.
float worstDeviation(const std::vector<Curve>& curves, const Ellipse& ellipse) {
  float worst = 0;
  Point c = ellipse.center();
  for (const Curve& curve : curves) {
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      float u = 1 - t;
      float x = u * u * u * curve.start.x + 3 * u * u * t * curve.control1.x + 3 * u * t * t * curve.control2.x +
                t * t * t * curve.end.x;
      float y = u * u * u * curve.start.y + 3 * u * u * t * curve.control1.y + 3 * u * t * t * curve.control2.y +
                t * t * t * curve.end.y;
      float nx = (x - c.x) / ellipse.horizontalRadius(), ny = (y - c.y) / ellipse.verticalRadius();
      worst = std::max(worst, std::fabs(std::sqrt(nx * nx + ny * ny) - 1));
    }
  }
  return worst;
}

void expectChained(const std::vector<Curve>& curves) {
  for (std::size_t i = 1; i < curves.size(); ++i) EXPECT_EQ(curves[i].start, curves[i - 1].end);
}

TEST(EllipticalArcTests, QuarterCircleBothWays) {
  const Ellipse circle(Rect(0, 0, 100, 100));
  std::vector<Curve> ccw =
      circle.arc(AngleInterval(Angle::zero, Angle::halfPi, RotationDirection::counterClockwise)).approximatingCurves();
  ASSERT_TRUE(isPowerOfTwoInRange(ccw.size()));
  expectChained(ccw);
  expectNear(ccw.front().start, Point(100, 50));
  expectNear(ccw.back().end, Point(50, 100));
  EXPECT_LT(worstDeviation(ccw, circle), 0.0025f);
  for (const Curve& c : ccw) EXPECT_TRUE(c.end.x >= 49.99f && c.end.y >= 49.99f) << c.end.debugDescription();

  std::vector<Curve> cw =
      circle.arc(AngleInterval(Angle::zero, Angle::halfPi, RotationDirection::clockwise)).approximatingCurves();
  ASSERT_TRUE(isPowerOfTwoInRange(cw.size()));
  expectChained(cw);
  expectNear(cw.front().start, Point(100, 50));
  expectNear(cw.back().end, Point(50, 100));
  // The long way round: the middle of the sweep lies at -3/4 pi, up and to the left.
  ASSERT_EQ(cw.size() % 2, 0u);
  expectNear(cw[cw.size() / 2].start, Point(50 - 50 * std::sqrt(0.5f), 50 - 50 * std::sqrt(0.5f)), 1e-3f);
  EXPECT_LT(worstDeviation(cw, circle), 0.0025f);
}

TEST(EllipticalArcTests, DegenerateIntervals) {
  const Ellipse circle(Rect(0, 0, 10, 10));
  // Start equal to end: a full turn counter-clockwise, nothing clockwise.
  auto ccw = circle.arc(AngleInterval(Angle(1), Angle(1), RotationDirection::counterClockwise)).approximatingCurves();
  expectNear(ccw.front().start, ccw.back().end);
  EXPECT_GE(ccw.size(), 4u);
  auto cw = circle.arc(AngleInterval(Angle(1), Angle(1), RotationDirection::clockwise)).approximatingCurves();
  ASSERT_EQ(cw.size(), 2u);
  for (const Curve& c : cw) {
    EXPECT_EQ(c.start, cw.front().start);
    EXPECT_EQ(c.end, cw.front().start);
  }
  EXPECT_EQ(circle.arc(AngleInterval(Angle(1), Angle(1))).angleInterval(), AngleInterval(Angle(1), Angle(1)));
}

TEST(EllipticalArcTests, CurveCountsArePowersOfTwoUpTo1024) {
  struct Case {
    Rect rect;
    float sweep;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 10, 10}, 0.1f},
           {{0, 0, 200, 100}, 3},
           {{0, 0, 10000, 10000}, 6},
           {{0, 0, 1e6f, 1e6f}, 6.2f},
           {{0, 0, 1e7f, 10}, 6.2f},
           {{0, 0, 4, 1000}, 2},
       }) {
    Ellipse ellipse(c.rect);
    auto curves = ellipse.arc(AngleInterval(Angle::zero, Angle(c.sweep))).approximatingCurves();
    EXPECT_TRUE(isPowerOfTwoInRange(curves.size())) << c.rect.debugDescription() << " gave " << curves.size();
    expectChained(curves);
  }
  auto huge = Ellipse(Rect(0, 0, 1e9f, 1e9f)).arc(AngleInterval(Angle::zero, Angle(6.2f))).approximatingCurves();
  EXPECT_EQ(huge.size(), 1024u);
  auto small = Ellipse(Rect(0, 0, 10, 10)).arc(AngleInterval(Angle::zero, Angle(0.1f))).approximatingCurves();
  EXPECT_EQ(small.size(), 2u);
}

TEST(EllipticalArcTests, PathFollowsTheCurves) {
  EllipticalArc arc = Ellipse(Rect(0, 0, 10, 10)).arc(AngleInterval(Angle::zero, Angle::pi));
  auto curves = arc.approximatingCurves();
  const Path path = arc.path();
  ASSERT_EQ(path.sections().size(), curves.size() + 1);
  EXPECT_EQ(path.sections()[0], S::move(curves[0].start));
  EXPECT_EQ(path.sections()[1], S::curve(curves[0].end, curves[0].control1, curves[0].control2));
}

TEST(EllipseArcTests, SemiEllipses) {
  const Ellipse circle(Rect(0, 0, 10, 10));
  auto top = circle.arcForSemiEllipse(RectEdge::top, RotationDirection::counterClockwise).approximatingCurves();
  expectNear(top.front().start, Point(0, 5));
  expectNear(top.back().end, Point(10, 5));
  expectNear(top[top.size() / 2].start, Point(5, 0));
  auto topCw = circle.arcForSemiEllipse(RectEdge::top, RotationDirection::clockwise).approximatingCurves();
  expectNear(topCw.front().start, Point(10, 5));
  expectNear(topCw[topCw.size() / 2].start, Point(5, 0));
  expectNear(topCw.back().end, Point(0, 5));

  EllipticalArc left = circle.arcForSemiEllipse(RectEdge::left, RotationDirection::clockwise);
  EXPECT_EQ(left.angleInterval().start(), Angle::halfPi * 3);
  EXPECT_NEAR(left.angleInterval().end().radians, Angle::halfPi.radians, 1e-6f);
  for (RectEdge edge : allRectEdges()) {
    for (RotationDirection direction : {RotationDirection::clockwise, RotationDirection::counterClockwise}) {
      auto curves = circle.arcForSemiEllipse(edge, direction).approximatingCurves();
      expectNear(curves[curves.size() / 2].start, circle.rect().midPointAtEdge(edge));
    }
  }
}

TEST(PillPathTests, HorizontalAndVerticalOutlines) {
  const Path path = Pill(Rect(0, 0, 20, 10), Orientation::horizontal, 5).path();
  const Sections& sections = path.sections();
  ASSERT_GE(sections.size(), 4u);
  ASSERT_TRUE(sections.front().is<S::MoveCase>());
  expectNear(sections.front().as<S::MoveCase>().to, Point(5, 0));
  EXPECT_EQ(sections.back(), S::closeSubpath());
  std::size_t lines = 0;
  for (std::size_t i = 1; i + 1 < sections.size(); ++i) {
    if (sections[i].is<S::LineCase>()) {
      ++lines;
      expectNear(sections[i].as<S::LineCase>().to, Point(15, 10));
    } else {
      EXPECT_TRUE(sections[i].is<S::CurveCase>()) << sections[i].debugDescription();
    }
  }
  EXPECT_EQ(lines, 1u);
  Rect bounds = path.boundingRect();
  EXPECT_NEAR(bounds.minX(), -0.0f, 0.1f);
  EXPECT_NEAR(bounds.maxX(), 20, 0.1f);

  const Path upright = Pill(Rect(0, 0, 10, 20), Orientation::vertical, 5).path();
  expectNear(upright.sections().front().as<S::MoveCase>().to, Point(10, 5));
  for (const PathSection& s : upright.sections())
    if (s.is<S::LineCase>()) expectNear(s.as<S::LineCase>().to, Point(0, 15));
}

TEST(PillPathTests, WithoutCapsTheRectangleOutline) {
  EXPECT_EQ(Pill(Rect(1, 2, 20, 10), Orientation::horizontal, 0).path(), Path(Rect(1, 2, 20, 10)));
  EXPECT_EQ(Pill(Rect(1, 2, 20, 0), Orientation::horizontal, 5).path().sections(), Sections{S::closeSubpath()});
}

TEST(PillPathTests, CopiesShareTheComputedPath) {
  Pill pill(Rect(0, 0, 20, 10), Orientation::horizontal, 5);
  const PathSection* first = pill.path().sections().data();
  Pill copy = pill;
  EXPECT_EQ(copy.path().sections().data(), first);
  EXPECT_EQ(pill.path().sections().data(), first);
  EXPECT_EQ(pill.translated(Vector(1, 0)).path(), Pill(Rect(1, 0, 20, 10), Orientation::horizontal, 5).path());
}

}  // namespace
}  // namespace vellox
