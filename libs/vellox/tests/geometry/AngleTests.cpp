#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vellox/geometry/Angle.h"
#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Vector.h"
#include <toolwerk/DebugDescription.h>

namespace vellox {
namespace {

using Interval = Angle::NormalizationInterval;

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(AngleTests, ConstantsSitOneUlpBelowTheNearestFloat) {
  EXPECT_EQ(bits(Angle::pi.radians), 0x40490FDAu);
  EXPECT_EQ(bits(Angle::halfPi.radians), 0x3FC90FDAu);
  EXPECT_EQ(bits(Angle::twoPi.radians), 0x40C90FDAu);
  EXPECT_EQ(Angle::halfPi * 2, Angle::pi);
  EXPECT_EQ(Angle::pi * 2, Angle::twoPi);
  EXPECT_EQ(Angle::zero.radians, 0);
}

TEST(AngleTests, NormalizationPinsExactResults) {
  struct Case {
    float input;
    Interval interval;
    float expected;
  };
  const float pi = Angle::pi.radians;
  for (auto [input, interval, expected] : {
           Case{-0.5f, Interval::zeroToTwoPi, 5.783185f},
           Case{7, Interval::zeroToTwoPi, 0.716815f},
           Case{4, Interval::minusPiThroughPi, -2.283185f},
           Case{-pi, Interval::minusPiThroughPi, pi},
           Case{3.1415927f, Interval::minusPiThroughPi, 3.1415927f - 6.283185f},
           Case{Angle::twoPi.radians, Interval::zeroToTwoPi, 0},
       }) {
    float result = Angle(input).normalized(interval).radians;
    EXPECT_EQ(bits(result), bits(expected)) << input << " gave " << result;
  }
  EXPECT_EQ(bits(Angle(3.1415927f).normalized(Interval::minusPiThroughPi).radians), bits(-3.1415923f));
}

TEST(AngleTests, InRangeValuesComeBackBitForBit) {
  for (float r : {0.0f, 1.0f, 3.1415925f, 6.2831845f, 0.1f}) {
    EXPECT_EQ(bits(Angle(r).normalized(Interval::zeroToTwoPi).radians), bits(r));
  }
  for (float r : {-3.1415923f, 3.1415925f, -0.0f, 2.0f}) {
    EXPECT_EQ(bits(Angle(r).normalized(Interval::minusPiThroughPi).radians), bits(r));
  }
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(Angle(nan).normalized(Interval::zeroToTwoPi).radians));
  EXPECT_TRUE(std::isnan(Angle(nan).normalized(Interval::minusPiThroughPi).radians));
}

TEST(AngleTests, ArithmeticAndComparison) {
  Angle a(1.5f);
  EXPECT_EQ(a + Angle(1), Angle(2.5f));
  EXPECT_EQ(a - Angle(1), Angle(0.5f));
  EXPECT_EQ(a * Angle(2), Angle(3));
  EXPECT_EQ(a / Angle(3), Angle(0.5f));
  EXPECT_EQ(a * 2.0f, Angle(3));
  EXPECT_EQ(2.0f * a, Angle(3));
  EXPECT_EQ(a * 2, Angle(3));
  EXPECT_EQ(2 * a, Angle(3));
  EXPECT_EQ(a / 3, Angle(0.5f));
  EXPECT_EQ(-a, Angle(-1.5f));
  EXPECT_EQ((-a).magnitude(), 1.5f);
  a += Angle(1);
  a -= Angle(0.5f);
  a *= 2;
  a /= 4.0f;
  EXPECT_EQ(a, Angle(1));
  a.negate();
  EXPECT_EQ(a, Angle(-1));

  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(Angle(1) < Angle(2));
  EXPECT_TRUE(Angle(2) > Angle(1));
  EXPECT_TRUE(Angle(1) <= Angle(1));
  EXPECT_FALSE(Angle(nan) < Angle(1));
  EXPECT_FALSE(Angle(nan) > Angle(1));
  EXPECT_TRUE(Angle(nan) <= Angle(1));
  EXPECT_TRUE(Angle(nan) >= Angle(1));
}

TEST(AngleTests, ExactlyFromIntegers) {
  EXPECT_FALSE(Angle::exactly(std::int64_t{(1 << 24) + 1}).has_value());
  ASSERT_TRUE(Angle::exactly(std::int64_t{1 << 24}).has_value());
  EXPECT_EQ(Angle::exactly(std::int64_t{1 << 24})->radians, 16777216.0f);
  EXPECT_TRUE(Angle::exactly(std::numeric_limits<std::int64_t>::min()).has_value());
  EXPECT_FALSE(Angle::exactly(std::numeric_limits<std::int64_t>::max()).has_value());
  EXPECT_FALSE(Angle::exactly(std::numeric_limits<std::uint64_t>::max()).has_value());
  EXPECT_TRUE(Angle::exactly(std::uint64_t{1} << 63).has_value());
  EXPECT_EQ(Angle(3).radians, 3.0f);
}

TEST(AngleTests, AnglesBetweenAndOfVectors) {
  EXPECT_EQ(Angle(Vector(1, 0), Vector(0, 1)).radians, 1.5707964f);
  EXPECT_TRUE(std::isnan(Angle(Vector(0, 0), Vector(0, 1)).radians));
  EXPECT_EQ(Vector(1, 0).angle().radians, 1.5707964f);
  EXPECT_EQ(Vector(0, -1).angle().radians, 3.1415927f);
  EXPECT_EQ(Vector(0, 1).angle().radians, 0);
  EXPECT_EQ(Vector(Angle::zero, 1), Vector(0, 1));
  Vector v(Angle(1.5707964f), 2);
  EXPECT_EQ(v.dx, 2);
  EXPECT_NEAR(v.dy, 0, 1e-6);
  EXPECT_EQ(atan2(1, 0).radians, 1.5707964f);
  EXPECT_EQ(sin(Angle::zero), 0);
  EXPECT_EQ(cos(Angle::zero), 1);
  EXPECT_EQ(tan(Angle::zero), 0);
}

TEST(AngleIntervalTests, BuildingNormalizesAndDetectsFullTurns) {
  struct Case {
    float start, end;
    std::optional<RotationDirection> direction;
    float expectedStart, expectedEnd;
    RotationDirection expectedDirection;
    bool full;
  };
  const auto cw = RotationDirection::clockwise, ccw = RotationDirection::counterClockwise;
  for (const Case& c : {
           Case{0, 7, std::nullopt, 0, 0, ccw, true},
           Case{1, -1, std::nullopt, 1, 5.283185f, cw, false},
           Case{2, 2, cw, 2, 2, cw, false},
           Case{-1, 1, cw, 5.283185f, 1, cw, false},
           Case{3, 3, std::nullopt, 3, 3, cw, false},
       }) {
    AngleInterval interval(Angle(c.start), Angle(c.end), c.direction);
    EXPECT_EQ(interval.start().radians, c.expectedStart) << c.start << "..." << c.end;
    EXPECT_EQ(interval.end().radians, c.expectedEnd) << c.start << "..." << c.end;
    EXPECT_EQ(interval.direction(), c.expectedDirection);
    EXPECT_EQ(interval.isFull(), c.full);
  }
  EXPECT_TRUE(AngleInterval(Angle(2), Angle(2), RotationDirection::clockwise).isDegenerate());
  EXPECT_FALSE(AngleInterval(Angle(0), Angle(7)).isDegenerate());
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(AngleInterval(Angle(0), Angle(nan)).isFull());
  EXPECT_EQ(AngleInterval(Angle(1), Angle(2)), AngleInterval(Angle(1), Angle(2)));
  EXPECT_NE(AngleInterval(Angle(1), Angle(2)), AngleInterval(Angle(1), Angle(2), RotationDirection::clockwise));
}

TEST(DirectionTests, OppositesAndNames) {
  EXPECT_EQ(opposite(RotationDirection::clockwise), RotationDirection::counterClockwise);
  EXPECT_EQ(opposite(AxisDirection::down), AxisDirection::up);
  EXPECT_EQ(perpendicular(Orientation::horizontal), Orientation::vertical);
  EXPECT_EQ(toolwerk::debugText(RotationDirection::counterClockwise), "counterClockwise");
  EXPECT_EQ(toolwerk::debugText(Orientation::vertical), "vertical");
  EXPECT_EQ(toolwerk::debugText(AxisDirection::up), "up");
}

}  // namespace
}  // namespace vellox
