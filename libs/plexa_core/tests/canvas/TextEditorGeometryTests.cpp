#include "plexa_core/canvas/TextEditorGeometry.h"

#include <gtest/gtest.h>

#include "vellox/geometry/Ellipse.h"

namespace plexa_core {
namespace {

using vellox::Point;
using vellox::Rect;
using vellox::Size;
using vellox::TextContainer;

TextContainer textEditorGeometryContainer(Size size, Size inset = Size(2, 1), std::optional<vellox::Shape> hitTestShape = std::nullopt) {
  return TextContainer(size, inset, std::move(hitTestShape), std::nullopt,
                       vellox::TextContainerTruncationMode::atWordBoundary);
}

TEST(TextEditorGeometryTests, MakeIntegralGrowsFrameAndContainerTogether) {
  TextEditorGeometry geometry(Rect(10.25f, 5.5f, 100.5f, 20), textEditorGeometryContainer(Size(50.25f, 10)), 2);
  TextEditorGeometry integral = geometry.makeIntegral();
  EXPECT_EQ(integral.scaledFrame, Rect(10, 5, 101, 21));
  EXPECT_EQ(integral.scaleFactor, 2);
  // d = (0.125, 0.25): the container grows by 2d and its inset by d, so the text area is unchanged.
  EXPECT_EQ(integral.baseContainer.size(), Size(50.5f, 10.5f));
  EXPECT_EQ(integral.baseContainer.inset(), Size(2.125f, 1.25f));
  EXPECT_EQ(integral.baseContainer.size() - integral.baseContainer.inset() * 2,
            geometry.baseContainer.size() - geometry.baseContainer.inset() * 2);
  // The frame is still the container at the scale factor.
  EXPECT_EQ(integral.baseContainer.size() * integral.scaleFactor, integral.scaledFrame.size);
}

TEST(TextEditorGeometryTests, MakeIntegralMovesTheHitTestShapeWithTheGrownBox) {
  TextEditorGeometry geometry(Rect(0.5f, 0, 21, 10), textEditorGeometryContainer(Size(21, 10), Size(0, 0), vellox::Shape::rect(Rect(0, 0, 21, 10))), 1);
  TextEditorGeometry integral = geometry.makeIntegral();
  EXPECT_EQ(integral.scaledFrame, Rect(0, 0, 22, 10));
  EXPECT_EQ(integral.baseContainer.hitTestShape(), vellox::Shape::rect(Rect(0.5f, 0, 21, 10)));
}

TEST(TextEditorGeometryTests, AnIntegralFrameStaysAsItIs) {
  TextEditorGeometry geometry(Rect(10, 5, 100, 20), textEditorGeometryContainer(Size(50, 10)), 2);
  EXPECT_EQ(geometry.makeIntegral(), geometry);
}

TEST(TextEditorGeometryTests, ContainsTestsInBaseSpace) {
  // The hit-test shape is an ellipse in base space: its box corners are outside it.
  TextEditorGeometry geometry(Rect(100, 200, 40, 20),
                              textEditorGeometryContainer(Size(20, 10), Size(0, 0), vellox::Shape::ellipse(vellox::Ellipse(Rect(0, 0, 20, 10)))), 2);
  EXPECT_TRUE(geometry.contains(Point(120, 210)));   // (10, 5), the centre
  EXPECT_FALSE(geometry.contains(Point(101, 201)));  // (0.5, 0.5), a corner of the box
  EXPECT_FALSE(geometry.contains(Point(141, 210)));  // past the right edge
}

TEST(TextEditorGeometryTests, TranslatingMovesOnlyTheFrame) {
  TextEditorGeometry geometry(Rect(1, 2, 30, 40), textEditorGeometryContainer(Size(15, 20)), 2);
  TextEditorGeometry moved = geometry.translated(vellox::Vector(5, -2));
  EXPECT_EQ(moved.scaledFrame, Rect(6, 0, 30, 40));
  EXPECT_EQ(moved.baseContainer, geometry.baseContainer);
  EXPECT_EQ(moved.scaleFactor, geometry.scaleFactor);
}

}  // namespace
}  // namespace plexa_core
