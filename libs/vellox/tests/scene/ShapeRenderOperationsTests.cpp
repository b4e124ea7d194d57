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

const FillStyle fill(Color::gray, FillRule::nonZero);
const StrokeStyle stroke(Color::blue_, 1.5f, LineCap::round, LineJoin::bevel(), LineDashPattern({2, 1}, 0));

const Rect r(2, 3, 20, 10);
const RoundedRect roundedRect(r, 2);
const Ellipse ellipse(r);
const Pill pill(r, Orientation::horizontal, 5);
const ConvexPolygon polygon = ConvexPolygon::rhombusIn(r);
const RoundedConvexPolygon roundedPolygon(ConvexPolygon::rhombusIn(r), 2);

struct Expectation {
  Shape shape;
  RenderOperation fillOperation;
  RenderOperation strokeOperation;
  std::string typeString;
  Rect boundingRect;
};

std::vector<Expectation> expectations() {
  return {
      {Shape::rect(r), RenderOperation::fillRect(r, fill), RenderOperation::strokeRect(r, stroke), "Rect", r},
      {Shape::roundedRect(roundedRect), RenderOperation::fillRoundedRect(roundedRect, fill),
       RenderOperation::strokeRoundedRect(roundedRect, stroke), "RoundedRect", r},
      {Shape::ellipse(ellipse), RenderOperation::fillEllipse(ellipse, fill),
       RenderOperation::strokeEllipse(ellipse, stroke), "Ellipse", r},
      {Shape::pill(pill), RenderOperation::fillPath(pill.path(), fill), RenderOperation::strokePath(pill.path(), stroke),
       "Pill", r},
      {Shape::convexPolygon(polygon), RenderOperation::fillPath(polygon.path(), fill),
       RenderOperation::strokePath(polygon.path(), stroke), "ConvexPolygon", r},
      {Shape::roundedConvexPolygon(roundedPolygon), RenderOperation::fillPath(roundedPolygon.path(), fill),
       RenderOperation::strokePath(roundedPolygon.path(), stroke), "RoundedConvexPolygon",
       roundedPolygon.boundingRect()},
  };
}

template <class S>
void expectLowering(const S& shape, const Expectation& expected) {
  EXPECT_EQ(generateFillRenderOperation(shape, fill), expected.fillOperation);
  EXPECT_EQ(generateStrokeRenderOperation(shape, stroke), expected.strokeOperation);
  EXPECT_EQ(asShape(shape), expected.shape);
  EXPECT_EQ(typeString(shape), expected.typeString);
  EXPECT_EQ(boundingRect(shape), expected.boundingRect);
}

TEST(ShapeRenderOperations, EveryKindLowersToOneFillAndOneStroke) {
  auto cases = expectations();
  expectLowering(r, cases[0]);
  expectLowering(roundedRect, cases[1]);
  expectLowering(ellipse, cases[2]);
  expectLowering(pill, cases[3]);
  expectLowering(polygon, cases[4]);
  expectLowering(roundedPolygon, cases[5]);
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
  EXPECT_EQ(generateFillRenderOperation(negative, fill).as<RenderOperation::FillRect>().rect, negative);
  EXPECT_EQ(generateStrokeRenderOperation(Ellipse(negative), stroke).as<RenderOperation::StrokeEllipse>().ellipse,
            Ellipse(negative));
}

TEST(ShapeRenderOperations, ExclusionAreaStoresAnyShapeAsShape) {
  TextContainerExclusionArea fromPill(pill, TextContainerExclusionMode::excludeShape);
  EXPECT_EQ(fromPill.shape(), Shape::pill(pill));
  TextContainerExclusionArea fromShape(Shape::pill(pill), TextContainerExclusionMode::excludeShape);
  EXPECT_EQ(fromPill, fromShape);
  EXPECT_EQ(TextContainerExclusionArea(roundedRect, TextContainerExclusionMode::includeShape).shape(),
            Shape::roundedRect(roundedRect));
}

}  // namespace
}  // namespace vellox
