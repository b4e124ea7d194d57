#include "vellox/scene/CompositeComponentBuilders.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {
namespace {

ShapeComponent unfilledBox(float width, float height) {
  return rect(Size(width, height), defaultShapeFillSpan, std::nullopt, std::nullopt);
}

std::vector<Point> positions(const CompositeComponent& composite) {
  std::vector<Point> result;
  for (const auto& child : composite.childComponents()) result.push_back(child.position());
  return result;
}

TEST(CompositeBuilder, DropsAbsentChildrenAndKeepsItsOwnSize) {
  const auto a = absolute(Point(1, 1), unfilledBox(50, 50));
  const auto b = absolute(Point(2, 2), unfilledBox(1, 1));
  const CompositeComponent built = composite(Size(10, 10), {a, std::nullopt, b});
  EXPECT_EQ(built.label(), CompositeComponentLabel::composite);
  EXPECT_EQ(built.size(), Size(10, 10));
  EXPECT_EQ(built.childComponents(), (std::vector<AbsoluteComponent>{a, b}));
  EXPECT_EQ(built.debugDescription(), "composite(bounds=(x=0.0, y=0.0, w=10.0, h=10.0), childrenCount=2)");
}

TEST(CompositeBuilder, BackgroundGoesUnderAndOverlayOverTheContentInItsSize) {
  int calls = 0;
  const auto decoration = [&](const Size& size) {
    ++calls;
    EXPECT_EQ(size, Size(4, 3));
    return unfilledBox(size.width + 10, size.height);
  };
  const CompositeComponent under = background(unfilledBox(4, 3), decoration);
  const CompositeComponent over = overlay(unfilledBox(4, 3), decoration);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(under.label(), CompositeComponentLabel::background);
  EXPECT_EQ(over.label(), CompositeComponentLabel::overlay);
  for (const auto* built : {&under, &over}) {
    EXPECT_EQ(built->size(), Size(4, 3));
    EXPECT_EQ(positions(*built), (std::vector<Point>{Point::zero, Point::zero}));
  }
  EXPECT_EQ(under.childComponents()[0].size(), Size(14, 3));
  EXPECT_EQ(over.childComponents()[1].size(), Size(14, 3));
}

TEST(CompositeBuilder, BackgroundRectanglesCoverTheWholeComponent) {
  const StrokeStyle stroke(Color::black, 2, LineCap::butt, LineJoin::default_(), std::nullopt);
  const FillStyle fill(Color::white, defaultFillRule);
  struct Case {
    CompositeComponent built;
    std::optional<FillStyle> fillStyle;
    std::optional<StrokeStyle> strokeStyle;
  };
  const Case cases[] = {
      {backgroundFill(fill, unfilledBox(6, 2)), fill, std::nullopt},
      {backgroundColor(Color::white, unfilledBox(6, 2)), fill, std::nullopt},
      {backgroundStroke(stroke, unfilledBox(6, 2)), std::nullopt, stroke},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.built.label(), CompositeComponentLabel::background);
    ASSERT_EQ(c.built.childComponents().size(), 2u);
    EXPECT_EQ(c.built.childComponents()[0],
              absolute(shape(Rect(0, 0, 6, 2), defaultShapeFillSpan, c.fillStyle, c.strokeStyle)));
    EXPECT_EQ(c.built.childComponents()[1], absolute(unfilledBox(6, 2)));
  }
}

TEST(StackBuilder, PlacesChildrenAlongTheAxisAndAlignsThemAcross) {
  struct Case {
    StackOrientation orientation;
    StackAlignment alignment;
    Size size;
    std::vector<Point> positions;
  };
  // Children 10 × 4 and 20 × 8 with an absent one between them, 3 apart.
  const Case cases[] = {
      {StackOrientation::horizontal, StackAlignment::start, Size(33, 8), {Point(0, 0), Point(13, 0)}},
      {StackOrientation::horizontal, StackAlignment::center, Size(33, 8), {Point(0, 2), Point(13, 0)}},
      {StackOrientation::horizontal, StackAlignment::end, Size(33, 8), {Point(0, 4), Point(13, 0)}},
      {StackOrientation::vertical, StackAlignment::start, Size(20, 15), {Point(0, 0), Point(0, 7)}},
      {StackOrientation::vertical, StackAlignment::center, Size(20, 15), {Point(5, 0), Point(0, 7)}},
      {StackOrientation::vertical, StackAlignment::end, Size(20, 15), {Point(10, 0), Point(0, 7)}},
  };
  for (const Case& c : cases) {
    const CompositeComponent built =
        stack(StackAttributes(c.orientation, c.alignment, 3), {unfilledBox(10, 4), std::nullopt, unfilledBox(20, 8)});
    EXPECT_EQ(built.label(), CompositeComponentLabel::stack);
    EXPECT_EQ(built.size(), c.size) << toString(c.orientation) << " " << toString(c.alignment);
    EXPECT_EQ(positions(built), c.positions) << toString(c.orientation) << " " << toString(c.alignment);
  }
  EXPECT_EQ(stack(StackOrientation::vertical, StackAlignment::start, 3, {}).size(), Size(0, 0));
}

TEST(CompositeComponent, ClipsWhatItsChildrenDrawToItsBox) {
  const auto built = composite(Size(10, 10), {absolute(Point(-5, 0), unfilledBox(8, 8))});
  EXPECT_EQ(built.generateRenderOperation({}), RenderOperation::clip(Mask::rect(Rect(0, 0, 10, 10)), {}));
}

}  // namespace
}  // namespace vellox
