#include "vellox/scene/TextContainer.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace vellox {
namespace {

using enum TextContainerInsetMode;

TextContainer makeContainer(Size size, Size inset, std::optional<Shape> hitTestShape = std::nullopt,
                            std::optional<TextContainerExclusionArea> exclusionArea = std::nullopt,
                            TextContainerTruncationMode truncation = TextContainerTruncationMode::atWordBoundary) {
  return TextContainer(size, inset, std::move(hitTestShape), std::move(exclusionArea), truncation);
}

TEST(TextContainer, ConstructorClampsTheInsetIntoHalfTheSize) {
  struct Case {
    Size size, inset, expected;
  };
  const Case cases[] = {
      {Size(100, 40), Size(60, -3), Size(50, 0)},
      {Size(100, 40), Size(10, 10), Size(10, 10)},
      {Size(100, 40), Size(0, 25), Size(0, 20)},
      // A negative size leaves a negative half, which is smaller than any clamped inset.
      {Size(-10, 40), Size(2, 2), Size(-5, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size.debugDescription() + " " + c.inset.debugDescription());
    EXPECT_EQ(makeContainer(c.size, c.inset).inset(), c.expected);
  }
}

TEST(TextContainer, InsettingByMode) {
  Shape shape = Shape::rect(Rect(10, 10, 20, 5));
  TextContainer container = makeContainer(Size(100, 40), Size(10, 10), shape,
                                          TextContainerExclusionArea(shape, TextContainerExclusionMode::includeShape));
  struct Case {
    TextContainerInsetMode mode;
    Size delta, size, inset;
    bool shapesMove;
  };
  const Case cases[] = {
      {bounds, Size(5, 5), Size(90, 30), Size(5, 5), true},
      {boundsAndInsetRect, Size(5, 5), Size(90, 30), Size(10, 10), true},
      {insetRect, Size(5, 5), Size(100, 40), Size(15, 15), false},
      // Past the inset the new inset clamps at 0; past half the size it clamps to the half.
      {bounds, Size(12, 1), Size(76, 38), Size(0, 9), true},
      {insetRect, Size(45, 0), Size(100, 40), Size(50, 10), false},
      // Shrinking the box below zero leaves a negative size and an inset of half of it.
      {boundsAndInsetRect, Size(60, 0), Size(-20, 40), Size(-10, 10), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(toString(c.mode)) + " " + c.delta.debugDescription());
    TextContainer inset = container.insetting(c.delta, c.mode);
    EXPECT_EQ(inset.size(), c.size);
    EXPECT_EQ(inset.inset(), c.inset);
    Shape expectedShape = c.shapesMove ? shape.translated(Vector(-c.delta.width, -c.delta.height)) : shape;
    EXPECT_EQ(inset.hitTestShape(), expectedShape);
    ASSERT_TRUE(inset.exclusionArea());
    EXPECT_EQ(inset.exclusionArea()->shape(), expectedShape);
    EXPECT_EQ(inset.exclusionArea()->mode(), TextContainerExclusionMode::includeShape);
    EXPECT_EQ(inset.truncationMode(), container.truncationMode());
  }
  for (auto mode : {insetRect, bounds, boundsAndInsetRect}) EXPECT_EQ(container.insetting(Size::zero, mode), container);
}

TEST(TextContainer, StandardizedMovesTheBoxToTheInsetRectangle) {
  TextContainer container = makeContainer(Size(100, 40), Size(8, 4), Shape::rect(Rect(10, 10, 5, 5)));
  auto [delta, standardized] = container.standardized();
  EXPECT_EQ(delta, Vector(8, 4));
  EXPECT_EQ(standardized.size(), Size(84, 32));
  EXPECT_EQ(standardized.inset(), Size::zero);
  EXPECT_EQ(standardized.hitTestShape(), Shape::rect(Rect(2, 6, 5, 5)));
}

TEST(TextContainer, ContainsPoints) {
  Shape area = Shape::rect(Rect(40, 10, 20, 20));
  TextContainer plain = makeContainer(Size(100, 40), Size(10, 10));
  TextContainer excluding = makeContainer(Size(100, 40), Size::zero, std::nullopt,
                                          TextContainerExclusionArea(area, TextContainerExclusionMode::excludeShape));
  TextContainer including = makeContainer(Size(100, 40), Size::zero, std::nullopt,
                                          TextContainerExclusionArea(area, TextContainerExclusionMode::includeShape));
  TextContainer hitShaped = makeContainer(Size(100, 40), Size::zero, Shape::rect(Rect(0, 0, 50, 40)));
  TextContainer negative = makeContainer(Size(-100, -40), Size::zero);
  struct Case {
    const TextContainer& container;
    Point point;
    bool expected;
  };
  const Case cases[] = {
      {plain, Point(100, 40), true},  // edges count; the inset plays no part
      {plain, Point(1, 1), true},
      {plain, Point(100.5f, 20), false},
      {excluding, Point(50, 20), false},
      {excluding, Point(5, 5), true},
      {including, Point(50, 20), true},
      {including, Point(5, 5), false},
      {hitShaped, Point(40, 20), true},
      {hitShaped, Point(60, 20), false},
      {negative, Point(-50, -20), true},
      {negative, Point(50, 20), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point.debugDescription());
    EXPECT_EQ(c.container.contains(c.point), c.expected);
  }
}

TEST(TextContainer, EqualityAndHashingCoverEveryField) {
  Shape area = Shape::rect(Rect(0, 0, 10, 10));
  auto make = [&](TextContainerTruncationMode truncation, TextContainerExclusionMode exclusion) {
    return makeContainer(Size(100, 40), Size(4, 4), std::nullopt, TextContainerExclusionArea(area, exclusion),
                         truncation);
  };
  TextContainer base = make(TextContainerTruncationMode::ellipsis, TextContainerExclusionMode::excludeShape);
  std::unordered_set<TextContainer> keys{
      base, make(TextContainerTruncationMode::ellipsis, TextContainerExclusionMode::excludeShape),
      make(TextContainerTruncationMode::atCharacterBoundary, TextContainerExclusionMode::excludeShape),
      make(TextContainerTruncationMode::ellipsis, TextContainerExclusionMode::includeShape),
      makeContainer(Size(100, 40), Size(4, 4), area, std::nullopt, TextContainerTruncationMode::ellipsis)};
  EXPECT_EQ(keys.size(), 4u);
  EXPECT_TRUE(keys.contains(make(TextContainerTruncationMode::ellipsis, TextContainerExclusionMode::excludeShape)));
}

TEST(TextContainer, DefaultTextForm) {
  Shape area = Shape::rect(Rect(0, 0, 10, 10));
  TextContainer container = makeContainer(Size(100, 40), Size(4, 2), std::nullopt,
                                          TextContainerExclusionArea(area, TextContainerExclusionMode::excludeShape),
                                          TextContainerTruncationMode::ellipsis);
  EXPECT_EQ(valueText(container),
            "TextContainer(size: (100.0, 40.0), inset: (4.0, 2.0), hitTestShape: nil, exclusionArea: "
            "Optional(Vellox.TextContainerExclusionArea(shape: " +
                area.debugDescription() +
                ", mode: Vellox.TextContainerExclusionMode.excludeShape)), truncationMode: ellipsis)");
}

}  // namespace
}  // namespace vellox
