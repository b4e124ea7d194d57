#include "plexa_core/canvas/RelationshipHeadComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipHeadFigure.h"
#include "plexa_core/canvas/RelationshipHeadFillMode.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/ShapeRenderOperations.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_head_component_tests {

using namespace relationship_geometry_test;
using plexa_model::RelationshipEnd;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipTypeAttributes;
using P = RelationshipHeadPathFigure;
using S = RelationshipHeadShapeFigure;

// A straight route running right into an element; the target's head point lies at (156, 36).
Route straightRoute() { return relationshipRouteThrough({{5, 2}, {9, 2}}); }
const RelationshipEndInteractiveAttachmentDescriptor targetDescriptor =
    attachedAtEdge(GridRect(9, 0, 5, 4), GridRectEdge::left);

RelationshipTypeAttributes withTargetHead(RelationshipHeadKind kind) {
  RelationshipTypeAttributes attributes;
  attributes.targetHeadKind = kind;
  return attributes;
}

std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>> targetHeadLayout(RelationshipHeadKind kind,
                                                                                       float zoom = 1) {
  return RelationshipHeadComponentLayout::computeFor(RelationshipEnd::target, straightRoute(), withTargetHead(kind),
                                                     targetDescriptor, scaleContextAtZoom(zoom));
}

// The primitive the head draws with, through its path or shape component.
const vellox::PrimitiveComponent& headPrimitive(const RelationshipHeadComponent& head) {
  return head.component().customComponent().component().builtinComponent().as<vellox::PrimitiveComponent>();
}

struct HeadKindCase {
  RelationshipHeadKind kind;
  std::optional<RelationshipHeadFigure> figure;
  float allowance;  // at zoom 1
  RelationshipHeadFillMode fillMode;
};

TEST(RelationshipHead, EveryKindHasItsFigureAllowanceAndFill) {
  using K = RelationshipHeadKind;
  using F = RelationshipHeadFillMode;
  const auto path = RelationshipHeadFigure::path;
  const auto shape = RelationshipHeadFigure::shape;
  const std::vector<HeadKindCase> cases = {
      {K::none, std::nullopt, 0, F::none},
      {K::arrowOpen, path(P::arrow), 1, F::none},
      {K::arrowClosed, path(P::closedArrow), 1, F::closed},
      {K::arrowFilled, path(P::closedArrow), 1, F::closedFilled},
      {K::diamond, shape(S::diamond), 1, F::closed},
      {K::diamondFilled, shape(S::diamond), 1, F::closedFilled},
      {K::circle, shape(S::circle), 0, F::closed},
      {K::circleFilled, shape(S::circle), 0, F::closedFilled},
      {K::rect, shape(S::rect), 0, F::closed},
      {K::rectFilled, shape(S::rect), 0, F::closedFilled},
      {K::doubleArrow, path(P::doubleArrow), 1, F::none},
      {K::halfArrow, path(P::halfArrow), 0.5f, F::none},
      {K::bar, path(P::bar), 0, F::none},
      {K::halfCircle, path(P::halfCircle), 5, F::none},
      {K::flippedArrow, path(P::flippedArrow), 6, F::none},
  };
  ASSERT_EQ(cases.size(), 15u);
  const plexa_model::RelationshipThemeValues theme = distinctRelationshipThemeValues();
  const vellox::Color lineColor = theme_color::velloxColor(theme.regularColor);
  const vellox::Color headFillColor = theme_color::velloxColor(theme.headFillColor);
  const vellox::StrokeStyle stroke(lineColor, 2, vellox::LineCap::round, vellox::LineJoin::round(), std::nullopt);
  const RelationshipCanvasGeometryComputation computation(scaleContextAtZoom(1));

  for (const HeadKindCase& c : cases) {
    SCOPED_TRACE(plexa_model::toString(c.kind));
    EXPECT_EQ(RelationshipHeadFigure::forHeadKind(c.kind), c.figure);
    EXPECT_EQ(computation.computeRouteEndAllowance(c.kind), c.allowance);
    EXPECT_EQ(relationshipHeadFillMode(c.kind), c.fillMode);

    const auto layout = targetHeadLayout(c.kind);
    ASSERT_EQ(layout.has_value(), c.figure.has_value());
    if (!layout) continue;
    const RelationshipHeadComponent head(layout->relativeLayout(), c.kind, theme);
    const vellox::PrimitiveComponent& primitive = headPrimitive(head);
    std::optional<vellox::Color> fillColor;
    if (c.fillMode == F::closed) fillColor = headFillColor;
    if (c.fillMode == F::closedFilled) fillColor = lineColor;

    if (c.figure->isPath()) {
      ASSERT_TRUE(primitive.is<vellox::PathComponent>());
      const auto& component = primitive.as<vellox::PathComponent>();
      EXPECT_EQ(component.fillStyle(), fillColor ? std::optional(vellox::FillStyle(*fillColor, vellox::FillRule::nonZero))
                                                 : std::nullopt);
      EXPECT_EQ(component.strokeStyle(), stroke);
    } else {
      ASSERT_TRUE(primitive.is<vellox::ShapeComponent>());
      const auto& component = primitive.as<vellox::ShapeComponent>();
      EXPECT_EQ(component.fillSpan(), vellox::ShapeFillSpan::toMiddleStrokePath);
      EXPECT_EQ(component.fillStyle(), fillColor ? std::optional(vellox::FillStyle(*fillColor, vellox::FillRule::evenOdd))
                                                 : std::nullopt);
      EXPECT_EQ(component.strokeStyle(), stroke);
    }
  }
}

TEST(RelationshipHead, APathHeadIsPlacedAtItsBoundsGrownByHalfTheLineWidth) {
  // The open arrow's points (150, 42), (156, 36), (150, 30): bounds (150, 30, 6, 12).
  const auto layout = targetHeadLayout(RelationshipHeadKind::arrowOpen);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->frame(), vellox::Rect(149, 29, 8, 14));
  const auto& pathLayout = layout->relativeLayout().as<RelationshipHeadPathComponentLayout>();
  EXPECT_EQ(pathLayout.strokeWidth(), 2);
  EXPECT_EQ(pathLayout.path(), vellox::Path::polylineForPoints(
                                   std::vector<vellox::Point>{{1, 13}, {7, 7}, {1, 1}}, false));

  const auto atTwo = targetHeadLayout(RelationshipHeadKind::arrowOpen, 2);
  EXPECT_EQ(atTwo->frame(), vellox::Rect(298, 58, 16, 28));
  EXPECT_EQ(atTwo->relativeLayout().as<RelationshipHeadPathComponentLayout>().strokeWidth(), 4);
}

// The shape is grown by half the line width and stroked inside its outline: the stroke's
// centre line and the fill's edge fall on the base circle, and nothing reaches past the frame.
TEST(RelationshipHead, ACircleHeadLiesWhollyInsideItsFrame) {
  const auto layout = targetHeadLayout(RelationshipHeadKind::circle);
  ASSERT_TRUE(layout.has_value());
  // The base circle of diameter 8 touching the head point (156, 36) from behind.
  const vellox::Rect baseCircleFrame(148, 32, 8, 8);
  EXPECT_EQ(layout->frame(), baseCircleFrame.insetting(-1));
  const auto& shapeLayout = layout->relativeLayout().as<RelationshipHeadShapeComponentLayout>();
  EXPECT_EQ(shapeLayout.shape(), vellox::Shape::ellipse(vellox::Ellipse(vellox::Rect(0, 0, 10, 10))));
  EXPECT_EQ(shapeLayout.size(), vellox::Size(10, 10));

  const plexa_model::RelationshipThemeValues theme = distinctRelationshipThemeValues();
  const RelationshipHeadComponent head(layout->relativeLayout(), RelationshipHeadKind::circle, theme);
  const vellox::Ellipse centreLine(baseCircleFrame.translated(layout->position().vector().negated()));
  EXPECT_EQ(centreLine, vellox::Ellipse(vellox::Rect(1, 1, 8, 8)));
  const vellox::FillStyle fill(theme_color::velloxColor(theme.headFillColor), vellox::FillRule::evenOdd);
  const vellox::StrokeStyle stroke(theme_color::velloxColor(theme.regularColor), 2, vellox::LineCap::round,
                                   vellox::LineJoin::round(), std::nullopt);
  EXPECT_EQ(headPrimitive(head).generateRenderOperations(),
            (std::vector<vellox::RenderOperation>{vellox::RenderOperation::layer(
                {vellox::generateFillRenderOperation(centreLine, fill),
                 vellox::generateStrokeRenderOperation(centreLine, stroke)})}));
  // The stroke, 2 wide around that line, spans exactly the frame.
  EXPECT_EQ(centreLine.boundingRect().insetting(-1), vellox::Rect(vellox::Point::zero, shapeLayout.size()));
}

TEST(RelationshipHead, NoneDrawsNoHead) {
  EXPECT_FALSE(targetHeadLayout(RelationshipHeadKind::none).has_value());
  RelationshipTypeAttributes attributes = withTargetHead(RelationshipHeadKind::arrowOpen);
  EXPECT_FALSE(RelationshipHeadComponentLayout::computeFor(RelationshipEnd::source, straightRoute(), attributes,
                                                           targetDescriptor, scaleContextAtZoom(1))
                   .has_value())
      << "the source end of these attributes has none";
}

}  // namespace relationship_head_component_tests
}  // namespace plexa_core
