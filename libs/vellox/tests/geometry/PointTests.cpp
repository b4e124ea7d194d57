#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Vector.h"

namespace vellox {
namespace {

TEST(PointTests, ArithmeticFollowsTheTranslatableAndScalableDefaults) {
  EXPECT_EQ(Point(1, 2) - Point(1, 2), Point(0, 0));
  EXPECT_EQ(Point(1, 2) + Point(3, 4), Point(4, 6));
  EXPECT_EQ(Point(1, 2) + Vector(3, 4), Point(4, 6));
  EXPECT_EQ(Point(1, 2) - Vector(3, 4), Point(-2, -2));
  EXPECT_EQ(Point(1, 2) * 2, Point(2, 4));
  EXPECT_EQ(2 * Point(1, 2), Point(2, 4));

  Point p(1, 2);
  p += Vector(1, 1);
  p -= Point(0.5f, 0.5f);
  p *= 2;
  EXPECT_EQ(p, Point(3, 5));
  p.translate(Vector(-3, -5));
  EXPECT_TRUE(p.isZero());
}

TEST(PointTests, DivisionMultipliesByTheReciprocalWhileVectorsDivide) {
  Point p = Point(5, 5) / 3;
  EXPECT_EQ(p.x, 5 * (1.0f / 3));
  EXPECT_EQ(p.x, 1.6666667f);
  EXPECT_NE(p.x, 5.0f / 3);
  Vector v = Vector(5, 5) / 3;
  EXPECT_EQ(v.dx, 1.6666666f);
  EXPECT_EQ(v.dy, 5.0f / 3);

  Point q(5, 5);
  q /= 3;
  EXPECT_EQ(q, p);
}

TEST(PointTests, ScalingAboutAnAnchor) {
  EXPECT_EQ(Point(3, 4).scaled(2, 3, Point(1, 1)), Point(5, 10));
  EXPECT_EQ(Point(3, 4).scaled(2, Point(1, 1)), Point(5, 7));
  Point p(3, 4);
  p.scale(0.5f, Point(1, 2));
  EXPECT_EQ(p, Point(2, 3));
}

TEST(PointTests, RoundingIsHalfToEven) {
  struct Case {
    Point input, expected;
  };
  for (auto [input, expected] : {Case{{2.5f, -1.5f}, {2, -2}}, Case{{0.5f, 1.5f}, {0, 2}},
                                 Case{{3.5f, 2.4f}, {4, 2}}, Case{{-0.5f, 0.6f}, {-0.0f, 1}}}) {
    Point rounded = input.rounded();
    EXPECT_EQ(rounded, expected) << input.debugDescription();
    input.round();
    EXPECT_EQ(input, expected);
  }
  EXPECT_TRUE(std::signbit(Point(-0.5f, 0).rounded().x));
}

TEST(PointTests, NegativeZeroIsZeroAndHashesAlike) {
  Point negativeZero(-0.0f, 0.0f);
  EXPECT_TRUE(negativeZero.isZero());
  EXPECT_EQ(negativeZero, Point::zero);
  EXPECT_EQ(std::hash<Point>()(negativeZero), std::hash<Point>()(Point::zero));
  EXPECT_EQ(std::hash<Vector>()(Vector(-0.0f, -0.0f)), std::hash<Vector>()(Vector::zero));
  EXPECT_EQ(std::hash<Size>()(Size(0.0f, -0.0f)), std::hash<Size>()(Size::zero));
  EXPECT_NE(std::hash<Point>()(Point(1, 2)), std::hash<Point>()(Point(2, 1)));

  std::unordered_set<Point> points{Point(1, 2), Point(1, 2), Point(-0.0f, 0.0f), Point::zero};
  EXPECT_EQ(points.size(), 2u);
}

TEST(PointTests, NaNIsNotEqualToItself) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(Point(nan, 0), Point(nan, 0));
  EXPECT_NE(Size(0, nan), Size(0, nan));
}

TEST(PointTests, ConversionsCopyComponents) {
  EXPECT_EQ(Point(1, 2).vector(), Vector(1, 2));
  EXPECT_EQ(Point(Vector(1, 2)), Point(1, 2));
  EXPECT_EQ(Vector(Point(1, 2)), Vector(1, 2));
  EXPECT_EQ(Vector(Size(3, 4)), Vector(3, 4));
  EXPECT_EQ(Vector(3, 4).size(), Size(3, 4));
  EXPECT_EQ(Size(Vector(3, 4)), Size(3, 4));
  EXPECT_EQ(Vector(Point(1, 2), Point(4, 0)), Vector(3, -2));
  EXPECT_EQ(Point(1, 2).withX(5), Point(5, 2));
  EXPECT_EQ(Point(1, 2).withY(5), Point(1, 5));
  EXPECT_EQ(Point(1, 2).negated(), Point(-1, -2));
}

TEST(VectorTests, LengthAndNormalization) {
  EXPECT_EQ(Vector(3, 4).length(), 5);
  EXPECT_EQ(Vector(3, 4).squaredLength(), 25);
  EXPECT_EQ(Vector(3, 4).normalized(), Vector(0.6f, 0.8f));
  Vector zero = Vector::zero.normalized();
  EXPECT_EQ(zero, Vector(0, 0));
  EXPECT_FALSE(std::isnan(zero.dx));
  Vector v(0, -2);
  v.normalize();
  EXPECT_EQ(v, Vector(0, -1));
}

TEST(VectorTests, ProductsAndOperators) {
  EXPECT_EQ(Vector(1, 2).dotProduct(Vector(3, 4)), 11);
  EXPECT_EQ(Vector(1, 2).crossProductZ(Vector(3, 4)), -2);
  EXPECT_EQ(Vector(1, 2) + Vector(3, 4), Vector(4, 6));
  EXPECT_EQ(Vector(1, 2) - Vector(3, 4), Vector(-2, -2));
  EXPECT_EQ(Vector(1, 2) * 3, Vector(3, 6));
  EXPECT_EQ(3 * Vector(1, 2), Vector(3, 6));
  EXPECT_EQ(Vector(1, 2).negated(), Vector(-1, -2));
  EXPECT_EQ(Vector(1, 2).withDx(0).withDy(0), Vector::zero);
  EXPECT_TRUE(Vector(-0.0f, 0).isZero());
}

TEST(VectorTests, DivisionByZeroFollowsIEEE) {
  Vector v = Vector(1, 0) / 0;
  EXPECT_TRUE(std::isinf(v.dx));
  EXPECT_TRUE(std::isnan(v.dy));
}

TEST(SizeTests, EmptinessAndInsetting) {
  EXPECT_TRUE(Size(0, 7).isEmpty());
  EXPECT_FALSE(Size(-1, -1).isEmpty());
  EXPECT_EQ(Size(10, 4).insetting(3), Size(4, -2));
  Size s(10, 4);
  s.inset(1);
  EXPECT_EQ(s, Size(8, 2));
  EXPECT_EQ(Size(3, -2), Size(3.0f, -2.0f));
  EXPECT_EQ(Size(std::int64_t{3}, std::int64_t{-2}), Size(3.0f, -2.0f));
  EXPECT_TRUE(Size::zero.isZero());
  EXPECT_EQ(Size(1, 2).withWidth(5).withHeight(6), Size(5, 6));
}

TEST(SizeTests, Operators) {
  EXPECT_EQ(Size(1, 2) + Vector(1, 1), Size(2, 3));
  EXPECT_EQ(Size(1, 2) - Vector(1, 1), Size(0, 1));
  EXPECT_EQ(Size(1, 2) + Size(3, 4), Size(4, 6));
  EXPECT_EQ(Size(1, 2) - Size(3, 4), Size(-2, -2));
  EXPECT_EQ(Size(1, 2) * 2, Size(2, 4));
  EXPECT_EQ(2 * Size(1, 2), Size(2, 4));
  EXPECT_EQ(Size(5, 5) / 3, Size(5.0f / 3, 5.0f / 3));
  Size s(1, 2);
  s += Size(1, 1);
  s -= Vector(0, 1);
  s *= 3;
  s /= 2;
  EXPECT_EQ(s, Size(3, 3));
}

TEST(PointTests, DebugDescriptionsPrintShortestFloatText) {
  EXPECT_EQ(Point(1, 2.5f).debugDescription(), "(1.0, 2.5)");
  EXPECT_EQ(Size(0, -3).debugDescription(), "(0.0, -3.0)");
  EXPECT_EQ(Vector(0.1f, 1.6666666f).debugDescription(), "(0.1, 1.6666666)");
}

TEST(PointTests, ArraysTranslateElementByElement) {
  std::vector<Point> points{{1, 2}, {3, 4}};
  EXPECT_EQ(translated(points, Vector(1, 1)), (std::vector<Point>{{2, 3}, {4, 5}}));
  EXPECT_EQ(scaled(points, 2, 2, Point::zero), (std::vector<Point>{{2, 4}, {6, 8}}));
}

}  // namespace
}  // namespace vellox
