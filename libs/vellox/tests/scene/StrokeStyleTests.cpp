#include "vellox/scene/StrokeStyle.h"

#include <gtest/gtest.h>

#include "vellox/scene/FillRule.h"

namespace vellox {
namespace {

StrokeStyle makeStroke(LineJoin join, std::optional<LineDashPattern> dash = std::nullopt) {
  return StrokeStyle(Color::black, 2, defaultLineCap, join, std::move(dash));
}

TEST(StrokeParameters, Defaults) {
  EXPECT_EQ(defaultLineCap, LineCap::butt);
  EXPECT_EQ(defaultFillRule, FillRule::evenOdd);
  EXPECT_EQ(LineJoin::default_(), LineJoin::miter(10));
  EXPECT_TRUE(LineJoin::default_().is<LineJoin::Miter>());
  EXPECT_EQ(LineJoin::default_().as<LineJoin::Miter>().limit, 10.0f);
}

TEST(StrokeParameters, LineJoinEqualityComparesCaseAndLimit) {
  EXPECT_NE(LineJoin::miter(4), LineJoin::miter(10));
  EXPECT_EQ(LineJoin::round(), LineJoin::round());
  EXPECT_NE(LineJoin::round(), LineJoin::bevel());
  EXPECT_NE(LineJoin::miter(0), LineJoin::bevel());
}

TEST(StrokeParameters, DebugTexts) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {toolwerk::debugText(LineCap::butt), "butt"},
      {toolwerk::debugText(LineCap::round), "round"},
      {toolwerk::debugText(LineCap::square), "square"},
      {LineJoin::miter(10).debugDescription(), "miter(limit=10.0)"},
      {LineJoin::miter(2.5f).debugDescription(), "miter(limit=2.5)"},
      {LineJoin::round().debugDescription(), "round"},
      {LineJoin::bevel().debugDescription(), "bevel"},
      {LineDashPattern({4, 2}, 0).debugDescription(), "LineDashPattern(lengths=[4.0, 2.0], phase=0.0)"},
      {LineDashPattern({}, 0).debugDescription(), "LineDashPattern(lengths=[], phase=0.0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(StrokeParameters, DashPatternEquality) {
  EXPECT_EQ(LineDashPattern({4, 2}, 1), LineDashPattern({4, 2}, 1));
  EXPECT_NE(LineDashPattern({4, 2}, 0), LineDashPattern({4, 2}, 1));
  EXPECT_NE(LineDashPattern({4, 2}, 0), LineDashPattern({4, 2, 1}, 0));
  EXPECT_NE(LineDashPattern({4, 2}, 0), LineDashPattern({4, 3}, 0));
}

TEST(StrokeStyle, EqualityCoversEveryField) {
  StrokeStyle base = makeStroke(LineJoin::miter(10));
  EXPECT_EQ(base, makeStroke(LineJoin::miter(10)));
  EXPECT_NE(base, makeStroke(LineJoin::miter(4)));
  EXPECT_NE(base, StrokeStyle(Color::white, 2, defaultLineCap, LineJoin::miter(10), std::nullopt));
  EXPECT_NE(base, StrokeStyle(Color::black, 3, defaultLineCap, LineJoin::miter(10), std::nullopt));
  EXPECT_NE(base, StrokeStyle(Color::black, 2, LineCap::round, LineJoin::miter(10), std::nullopt));
  // No pattern strokes a solid line; an empty pattern is a different value.
  EXPECT_NE(base, makeStroke(LineJoin::miter(10), LineDashPattern({}, 0)));
  EXPECT_EQ(makeStroke(LineJoin::round(), LineDashPattern({1, 2}, 3)),
            makeStroke(LineJoin::round(), LineDashPattern({1, 2}, 3)));
}

TEST(StrokeStyle, DefaultTextForm) {
  StrokeStyle solid = makeStroke(LineJoin::default_());
  EXPECT_EQ(valueText(solid),
            "StrokeStyle(color: (red=0.0, green=0.0, blue=0.0, alpha=1.0), lineWidth: 2.0, lineCap: butt, "
            "lineJoin: miter(limit=10.0), dashPattern: nil)");
  StrokeStyle dashed = makeStroke(LineJoin::bevel(), LineDashPattern({4, 2}, 0));
  EXPECT_EQ(nestedText(dashed),
            "Vellox.StrokeStyle(color: (red=0.0, green=0.0, blue=0.0, alpha=1.0), lineWidth: 2.0, lineCap: butt, "
            "lineJoin: bevel, dashPattern: Optional(LineDashPattern(lengths=[4.0, 2.0], phase=0.0)))");
}

}  // namespace
}  // namespace vellox
