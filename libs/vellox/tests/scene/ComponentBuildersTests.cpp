#include "vellox/scene/ComponentBuilders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace vellox {
namespace {

const FillStyle blue(Color(0, 0, 1, 1), FillRule::evenOdd);

ShapeComponent blueRect(const Size& size) { return rect(size, defaultShapeFillSpan, blue, std::nullopt); }

struct LabelHit {
  static constexpr std::string_view debugTypeName = "LabelHit";
  int label;
  std::string debugDescription() const { return "LabelHit(label=" + std::to_string(label) + ")"; }
  bool operator==(const LabelHit&) const = default;
};

struct SizeOnlyLayout {
  Size boxSize;
  Size size() const { return boxSize; }
};

TEST(ComponentBuilders, OneChildContainersHoldTheirValueAndChild) {
  const RelativeComponent child = blueRect(Size(10, 6));

  const ClipComponent clipped = clip(Mask::rect(Rect(0, 0, 5, 5)), child);
  EXPECT_EQ(clipped.mask(), Mask::rect(Rect(0, 0, 5, 5)));
  EXPECT_EQ(clipped.component(), child);
  EXPECT_EQ(clipped.size(), Size(10, 6));

  const HitAreaComponent marked = hitArea(LabelHit{3}, blueRect(Size(10, 6)));
  EXPECT_EQ(marked.hitArea(), AnyHitArea(LabelHit{3}));
  EXPECT_EQ(marked.component(), child);
  EXPECT_EQ(marked.size(), Size(10, 6));

  const TransparentComponent faded = transparent(0.5, child);
  EXPECT_EQ(faded.alpha(), 0.5);
  EXPECT_EQ(faded.size(), Size(10, 6));
}

TEST(ComponentBuilders, ShadowGrowsTheChildByTheShadowsRoom) {
  // Insets: top 2 + 3, right 2, bottom 2, left 2.
  const Shadow dropShadow(ShadowLayout(Vector(0, 3), 2), Color(0, 0, 0, 1));
  const ShadowComponent shadowed = shadow(dropShadow, blueRect(Size(10, 6)));
  EXPECT_EQ(shadowed.shadow(), dropShadow);
  EXPECT_EQ(shadowed.size(), Size(14, 13));
  EXPECT_EQ(shadowed.convertPointToChild(Point(2, 5)), Point(0, 0));
}

TEST(ComponentBuilders, ScaleMultipliesTheChildSize) {
  const ScaleComponent scaled = scale(2, blueRect(Size(3, 4)));
  EXPECT_EQ(scaled.size(), Size(6, 8));
  EXPECT_EQ(scaled.factor(), 2);

  int calls = 0;
  std::optional<Size> received;
  const ScaleComponent fromLayout = scale(ScaledLayout(0.5f, SizeOnlyLayout{Size(8, 4)}), [&](const SizeOnlyLayout& base) {
    ++calls;
    received = base.size();
    return blueRect(base.size());
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(received, Size(8, 4));
  EXPECT_EQ(fromLayout.size(), Size(4, 2));
  EXPECT_EQ(fromLayout.factor(), 0.5f);
}

TEST(ComponentBuildersDeathTest, ScaleByZeroStopsBeforeTheClosureRuns) {
  EXPECT_DEATH(scale(0, blueRect(Size(3, 4))), "A scale factor must not be zero");
  EXPECT_DEATH(scale(ScaledLayout(0, SizeOnlyLayout{Size(3, 4)}),
                     [](const SizeOnlyLayout&) -> ShapeComponent {
                       std::abort();  // never reached: the factor is refused first
                     }),
               "A scale factor must not be zero");
}

TEST(ComponentBuilders, PaddingMakesTheChildForTheInnerSize) {
  const EdgeInsets insets(1, 2, 3, 4);
  int calls = 0;
  std::optional<Size> received;
  const InsetComponent padded = padding(insets, Size(20, 10), [&](const Size& inner) {
    ++calls;
    received = inner;
    return blueRect(inner);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(received, Size(14, 6));
  EXPECT_EQ(padded.size(), Size(20, 10));
  EXPECT_EQ(padded.insets(), insets);
  EXPECT_EQ(padded.label(), InsetComponentLabel::padding);
  EXPECT_EQ(padded.component().size(), Size(14, 6));

  // Insets larger than the size are passed on as a negative inner size.
  std::optional<Size> negative;
  padding(EdgeInsets::uniform(6), Size(10, 10), [&](const Size& inner) {
    negative = inner;
    return blueRect(Size(1, 1));
  });
  EXPECT_EQ(negative, Size(-2, -2));
}

TEST(ComponentBuilders, MarginAddsTheInsetsAroundTheChild) {
  const InsetComponent margined = margin(EdgeInsets(1, 2, 3, 4), blueRect(Size(10, 10)));
  EXPECT_EQ(margined.size(), Size(16, 14));
  EXPECT_EQ(margined.insets(), EdgeInsets(1, 2, 3, 4));
  EXPECT_EQ(margined.label(), InsetComponentLabel::margin);
  EXPECT_EQ(margined.convertPointToChild(Point(4, 1)), Point(0, 0));
}

TEST(ComponentBuilders, CenterPlacesTheChildInTheMiddleThenMovesItByTheOffset) {
  struct Case {
    Size inSize;
    Vector offset;
    Size childSize;
    EdgeInsets insets;
  };
  const Case cases[] = {
      {Size(20, 10), Vector(0, 0), Size(6, 4), EdgeInsets(3, 7, 3, 7)},
      {Size(20, 10), Vector(1, -1), Size(6, 4), EdgeInsets(2, 6, 4, 8)},
      // A larger child overhangs equally on both sides.
      {Size(4, 4), Vector(0, 0), Size(6, 6), EdgeInsets(-1, -1, -1, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.insets.debugDescription());
    const InsetComponent centered = center(c.inSize, c.offset, blueRect(c.childSize));
    EXPECT_EQ(centered.insets(), c.insets);
    EXPECT_EQ(centered.size(), c.inSize);
    EXPECT_EQ(centered.label(), InsetComponentLabel::center);
  }
}

TEST(ComponentBuilders, AbsoluteFromALayoutRunsTheClosureOnlyForAPresentLayout) {
  const AbsoluteLayout layout(Point(5, 7), SizeOnlyLayout{Size(3, 2)});
  int calls = 0;
  const auto provide = [&](const SizeOnlyLayout& relative) {
    ++calls;
    return blueRect(relative.size());
  };

  const AbsoluteComponent placed = absolute(layout, provide);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(placed.frame(), Rect(5, 7, 3, 2));
  EXPECT_EQ(placed.component(), RelativeComponent(blueRect(Size(3, 2))));

  EXPECT_EQ(absolute(std::optional(layout), provide)->frame(), Rect(5, 7, 3, 2));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(absolute(std::optional<AbsoluteLayout<SizeOnlyLayout>>(), provide), std::nullopt);
  EXPECT_EQ(calls, 2);
}

// The stack layout packs children from 0 exactly `spacing` apart and aligns them across.
TEST(ComponentBuilders, StackPlacesPresentChildrenAlongTheAxis) {
  struct Case {
    StackOrientation orientation;
    StackAlignment alignment;
    std::vector<Point> positions;
    Size size;
  };
  const Case cases[] = {
      {StackOrientation::horizontal, StackAlignment::center, {Point(0, 2), Point(12, 0)}, Size(18, 8)},
      {StackOrientation::vertical, StackAlignment::end, {Point(0, 0), Point(4, 6)}, Size(10, 14)},
  };
  for (const Case& c : cases) {
    const CompositeComponent stacked =
        stack(c.orientation, c.alignment, 2, {blueRect(Size(10, 4)), std::nullopt, blueRect(Size(6, 8))});
    std::vector<Point> positions;
    for (const AbsoluteComponent& child : stacked.childComponents()) positions.push_back(child.position());
    EXPECT_EQ(positions, c.positions) << toString(c.orientation);
    EXPECT_EQ(stacked.size(), c.size) << toString(c.orientation);
    EXPECT_EQ(stacked.childComponents()[1].component(), RelativeComponent(blueRect(Size(6, 8))));
  }
}

}  // namespace
}  // namespace vellox
