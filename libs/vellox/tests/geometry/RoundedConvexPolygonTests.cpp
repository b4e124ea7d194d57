#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vellox/geometry/RoundedConvexPolygon.h"

namespace vellox {
namespace {

using Points = std::vector<Point>;
using S = PathSection;

TEST(RoundedConvexPolygonTests, BaseRectGrowsByTheRadius) {
  const RoundedConvexPolygon shape(Rect(0, 0, 10, 10), 2);
  EXPECT_EQ(shape.boundingRect(), Rect(-2, -2, 14, 14));
  EXPECT_EQ(shape.circumscribedPolygon().points(), (Points{{-2, -2}, {12, -2}, {12, 12}, {-2, 12}}));
  EXPECT_TRUE(shape.contains(Point(-1.9f, -1.9f)));
  EXPECT_TRUE(shape.contains(Point(11, 5)));
  EXPECT_FALSE(shape.contains(Point(12.5f, 5)));
  EXPECT_TRUE(shape.intersects(Rect(12, 12, 3, 3)));
  EXPECT_FALSE(shape.intersects(Rect(12.5f, 0, 3, 3)));
  EXPECT_EQ(shape.debugDescription(),
            "RoundedConvexPolygon(basePolygon=ConvexPolygon([(0.0, 0.0), (10.0, 0.0), (10.0, 10.0), (0.0, 10.0)]), "
            "cornerRadius=2.0)");
}

TEST(RoundedConvexPolygonTests, PathRoundsEveryCircumscribedCorner) {
  const RoundedConvexPolygon shape(Rect(0, 0, 10, 10), 2);
  EXPECT_EQ(shape.path().sections(),
            (std::vector<PathSection>{S::move({5, -2}), S::circularArc({12, -2}, {12, 12}, 2),
                                      S::circularArc({12, 12}, {-2, 12}, 2), S::circularArc({-2, 12}, {-2, -2}, 2),
                                      S::circularArc({-2, -2}, {12, -2}, 2), S::closeSubpath()}));
  EXPECT_EQ(shape.path().boundingRect(), Rect(-2, -2, 14, 14));
}

TEST(RoundedConvexPolygonTests, FittingConstructors) {
  const auto fitted = RoundedConvexPolygon::roundedRectIn(Rect(0, 0, 10, 10), 2);
  EXPECT_EQ(fitted.basePolygon().points(), (Points{{2, 2}, {8, 2}, {8, 8}, {2, 8}}));
  EXPECT_EQ(fitted.boundingRect(), Rect(0, 0, 10, 10));
  EXPECT_EQ(RoundedConvexPolygon(RoundedRect(Rect(0, 0, 10, 10), 2)), fitted);

  const auto rhombus = RoundedConvexPolygon::roundedRhombusIn(Rect(0, 0, 10, 10), 1);
  EXPECT_EQ(rhombus.basePolygon().points(), (Points{{5, 1}, {9, 5}, {5, 9}, {1, 5}}));

  int calls = 0;
  Rect seen;
  const auto built = RoundedConvexPolygon::circumscribedInRectOf(Size(10, 6), 1, [&](const Rect& r) {
    ++calls;
    seen = r;
    return ConvexPolygon::hexagonIn(r, Orientation::horizontal, 2);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, Rect(1, 1, 8, 4));
  EXPECT_EQ(built.basePolygon(), ConvexPolygon::hexagonIn(Rect(1, 1, 8, 4), Orientation::horizontal, 2));
  EXPECT_EQ(built.cornerRadius(), 1);
}

TEST(RoundedConvexPolygonTests, CollapsedBaseIsEmptyEverywhere) {
  for (const RoundedConvexPolygon& shape : {RoundedConvexPolygon::roundedRectIn(Rect(0, 0, 10, 4), 2),
                                            RoundedConvexPolygon(RoundedRect(Rect(0, 0, 10, 4), 2))}) {
    EXPECT_TRUE(shape.basePolygon().isEmpty());
    EXPECT_TRUE(shape.boundingRect().isNull());
    EXPECT_FALSE(shape.contains(Point(5, 2)));
    EXPECT_FALSE(shape.intersects(Rect(0, 0, 10, 4)));
    EXPECT_EQ(shape.path().sections(), std::vector<PathSection>{S::closeSubpath()});
  }
  // A rectangle smaller than twice the radius collapses to the null rectangle.
  EXPECT_TRUE(RoundedConvexPolygon::roundedRhombusIn(Rect(0, 0, 3, 3), 2).basePolygon().isEmpty());
}

// Heads shrink with the zoom while their corner radius may not: a rectangle exactly as small as
// the radius allows leaves a rhombus of four points on a line, which is no shape, as when the
// rectangle is smaller still.
TEST(RoundedConvexPolygonTests, RhombusInARectangleTooSmallForItsRadiusIsEmpty) {
  struct Case {
    Rect rect;
    float radius;
  };
  for (const Case& example : {Case{Rect(0, 0, 10, 4), 2}, Case{Rect(0, 0, 4, 10), 2}, Case{Rect(0, 0, 4, 4), 2},
                              Case{Rect(0, 0, 10, 4.0000005f), 2}, Case{Rect(0, 0, 3, 3), 2}, Case{Rect(3, 1, 10, 0), 0}}) {
    const RoundedConvexPolygon shape = RoundedConvexPolygon::roundedRhombusIn(example.rect, example.radius);
    EXPECT_TRUE(shape.basePolygon().isEmpty()) << example.rect.debugDescription();
    EXPECT_EQ(shape.cornerRadius(), example.radius);
    EXPECT_TRUE(shape.boundingRect().isNull());
    EXPECT_FALSE(shape.contains(example.rect.origin + Vector(example.rect.size * 0.5f)));
    EXPECT_EQ(shape.path().sections(), std::vector<PathSection>{S::closeSubpath()});
  }
  // With room to spare it is the rounded rhombus it always was.
  EXPECT_EQ(RoundedConvexPolygon::roundedRhombusIn(Rect(0, 0, 10, 6), 2).basePolygon(),
            ConvexPolygon::rhombusIn(Rect(2, 2, 6, 2)));
}

TEST(RoundedConvexPolygonTests, RadiusIsNeverNegative) {
  const ConvexPolygon base(Size(4, 4));
  EXPECT_EQ(RoundedConvexPolygon(base, -1).cornerRadius(), 0);
  EXPECT_EQ(RoundedConvexPolygon(base, std::numeric_limits<float>::quiet_NaN()).cornerRadius(), 0);
  EXPECT_EQ(RoundedConvexPolygon::roundedRectIn(Rect(0, 0, 4, 4), -1).basePolygon(), base);
}

TEST(RoundedConvexPolygonTests, InsettingConsumesTheRadiusFirst) {
  const RoundedConvexPolygon shape(Rect(0, 0, 10, 10), 2);
  EXPECT_EQ(shape.insetting(1), RoundedConvexPolygon(Rect(0, 0, 10, 10), 1));
  EXPECT_EQ(shape.insetting(3), RoundedConvexPolygon(Rect(1, 1, 8, 8), 0));
  EXPECT_EQ(shape.insetting(-1), RoundedConvexPolygon(Rect(0, 0, 10, 10), 3));
  EXPECT_EQ(shape.translated(Vector(1, 2)), RoundedConvexPolygon(Rect(1, 2, 10, 10), 2));
  EXPECT_EQ(std::hash<RoundedConvexPolygon>()(shape), std::hash<RoundedConvexPolygon>()(shape + Vector::zero));
}

}  // namespace
}  // namespace vellox
