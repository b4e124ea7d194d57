#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/DashedOutline.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"

namespace plexa_core {
namespace {

// The hover menu's dashes: 3 long, gaps of at least 2, 1 thick, corner dashes of 2.25.
constexpr DashedOutlinePattern::Configuration dashedOutlineTestDashes{3, 2, 1, 0.75f};

std::vector<vellox::Rect> dashedOutlineSlice(const std::vector<vellox::Rect>& rects, std::size_t first,
                                             std::size_t count) {
  return std::vector<vellox::Rect>(rects.begin() + static_cast<std::ptrdiff_t>(first),
                                   rects.begin() + static_cast<std::ptrdiff_t>(first + count));
}

// The dashes of one edge from corner to corner, for a horizontal edge at y 0 to 1.
std::vector<vellox::Rect> dashedOutlineExpectedTopEdge(float length, int periods, float stretchedGap) {
  std::vector<vellox::Rect> rects{vellox::Rect::fromMinMax(0, 0, 2.25f, 1)};
  for (int index = 0; index + 1 < periods; ++index) {
    const float start = 2.25f + stretchedGap + static_cast<float>(index) * (3 + stretchedGap);
    rects.push_back(vellox::Rect::fromMinMax(start, 0, start + 3, 1));
  }
  rects.push_back(vellox::Rect::fromMinMax(length - 2.25f, 0, length, 1));
  return rects;
}

TEST(DashedOutlinePattern, TheHoverMenuOutlineRunsTopRightBottomLeftFromCornerToCorner) {
  const DashedOutlinePattern pattern(vellox::Size(96, 60), dashedOutlineTestDashes);
  EXPECT_EQ(pattern.size(), vellox::Size(96, 60));
  const std::vector<vellox::Rect>& rects = pattern.dashRects();
  ASSERT_EQ(rects.size(), 62u);

  // 94.5 along the top holds 18 periods of 5; the 4.5 left over widens each gap by 0.25.
  const std::vector<vellox::Rect> top = dashedOutlineSlice(rects, 0, 19);
  EXPECT_EQ(top, dashedOutlineExpectedTopEdge(96, 18, 2.25f));
  EXPECT_EQ(top[1], vellox::Rect::fromMinMax(4.5f, 0, 7.5f, 1));
  EXPECT_EQ(top[17], vellox::Rect::fromMinMax(88.5f, 0, 91.5f, 1));

  // 58.5 down the sides holds 11 periods; the gaps widen by 3.5 / 11.
  const float verticalGap = 2 + 3.5f / 11;
  const std::vector<vellox::Rect> right = dashedOutlineSlice(rects, 19, 12);
  const std::vector<vellox::Rect> left = dashedOutlineSlice(rects, 50, 12);
  ASSERT_EQ(right.front(), vellox::Rect::fromMinMax(95, 0, 96, 2.25f));
  ASSERT_EQ(right.back(), vellox::Rect::fromMinMax(95, 57.75f, 96, 60));
  for (std::size_t index = 0; index < right.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(left[index].minX(), 0);
    EXPECT_EQ(left[index].maxX(), 1);
    EXPECT_EQ(left[index].minY(), right[index].minY());
    EXPECT_EQ(left[index].maxY(), right[index].maxY());
    if (index > 0) {
      EXPECT_NEAR(right[index].minY() - right[index - 1].maxY(), verticalGap, 1e-4);
    }
  }

  const std::vector<vellox::Rect> bottom = dashedOutlineSlice(rects, 31, 19);
  for (std::size_t index = 0; index < bottom.size(); ++index)
    EXPECT_EQ(bottom[index], vellox::Rect::fromMinMax(top[index].minX(), 59, top[index].maxX(), 60)) << index;
}

// Whatever the size, the gaps of an edge are equal, never narrower than asked, and the dashes
// reach exactly from one corner to the other.
TEST(DashedOutlinePattern, GapsAreStretchedEvenlySoThatTheDashesFillEveryEdge) {
  for (const float width : {6.5f, 7.0f, 11.5f, 20.0f, 97.3f, 355.0f, 1224.0f}) {
    SCOPED_TRACE(width);
    const DashedOutlinePattern pattern(vellox::Size(width, 60), dashedOutlineTestDashes);
    const int periods = static_cast<int>(std::floor((width - 1.5f) / 5));
    const std::vector<vellox::Rect> top =
        dashedOutlineSlice(pattern.dashRects(), 0, static_cast<std::size_t>(periods) + 1);
    EXPECT_EQ(top.front().minX(), 0);
    EXPECT_EQ(top.back().maxX(), width);
    const float firstGap = top[1].minX() - top[0].maxX();
    EXPECT_GE(firstGap, 2);
    EXPECT_LT(firstGap, 2 + 5);
    for (std::size_t index = 1; index < top.size(); ++index) {
      EXPECT_NEAR(top[index].minX() - top[index - 1].maxX(), firstGap, 1e-3) << index;
      if (index + 1 < top.size()) {
        EXPECT_NEAR(top[index].width(), 3, 1e-3);
      }
    }
  }
}

TEST(DashedOutlinePattern, AnEdgeWithoutAWholePeriodGetsItsCornerDashesOnly) {
  // 6 − 1.5 is less than one period of 5: no gap can be stretched, nothing is divided by zero.
  const DashedOutlinePattern pattern(vellox::Size(6, 20), dashedOutlineTestDashes);
  const std::vector<vellox::Rect>& rects = pattern.dashRects();
  // Top 2, right 4 (18.5 holds 3 periods), bottom 2, left 4.
  ASSERT_EQ(rects.size(), 12u);
  EXPECT_EQ(rects[0], vellox::Rect::fromMinMax(0, 0, 2.25f, 1));
  EXPECT_EQ(rects[1], vellox::Rect::fromMinMax(3.75f, 0, 6, 1));
  EXPECT_EQ(rects[6], vellox::Rect::fromMinMax(0, 19, 2.25f, 20));
  EXPECT_EQ(rects[7], vellox::Rect::fromMinMax(3.75f, 19, 6, 20));
  for (const vellox::Rect& rect : rects) {
    EXPECT_TRUE(std::isfinite(rect.minX()) && std::isfinite(rect.maxX()));
    EXPECT_TRUE(std::isfinite(rect.minY()) && std::isfinite(rect.maxY()));
  }
}

TEST(DashedOutlinePattern, DegenerateSizesGiveNoDashes) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
  for (const vellox::Size size : {vellox::Size(0, 0), vellox::Size(0, 60), vellox::Size(96, -1), vellox::Size(-96, -60),
                                  vellox::Size(infinity, 60), vellox::Size(96, -infinity), vellox::Size(notANumber, 60),
                                  vellox::Size(96, notANumber),
                                  // More periods than floats can place apart.
                                  vellox::Size(1e9f, 60)}) {
    SCOPED_TRACE(size.debugDescription());
    const DashedOutlinePattern pattern(size, dashedOutlineTestDashes);
    EXPECT_TRUE(pattern.dashRects().empty());
    const DashedOutlineComponent component(pattern, vellox::Color::black);
    EXPECT_TRUE(component.component().builtinComponent().as<vellox::CompositeComponent>().childComponents().empty());
  }
}

TEST(DashedOutlineComponent, FillsEveryDashInItsPlaceWithoutAStroke) {
  const DashedOutlinePattern pattern(vellox::Size(96, 60), dashedOutlineTestDashes);
  const vellox::Color grey(0.6, 1.0);
  const DashedOutlineComponent component(pattern, grey);
  EXPECT_EQ(component.size(), vellox::Size(96, 60));
  const auto& composite = component.component().builtinComponent().as<vellox::CompositeComponent>();
  ASSERT_EQ(composite.childComponents().size(), pattern.dashRects().size());
  for (std::size_t index = 0; index < pattern.dashRects().size(); ++index) {
    const vellox::Rect& dash = pattern.dashRects()[index];
    EXPECT_EQ(composite.childComponents()[index],
              vellox::AbsoluteComponent(dash.origin,
                                        vellox::rect(dash.size, vellox::defaultShapeFillSpan,
                                                     vellox::FillStyle(grey, vellox::defaultFillRule), std::nullopt)))
        << index;
  }
}

}  // namespace
}  // namespace plexa_core
