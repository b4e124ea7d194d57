#include <gtest/gtest.h>

#include "vellox/geometry/Rect.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/RelativeLayout.h"

namespace vellox {
namespace {

// A layout as the application's are: a size plus geometry in its own coordinates.
struct BoxLayout {
  Size boxSize;
  Point anchor;
  Size size() const { return boxSize; }
  Rect anchorRect() const { return Rect(anchor, Size(1, 1)); }
  bool operator==(const BoxLayout&) const = default;
};

static_assert(RelativeLayout<BoxLayout>);
static_assert(RelativeLayout<ScaledLayout<BoxLayout>>);
static_assert(RelativeLayout<ShadowDecoratedLayout<BoxLayout>>);
static_assert(Translatable<AbsoluteLayout<BoxLayout>>);

const BoxLayout box{Size(30, 40), Point(1, 2)};

TEST(AbsoluteLayout, PlacesTheRelativeLayoutAndTranslatesOnlyThePosition) {
  const AbsoluteLayout layout(Point(10, 20), box);
  EXPECT_EQ(layout.size(), Size(30, 40));
  EXPECT_EQ(layout.frame(), Rect(10, 20, 30, 40));

  const auto moved = layout.translated(Vector(5, -5));
  EXPECT_EQ(moved.position(), Point(15, 15));
  EXPECT_EQ(moved.relativeLayout(), box);
  EXPECT_EQ(layout + Vector(5, -5), moved);
}

TEST(AbsoluteLayout, GivesRelativeValuesInTheParentsCoordinates) {
  const AbsoluteLayout layout(Point(10, 10), box);
  EXPECT_EQ(layout.absoluteValue(&BoxLayout::anchor), Point(11, 12));
  EXPECT_EQ(layout.absoluteValue(&BoxLayout::anchorRect), Rect(11, 12, 1, 1));
  EXPECT_EQ(layout.absoluteValue([](const BoxLayout& l) { return l.anchor; }), Point(11, 12));
}

TEST(AbsoluteLayout, MapsTheRelativeLayoutOnceKeepingThePosition) {
  const AbsoluteLayout layout(Point(3, 4), box);
  int calls = 0;
  const auto mapped = layout.mapRelativeLayout([&](const BoxLayout& l) {
    ++calls;
    return ScaledLayout(2, l);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(mapped.position(), Point(3, 4));
  EXPECT_EQ(mapped.relativeLayout().baseLayout(), box);
  EXPECT_EQ(mapped.size(), Size(60, 80));
}

// The shadow's room: blur on every side, plus the offset on the sides it points to (y-up).
TEST(AbsoluteLayout, WithShadowGrowsTheFrameAroundTheUnmovedContent) {
  struct Case {
    Vector offset;
    float blur;
    Point position;
    Size size;
  };
  const Case cases[] = {
      {Vector(0, 3), 2, Point(8, 15), Size(34, 47)},
      {Vector(-2, 0), 0, Point(8, 20), Size(32, 40)},
      {Vector(0, 0), 4, Point(6, 16), Size(38, 48)},
  };
  const AbsoluteLayout layout(Point(10, 20), box);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position.debugDescription());
    const ShadowLayout shadow(c.offset, c.blur);
    const auto decorated = layout.withShadow(shadow);
    EXPECT_EQ(decorated.position(), c.position);
    EXPECT_EQ(decorated.size(), c.size);
    EXPECT_EQ(decorated.relativeLayout().shadowLayout(), shadow);
    EXPECT_EQ(decorated.relativeLayout().wrappedLayout(), box);
    // The content still starts where it did.
    const EdgeInsets insets = shadow.insets();
    EXPECT_EQ(Point(decorated.position().x + insets.left(), decorated.position().y + insets.top()), Point(10, 20));
  }
}

TEST(ScaledLayout, MultipliesTheBaseSizeWithoutClamping) {
  const BoxLayout base{Size(10, 5), Point::zero};
  EXPECT_EQ(ScaledLayout(2, base).size(), Size(20, 10));
  EXPECT_EQ(ScaledLayout(-1, base).size(), Size(-10, -5));
  EXPECT_EQ(ScaledLayout(0, base).size(), Size(0, 0));
  EXPECT_EQ(ScaledLayout(2, base).factor(), 2);
}

}  // namespace
}  // namespace vellox
