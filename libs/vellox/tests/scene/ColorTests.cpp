#include "vellox/scene/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace vellox {
namespace {

void expectComponents(const Color& color, double red, double green, double blue, double alpha) {
  EXPECT_EQ(color.red(), red);
  EXPECT_EQ(color.green(), green);
  EXPECT_EQ(color.blue(), blue);
  EXPECT_EQ(color.alpha(), alpha);
}

TEST(Color, PresetsHoldTheirExactConstants) {
  struct Case {
    const Color& color;
    double red, green, blue, alpha;
  };
  const Case cases[] = {
      {Color::clear, 0, 0, 0, 0},          {Color::black, 0, 0, 0, 1},
      {Color::darkGray, 0.333, 0.333, 0.333, 1}, {Color::gray, 0.5, 0.5, 0.5, 1},
      {Color::lightGray, 0.667, 0.667, 0.667, 1}, {Color::white, 1, 1, 1, 1},
      {Color::red_, 1, 0, 0, 1},           {Color::green_, 0, 0.55, 0, 1},
      {Color::blue_, 0, 0, 1, 1},          {Color::cyan, 0, 1, 1, 1},
      {Color::yellow, 1, 1, 0, 1},         {Color::magenta, 1, 0, 1, 1},
      {Color::orange, 1, 0.5, 0, 1},       {Color::purple, 0.5, 0, 0.5, 1},
      {Color::brown, 0.6, 0.4, 0.2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color.debugDescription());
    expectComponents(c.color, c.red, c.green, c.blue, c.alpha);
  }
}

TEST(Color, GreyAndAlphaDerivedColoursEqualPresets) {
  EXPECT_EQ(Color(0.5, 1), Color::gray);
  EXPECT_EQ(Color::black.withAlpha(0), Color::clear);
  expectComponents(Color(0.2, 0.3, 0.4, 0.5).withAlpha(0.9), 0.2, 0.3, 0.4, 0.9);
}

TEST(Color, NegativeZeroEqualsZeroAndHashesAlike) {
  Color positive(0, 0, 0, 1);
  Color negative(-0.0, 0, 0, 1);
  EXPECT_EQ(positive, negative);
  EXPECT_EQ(std::hash<Color>{}(positive), std::hash<Color>{}(negative));
  std::unordered_set<Color> set{positive};
  EXPECT_TRUE(set.contains(negative));
}

TEST(Color, ComponentsDiffer) {
  EXPECT_NE(Color(0.1, 0.2, 0.3, 0.4), Color(0.1, 0.2, 0.3, 0.5));
  EXPECT_NE(Color(0.1, 0.2, 0.3, 0.4), Color(0.2, 0.1, 0.3, 0.4));
}

TEST(Color, DebugTextIsTheBodyAlone) {
  EXPECT_EQ(Color::red_.debugDescription(), "(red=1.0, green=0.0, blue=0.0, alpha=1.0)");
  EXPECT_EQ(Color(0.25, 0.5, 0.75, 0.1).debugDescription(), "(red=0.25, green=0.5, blue=0.75, alpha=0.1)");
}

TEST(ColorDeathTest, ComponentsOutsideTheUnitRangeStop) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DEATH(Color(1.5, 0, 0, 1), "Color components must lie in 0...1");
  EXPECT_DEATH(Color(0, -0.1, 0, 1), "Color components must lie in 0...1");
  EXPECT_DEATH(Color(0, 0, nan, 1), "Color components must lie in 0...1");
  EXPECT_DEATH(Color(1.01, 1), "Color components must lie in 0...1");
  EXPECT_DEATH(Color::white.withAlpha(2), "Color components must lie in 0...1");
  // The bounds themselves are valid.
  expectComponents(Color(0, 1, 0, 1), 0, 1, 0, 1);
}

}  // namespace
}  // namespace vellox
