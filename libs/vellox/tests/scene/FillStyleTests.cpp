#include "vellox/scene/FillStyle.h"

#include <gtest/gtest.h>

namespace vellox {
namespace {

const LinearGradient horizontalGradient(Orientation::horizontal, Color::black, Color::white);

TEST(FillStyle, ConstructorsAgreeOnTheShading) {
  Color c(0.1, 0.2, 0.3, 1);
  EXPECT_EQ(FillStyle(c, FillRule::evenOdd), FillStyle(Shading::color(c), FillRule::evenOdd));
  EXPECT_NE(FillStyle(c, FillRule::evenOdd), FillStyle(c, FillRule::nonZero));
  EXPECT_EQ(FillStyle(horizontalGradient, FillRule::nonZero),
            FillStyle(Shading::gradient(horizontalGradient), FillRule::nonZero));
  EXPECT_TRUE(FillStyle(c, defaultFillRule).shading().is<Color>());
  EXPECT_EQ(FillStyle(horizontalGradient, defaultFillRule).shading().as<LinearGradient>(), horizontalGradient);
}

TEST(FillStyle, GradientsDifferByOrientationAndColours) {
  LinearGradient vertical(Orientation::vertical, Color::black, Color::white);
  EXPECT_NE(horizontalGradient, vertical);
  EXPECT_NE(Shading::gradient(horizontalGradient), Shading::gradient(vertical));
  EXPECT_NE(horizontalGradient, LinearGradient(Orientation::horizontal, Color::white, Color::black));
  // A gradient from a colour to itself is still not a flat colour.
  EXPECT_NE(Shading::color(Color::black),
            Shading::gradient(LinearGradient(Orientation::horizontal, Color::black, Color::black)));
}

TEST(FillStyle, DefaultTextForms) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {valueText(FillStyle(Color::red_, defaultFillRule)),
       "FillStyle(shading: Vellox.Shading.color((red=1.0, green=0.0, blue=0.0, alpha=1.0)), "
       "fillRule: Vellox.FillRule.evenOdd)"},
      {nestedText(FillStyle(horizontalGradient, FillRule::nonZero)),
       "Vellox.FillStyle(shading: Vellox.Shading.gradient(Vellox.LinearGradient(orientation: horizontal, "
       "startColor: (red=0.0, green=0.0, blue=0.0, alpha=1.0), endColor: (red=1.0, green=1.0, blue=1.0, "
       "alpha=1.0))), fillRule: Vellox.FillRule.nonZero)"},
      {valueText(Shading::color(Color::clear)), "color((red=0.0, green=0.0, blue=0.0, alpha=0.0))"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace vellox
