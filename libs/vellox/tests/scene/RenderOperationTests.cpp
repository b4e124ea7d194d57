#include "vellox/scene/RenderOperation.h"

#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <vector>

#include "scene/ComponentTestSupport.h"

namespace vellox {
namespace {

using Operations = RenderOperation::Operations;

const Rect r(1, 2, 30, 40);
using component_test_support::redFill;
const StrokeStyle blackStroke(Color::black, 2, defaultLineCap, LineJoin::default_(), std::nullopt);

TextStyle captionStyle() {
  return TextStyle{Font(FontName::arial, 13, std::nullopt, {}), TextAlignment::left, Color::black, std::nullopt,
                   UnderlineStyle::none, std::nullopt, TextLineHeight::automatic()};
}

TextContainer captionContainer() {
  return TextContainer(Size(80, 20), Size::zero, std::nullopt, std::nullopt, TextContainerTruncationMode::ellipsis);
}

TEST(RenderOperation, DebugDescriptions) {
  const std::string R = r.debugDescription();
  const std::string S = Shape::rect(r).debugDescription();
  const std::string fill =
      "FillStyle(shading: Vellox.Shading.color((red=1.0, green=0.0, blue=0.0, alpha=1.0)), fillRule: "
      "Vellox.FillRule.evenOdd)";
  const std::string stroke =
      "StrokeStyle(color: (red=0.0, green=0.0, blue=0.0, alpha=1.0), lineWidth: 2.0, lineCap: butt, lineJoin: "
      "miter(limit=10.0), dashPattern: nil)";
  RoundedRect roundedRect(r, 2);
  Ellipse ellipse(r);
  Path path({PathSection::move(Point(0, 0)), PathSection::line(Point(4, 0))});
  Text text("Hi", captionStyle());
  Shadow shadow(ShadowLayout(Vector(1, 2), 3), Color::black);
  Operations one{RenderOperation::fillRect(r, redFill)};

  struct Case {
    RenderOperation operation;
    std::string expected;
  };
  const Case cases[] = {
      {RenderOperation::fillRect(r, redFill), "fillRect(rect=" + R + ", style=" + fill + ")"},
      {RenderOperation::strokeRect(r, blackStroke), "strokeRect(rect=" + R + ", style=" + stroke + ")"},
      {RenderOperation::fillEllipse(ellipse, redFill),
       "fillEllipse(ellipse=" + ellipse.debugDescription() + ", style=" + fill + ")"},
      {RenderOperation::strokeEllipse(ellipse, blackStroke),
       "strokeEllipse(ellipse=" + ellipse.debugDescription() + ", style=" + stroke + ")"},
      {RenderOperation::fillRoundedRect(roundedRect, redFill),
       "fillRoundedRect(roundedRect=" + roundedRect.debugDescription() + ", style=" + fill + ")"},
      {RenderOperation::strokeRoundedRect(roundedRect, blackStroke),
       "strokeRoundedRect(roundedRect=" + roundedRect.debugDescription() + ", style=" + stroke + ")"},
      {RenderOperation::fillPath(path, redFill),
       "fillPath(path=Path(sections: [move((0.0, 0.0)), line((4.0, 0.0))]), style=" + fill + ")"},
      {RenderOperation::strokePath(path, blackStroke),
       "strokePath(path=Path(sections: [move((0.0, 0.0)), line((4.0, 0.0))]), style=" + stroke + ")"},
      {RenderOperation::text(text, Point(3, 4), captionContainer()),
       "text(text=" + text.debugDescription() +
           ", position=(3.0, 4.0), container=TextContainer(size: (80.0, 20.0), inset: (0.0, 0.0), "
           "hitTestShape: nil, exclusionArea: nil, truncationMode: ellipsis))"},
      {RenderOperation::image(Image(ImageIdentifier("hover.plus"), std::nullopt), r),
       "image(image=Image(identifier: hover.plus, tintColor: nil), rect=" + R + ")"},
      {RenderOperation::tilePattern(Size(8, 8), r, one), "tilePattern(tileSize=(8.0, 8.0), rect=" + R + ")"},
      {RenderOperation::layer({}), "layer(layer)"},
      {RenderOperation::layer(one), "layer(layer)"},
      {RenderOperation::alpha(1, {}), "alpha(alpha=1.0)"},
      {RenderOperation::alpha(0.5, one), "alpha(alpha=0.5)"},
      {RenderOperation::shadow(shadow, one),
       "shadow(shadow=Shadow(layout: Vellox.ShadowLayout(offset: (1.0, 2.0), blur: 3.0), color: (red=0.0, "
       "green=0.0, blue=0.0, alpha=1.0)))"},
      {RenderOperation::clip(Mask::rect(r).inverted(), one), "clip(mask=inverted(Vellox.Mask.shape(" + S + ")))"},
      {RenderOperation::clip(Mask::rect(r), {}), "clip(mask=shape(" + S + "))"},
      {RenderOperation::translate(Vector(1, 2), one), "translate(delta=(1.0, 2.0))"},
      {RenderOperation::scale(2, one), "scale(factor=2.0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.operation.debugDescription(), c.expected);
}

TEST(RenderOperation, TreeDescriptionHasTheNestedOperationsAsChildren) {
  RenderOperation fill = RenderOperation::fillRect(r, redFill);
  RenderOperation tree = RenderOperation::translate(
      Vector(1, 2), {fill, RenderOperation::alpha(0.5, {RenderOperation::layer({})}), RenderOperation::layer({})});
  toolwerk::TreeDescriptionNode node = tree.treeDescriptionNode();
  EXPECT_EQ(node.value, "translate(delta=(1.0, 2.0))");
  ASSERT_EQ(node.children.size(), 3u);
  EXPECT_EQ(node.children[0], toolwerk::TreeDescriptionNode(fill.debugDescription()));
  EXPECT_EQ(node.children[1].value, "alpha(alpha=0.5)");
  ASSERT_EQ(node.children[1].children.size(), 1u);
  EXPECT_EQ(node.children[1].children[0], toolwerk::TreeDescriptionNode("layer(layer)"));
  EXPECT_TRUE(node.children[2].children.empty());
  EXPECT_TRUE(fill.treeDescriptionNode().children.empty());
}

TEST(RenderOperation, Equality) {
  RenderOperation fill = RenderOperation::fillRect(r, redFill);
  EXPECT_EQ(fill, RenderOperation::fillRect(r, redFill));
  EXPECT_NE(fill, RenderOperation::fillRect(r, FillStyle(Color::red_, FillRule::nonZero)));
  EXPECT_NE(fill, RenderOperation::fillRect(Rect(1, 2, 30, 41), redFill));
  // Different cases never compare equal, even over the same rectangle.
  EXPECT_NE(RenderOperation::fillRect(r, redFill), RenderOperation::clip(Mask::rect(r), {}));
  EXPECT_NE(RenderOperation::layer({}), RenderOperation::alpha(1, {}));
  // Nested lists compare by count, then element by element, recursively.
  EXPECT_NE(RenderOperation::alpha(0.5, {fill}), RenderOperation::alpha(0.5, {fill, fill}));
  EXPECT_EQ(RenderOperation::alpha(0.5, {RenderOperation::layer({fill})}),
            RenderOperation::alpha(0.5, {RenderOperation::layer({RenderOperation::fillRect(r, redFill)})}));
  EXPECT_NE(RenderOperation::alpha(0.5, {RenderOperation::layer({fill})}),
            RenderOperation::alpha(0.5, {RenderOperation::layer({RenderOperation::fillRect(r, FillStyle(Color::black, defaultFillRule))})}));
  EXPECT_EQ(RenderOperation::clip(Mask::rect(r).inverted(), {}), RenderOperation::clip(Mask::rect(r).inverted(), {}));
  EXPECT_NE(RenderOperation::clip(Mask::rect(r), {}), RenderOperation::clip(Mask::rect(r).inverted(), {}));
  EXPECT_EQ(RenderOperation::scale(-0.0f, {}), RenderOperation::scale(0, {}));
  RenderOperation notANumber = RenderOperation::scale(std::numeric_limits<float>::quiet_NaN(), {});
  RenderOperation sharedCopy = notANumber;
  EXPECT_NE(sharedCopy, notANumber);
  EXPECT_NE(RenderOperation::translate(Vector(1, 2), {}), RenderOperation::translate(Vector(2, 1), {}));
}

// A list holds its operations in order whatever their number and however it was made: a vector
// moved in or copied, braces, a span; its copies share their payloads, a moved-from list is empty,
// and assignments replace what a list held, between every pair of lengths.
TEST(RenderOperation, ListsHoldTheirOperationsInOrder) {
  const auto operationsOf = [](std::size_t count) {
    std::vector<RenderOperation> operations;
    for (std::size_t index = 0; index < count; ++index)
      operations.push_back(RenderOperation::fillRect(Rect(static_cast<float>(index), 0, 1, 1), redFill));
    return operations;
  };
  const auto expectHolds = [](const Operations& list, const std::vector<RenderOperation>& expected) {
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.empty(), expected.empty());
    EXPECT_EQ(std::vector<RenderOperation>(list.begin(), list.end()), expected);
    EXPECT_TRUE(list == expected);
    for (std::size_t index = 0; index < expected.size(); ++index)
      EXPECT_EQ(&list[index].as<RenderOperation::FillRect>(), &expected[index].as<RenderOperation::FillRect>());
    if (!expected.empty()) {
      EXPECT_EQ(list.front(), expected.front());
      EXPECT_EQ(list.back(), expected.back());
    }
    const std::span<const RenderOperation> span = list;
    EXPECT_EQ(span.size(), expected.size());
  };
  for (const std::size_t count : {0u, 1u, 2u, 5u}) {
    SCOPED_TRACE(count);
    const std::vector<RenderOperation> expected = operationsOf(count);
    std::vector<RenderOperation> moved = expected;
    const Operations fromMoved(std::move(moved));
    expectHolds(fromMoved, expected);
    expectHolds(Operations(expected), expected);
    expectHolds(Operations(std::span<const RenderOperation>(expected)), expected);

    Operations copy = fromMoved;
    expectHolds(copy, expected);
    Operations taken = std::move(copy);
    expectHolds(taken, expected);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(copy.size(), 0u);
    EXPECT_EQ(copy.begin(), copy.end());

    for (const std::size_t otherCount : {0u, 1u, 3u}) {
      SCOPED_TRACE(otherCount);
      const std::vector<RenderOperation> other = operationsOf(otherCount);
      Operations assigned(other);
      assigned = fromMoved;
      expectHolds(assigned, expected);
      Operations moveAssigned(other);
      Operations source(expected);
      moveAssigned = std::move(source);
      expectHolds(moveAssigned, expected);
      EXPECT_TRUE(source.empty());
      EXPECT_EQ(Operations(other) == fromMoved, otherCount == count);
    }
  }
  const RenderOperation fill = RenderOperation::fillRect(r, redFill);
  expectHolds(Operations{fill, fill, fill}, {fill, fill, fill});
  // A list's operations outlive every other handle to them.
  Operations kept;
  {
    std::vector<RenderOperation> operations = operationsOf(3);
    kept = Operations(operations);
  }
  EXPECT_EQ(kept[2].as<RenderOperation::FillRect>().rect, Rect(2, 0, 1, 1));
}

TEST(RenderOperation, CopiesShareTheirSubtrees) {
  std::vector<RenderOperation> leaves(1000, RenderOperation::fillRect(r, redFill));
  RenderOperation tree = RenderOperation::layer(std::move(leaves));
  RenderOperation copy = tree;
  ASSERT_EQ(copy.operations().size(), 1000u);
  EXPECT_EQ(&copy.operations(), &tree.operations());
  EXPECT_EQ(copy, tree);
  EXPECT_TRUE(copy.is<RenderOperation::Layer>());
  EXPECT_EQ(copy.caseName(), "layer");
  EXPECT_TRUE(RenderOperation::fillRect(r, redFill).operations().empty());
}

}  // namespace
}  // namespace vellox
