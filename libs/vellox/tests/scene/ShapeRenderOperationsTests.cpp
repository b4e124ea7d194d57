#include "vellox/scene/ShapeRenderOperations.h"

#include <gtest/gtest.h>

#include "vellox/scene/TextContainer.h"

namespace vellox {
namespace {

static_assert(ShapeProtocol<Rect>);
static_assert(ShapeProtocol<RoundedRect>);
static_assert(ShapeProtocol<Ellipse>);
static_assert(ShapeProtocol<Pill>);
static_assert(ShapeProtocol<ConvexPolygon>);
static_assert(ShapeProtocol<RoundedConvexPolygon>);
static_assert(ShapeProtocol<Shape>);

const FillStyle grayFill(Color::gray, FillRule::nonZero);
const StrokeStyle dashedStroke(Color::blue_, 1.5f, LineCap::round, LineJoin::bevel(), LineDashPattern({2, 1}, 0));

const Rect sampleRect(2, 3, 20, 10);
const RoundedRect sampleRoundedRect(sampleRect, 2);
const Ellipse sampleEllipse(sampleRect);
const Pill samplePill(sampleRect, Orientation::horizontal, 5);
const ConvexPolygon rhombus = ConvexPolygon::rhombusIn(sampleRect);
const RoundedConvexPolygon roundedRhombus(ConvexPolygon::rhombusIn(sampleRect), 2);

struct Expectation {
  Shape shape;
  RenderOperation fillOperation;
  RenderOperation strokeOperation;
  std::string typeString;
  Rect boundingRect;
};

std::vector<Expectation> expectations() {
  return {
      {Shape::rect(sampleRect), RenderOperation::fillRect(sampleRect, grayFill),
       RenderOperation::strokeRect(sampleRect, dashedStroke), "Rect", sampleRect},
      {Shape::roundedRect(sampleRoundedRect), RenderOperation::fillRoundedRect(sampleRoundedRect, grayFill),
       RenderOperation::strokeRoundedRect(sampleRoundedRect, dashedStroke), "RoundedRect", sampleRect},
      {Shape::ellipse(sampleEllipse), RenderOperation::fillEllipse(sampleEllipse, grayFill),
       RenderOperation::strokeEllipse(sampleEllipse, dashedStroke), "Ellipse", sampleRect},
      {Shape::pill(samplePill), RenderOperation::fillPath(samplePill.path(), grayFill),
       RenderOperation::strokePath(samplePill.path(), dashedStroke), "Pill", sampleRect},
      {Shape::convexPolygon(rhombus), RenderOperation::fillPath(rhombus.path(), grayFill),
       RenderOperation::strokePath(rhombus.path(), dashedStroke), "ConvexPolygon", sampleRect},
      {Shape::roundedConvexPolygon(roundedRhombus), RenderOperation::fillPath(roundedRhombus.path(), grayFill),
       RenderOperation::strokePath(roundedRhombus.path(), dashedStroke), "RoundedConvexPolygon",
       roundedRhombus.boundingRect()},
  };
}

template <class S>
void expectLowering(const S& shape, const Expectation& expected) {
  EXPECT_EQ(generateFillRenderOperation(shape, grayFill), expected.fillOperation);
  EXPECT_EQ(generateStrokeRenderOperation(shape, dashedStroke), expected.strokeOperation);
  EXPECT_EQ(asShape(shape), expected.shape);
  EXPECT_EQ(typeString(shape), expected.typeString);
  EXPECT_EQ(boundingRect(shape), expected.boundingRect);
}

TEST(ShapeRenderOperations, EveryKindLowersToOneFillAndOneStroke) {
  auto cases = expectations();
  expectLowering(sampleRect, cases[0]);
  expectLowering(sampleRoundedRect, cases[1]);
  expectLowering(sampleEllipse, cases[2]);
  expectLowering(samplePill, cases[3]);
  expectLowering(rhombus, cases[4]);
  expectLowering(roundedRhombus, cases[5]);
}

TEST(ShapeRenderOperations, ShapeForwardsToItsPayload) {
  for (const auto& expected : expectations()) {
    SCOPED_TRACE(expected.typeString);
    // Never "Shape": a Shape names, fills and strokes as its payload.
    expectLowering(expected.shape, expected);
  }
}

TEST(ShapeRenderOperations, NegativeSizesAreCarriedUnchanged) {
  Rect negative(10, 10, -4, 6);
  EXPECT_EQ(generateFillRenderOperation(negative, grayFill).as<RenderOperation::FillRect>().rect, negative);
  EXPECT_EQ(generateStrokeRenderOperation(Ellipse(negative), dashedStroke).as<RenderOperation::StrokeEllipse>().ellipse,
            Ellipse(negative));
}

TEST(ShapeRenderOperations, ExclusionAreaStoresAnyShapeAsShape) {
  TextContainerExclusionArea fromPill(samplePill, TextContainerExclusionMode::excludeShape);
  EXPECT_EQ(fromPill.shape(), Shape::pill(samplePill));
  TextContainerExclusionArea fromShape(Shape::pill(samplePill), TextContainerExclusionMode::excludeShape);
  EXPECT_EQ(fromPill, fromShape);
  EXPECT_EQ(TextContainerExclusionArea(sampleRoundedRect, TextContainerExclusionMode::includeShape).shape(),
            Shape::roundedRect(sampleRoundedRect));
}

}  // namespace
}  // namespace vellox
