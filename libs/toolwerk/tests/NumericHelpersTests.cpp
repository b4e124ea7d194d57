#include "toolwerk/NumericHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Parity, EvenAndOddIncludingNegatives) {
  EXPECT_TRUE(toolwerk::isEven(-2));
  EXPECT_TRUE(toolwerk::isEven(0));
  EXPECT_TRUE(toolwerk::isOdd(-3));
  EXPECT_FALSE(toolwerk::isEven(std::numeric_limits<long>::min() + 1));
  EXPECT_TRUE(toolwerk::isEven(std::numeric_limits<long>::min()));
}

TEST(IsApproximatelyEqual, Tolerances) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b, absolute, relative;
    bool expected;
  };
  for (auto c : {Case{1.0, 1.0 + 1e-9, 1e-8, 0.0, true}, Case{1.0, 1.1, 0.0, 0.05, false},
                 Case{1.0, 1.04, 0.0, 0.05, true}, Case{inf, inf, 0.0, 0.0, true}, Case{inf, -inf, inf, 1.0, false},
                 Case{nan, nan, inf, 1.0, false}, Case{1.0, 2.0, 1.0, 0.0, true}, Case{-1.0, 1.0, 1.0, 0.0, false}}) {
    EXPECT_EQ(toolwerk::isApproximatelyEqual(c.a, c.b, c.absolute, c.relative), c.expected) << c.a << " ~ " << c.b;
  }
}

TEST(IsApproximatelyEqual, CustomNormAndRelativeOnly) {
  struct Vector2 {
    double x, y;
    bool operator==(const Vector2&) const = default;
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  };
  auto length = [](const Vector2& v) { return std::hypot(v.x, v.y); };
  EXPECT_TRUE(toolwerk::isApproximatelyEqual(Vector2{3, 4}, Vector2{3, 4.01}, 0.0, 0.01, length));
  EXPECT_FALSE(toolwerk::isApproximatelyEqual(Vector2{3, 4}, Vector2{3, 4.1}, 0.0, 0.01, length));
  auto absolute = [](double v) { return std::abs(v); };
  EXPECT_TRUE(toolwerk::isApproximatelyEqualWithRelativeTolerance(100.0, 100.5, 0.01, absolute));
  EXPECT_FALSE(toolwerk::isApproximatelyEqualWithRelativeTolerance(0.0, 1e-300, 0.5, absolute));
}

}  // namespace
