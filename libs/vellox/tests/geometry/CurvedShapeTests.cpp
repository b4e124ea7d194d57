#include <gtest/gtest.h>

#include <vector>

#include "geometry/OrientationTestNames.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/RoundedRect.h"

namespace vellox {
namespace {

using geometry_test_support::horizontal;
using geometry_test_support::vertical;

struct PointCase {
  Point point;
  bool contained;
};

struct RectCase {
  Rect rect;
  bool intersects;
};

TEST(RoundedRectTests, RadiusIsLimitedToHalfTheSmallerSide) {
  EXPECT_EQ(RoundedRect(Size(10, 4), 5).cornerRadius(), 2);
  EXPECT_EQ(RoundedRect(Size(10, 4), -3).cornerRadius(), 0);
  EXPECT_EQ(RoundedRect(Rect(1, 1, 3, 8), 2).cornerRadius(), 1.5f);
  EXPECT_EQ(RoundedRect(Size(10, 4), 5).rect(), Rect(0, 0, 10, 4));
}

TEST(RoundedRectTests, Containment) {
  const RoundedRect rr(Rect(0, 0, 10, 10), 2);
  for (const PointCase& c : std::vector<PointCase>{
           {{5, 5}, true}, {{1, 5}, true}, {{2, 0}, true}, {{10, 5}, true}, {{0.6f, 0.6f}, true},
           {{0, 0}, false}, {{0.5f, 0.5f}, false}, {{10.5f, 5}, false}, {{9.5f, 9.5f}, false},
       }) {
    EXPECT_EQ(rr.contains(c.point), c.contained) << c.point.debugDescription();
  }
  const RoundedRect sharp(Rect(0, 0, 10, 10), 0);
  EXPECT_TRUE(sharp.contains(Point(0, 0)));
  EXPECT_TRUE(sharp.contains(Point(10, 10)));
}

TEST(RoundedRectTests, Intersection) {
  const RoundedRect rr(Rect(0, 0, 10, 10), 5);  // a circle
  for (const RectCase& c : std::vector<RectCase>{
           {{9, 9, 5, 5}, false},
           {{-5, 4, 20, 2}, true},
           {{4, 4, 1, 1}, true},
           {{8, 8, 5, 5}, true},
           {{11, 0, 2, 2}, false},
           {Rect::null, false},
       }) {
    EXPECT_EQ(rr.intersects(c.rect), c.intersects) << c.rect.debugDescription();
  }
  const RoundedRect sharp(Rect(0, 0, 10, 10), 0);
  EXPECT_TRUE(sharp.intersects(Rect(10, 10, 5, 5)));
  EXPECT_FALSE(sharp.intersects(Rect(10.5f, 10, 5, 5)));
}

TEST(RoundedRectTests, InsettingAndTranslating) {
  const RoundedRect rr(Rect(0, 0, 10, 10), 3);
  EXPECT_EQ(rr.insetting(2), RoundedRect(Rect(2, 2, 6, 6), 1));
  RoundedRect gone = rr.insetting(6);
  EXPECT_TRUE(gone.rect().isNull());
  EXPECT_EQ(gone.cornerRadius(), 0);
  EXPECT_FALSE(gone.contains(Point(5, 5)));
  EXPECT_FALSE(gone.intersects(Rect(0, 0, 10, 10)));
  EXPECT_EQ(rr.insetting(-1), RoundedRect(Rect(-1, -1, 12, 12), 4));
  EXPECT_EQ(RoundedRect(Rect(0, 0, 10, 10), 5).translated(Vector(1, 2)), RoundedRect(Rect(1, 2, 10, 10), 5));
  EXPECT_EQ(RoundedRect(Rect(0, 0, 10, 10), 5) + Vector(1, 2), RoundedRect(Rect(1, 2, 10, 10), 5));
}

TEST(RoundedRectDeathTests, NegativeSidesStop) {
  EXPECT_DEATH(RoundedRect(Size(-1, 4), 1), "non-negative width and height");
}

TEST(EllipseTests, ConstructionAndContainment) {
  const Ellipse circle(Rect(0, 0, 10, 10));
  for (const PointCase& c : std::vector<PointCase>{
           {{5, 0}, true}, {{5, 5}, true}, {{10, 5}, true}, {{1, 1}, false}, {{11, 5}, false},
       }) {
    EXPECT_EQ(circle.contains(c.point), c.contained) << c.point.debugDescription();
  }
  EXPECT_FALSE(Ellipse(Rect(0, 0, 0, 10)).contains(Point(0, 5)));

  const Ellipse e(Point(5, 5), 5, 2);
  EXPECT_EQ(e.rect(), Rect(0, 3, 10, 4));
  EXPECT_EQ(e.center(), Point(5, 5));
  EXPECT_EQ(e.horizontalRadius(), 5);
  EXPECT_EQ(e.verticalRadius(), 2);
  EXPECT_EQ(Ellipse(Size(4, 2)).rect(), Rect(0, 0, 4, 2));
  EXPECT_EQ(Ellipse(Rect(0, 0, -4, 2)).horizontalRadius(), -2);
}

TEST(EllipseTests, IntersectionAndTransforms) {
  const Ellipse circle(Rect(0, 0, 10, 10));
  for (const RectCase& c : std::vector<RectCase>{
           {{9, 9, 5, 5}, false},
           {{-5, 4, 20, 2}, true},
           {{4, -5, 2, 20}, true},
           {{2, 2, 6, 6}, true},
           {{8, 8, 5, 5}, true},
           {Rect::null, false},
       }) {
    EXPECT_EQ(circle.intersects(c.rect), c.intersects) << c.rect.debugDescription();
  }
  EXPECT_EQ(Ellipse(Rect(10, 0, -10, 10)).translated(Vector(1, 1)).rect(), Rect(1, 1, 10, 10));
  EXPECT_EQ(circle.insetting(2).rect(), Rect(2, 2, 6, 6));
}

TEST(EllipseDeathTests, NegativeRadiiStop) {
  EXPECT_DEATH(Ellipse(Point(0, 0), -1, 1), "non-negative radii");
}

TEST(PillTests, CapGeometry) {
  const Pill pill(Rect(0, 0, 20, 10), horizontal, 5);
  EXPECT_EQ(pill.innerRect(), Rect(5, 0, 10, 10));
  auto caps = pill.caps();
  ASSERT_TRUE(caps);
  EXPECT_EQ(caps->first, Ellipse(Point(5, 5), 5, 5));
  EXPECT_EQ(caps->second, Ellipse(Point(15, 5), 5, 5));

  const Pill round(Rect(0, 0, 20, 10), horizontal, 15);
  EXPECT_EQ(round.radius(), 10);
  EXPECT_EQ(round.innerRect(), Rect(10, 0, 0, 10));
  EXPECT_EQ(round.caps()->first, Ellipse(Rect(0, 0, 20, 10)));

  const Pill upright(Rect(0, 0, 10, 20), vertical, 3);
  EXPECT_EQ(upright.caps()->first, Ellipse(Point(5, 3), 5, 3));
  EXPECT_EQ(upright.caps()->second, Ellipse(Point(5, 17), 5, 3));
  EXPECT_FALSE(Pill(Rect(0, 0, 20, 10), horizontal, 0).caps());
  EXPECT_FALSE(Pill(Rect(0, 0, 20, 0), horizontal, 5).caps());
}

TEST(PillTests, HitTests) {
  const Pill pill(Rect(0, 0, 20, 10), horizontal, 5);
  for (const PointCase& c : std::vector<PointCase>{
           {{20, 5}, true}, {{10, 0}, true}, {{1, 1}, false}, {{19, 9}, false}, {{2, 5}, true},
       }) {
    EXPECT_EQ(pill.contains(c.point), c.contained) << c.point.debugDescription();
  }
  for (const RectCase& c : std::vector<RectCase>{
           {{19, 9, 3, 3}, false}, {{8, -3, 1, 4}, true}, {{18, 8, 3, 3}, true}, {{-3, 4, 4, 1}, true},
       }) {
    EXPECT_EQ(pill.intersects(c.rect), c.intersects) << c.rect.debugDescription();
  }
  const Pill flat(Rect(0, 0, 20, 10), horizontal, 0);
  EXPECT_TRUE(flat.contains(Point(0, 0)));
  EXPECT_TRUE(flat.intersects(Rect(20, 10, 1, 1)));
}

TEST(PillTests, InsettingAndTranslating) {
  const Pill pill(Rect(0, 0, 20, 10), horizontal, 5);
  EXPECT_EQ(pill.insetting(2), Pill(Rect(2, 2, 16, 6), horizontal, 3));
  EXPECT_EQ(pill.translated(Vector(1, 1)), Pill(Rect(1, 1, 20, 10), horizontal, 5));
  Pill gone = pill.insetting(6);
  EXPECT_TRUE(gone.rect().isNull());
  EXPECT_FALSE(gone.contains(Point(10, 5)));
}

TEST(PillDeathTests, NegativeExtentStops) {
  EXPECT_DEATH(Pill(Rect(0, 0, -1, 10), horizontal, 1), "non-negative extent");
}

TEST(CurvedShapeTests, DebugTextsAndHashing) {
  EXPECT_EQ(RoundedRect(Rect(0, 0, 10, 10), 2).debugDescription(),
            "RoundedRect(rect=(x=0.0, y=0.0, w=10.0, h=10.0), cornerRadius=2.0)");
  EXPECT_EQ(Pill(Rect(0, 0, 20, 10), horizontal, 5).debugDescription(),
            "Pill(rect=(x=0.0, y=0.0, w=20.0, h=10.0), orientation=horizontal, radius=5.0)");
  EXPECT_EQ(Ellipse(Rect(0, 0, 4, 2)).debugDescription(), "Ellipse(rect=(x=0.0, y=0.0, w=4.0, h=2.0))");
  EXPECT_EQ(std::hash<Pill>()(Pill(Rect(-0.0f, 0, 20, 10), horizontal, 5)),
            std::hash<Pill>()(Pill(Rect(0, 0, 20, 10), horizontal, 5)));
  EXPECT_NE(Pill(Rect(0, 0, 20, 20), horizontal, 5), Pill(Rect(0, 0, 20, 20), vertical, 5));
  EXPECT_EQ(std::hash<RoundedRect>()(RoundedRect(Rect(0, 0, 4, 4), 1)),
            std::hash<RoundedRect>()(RoundedRect(Rect(0, 0, 4, 4), 1)));
}

}  // namespace
}  // namespace vellox
