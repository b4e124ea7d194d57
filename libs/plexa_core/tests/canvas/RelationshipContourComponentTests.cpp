#include "plexa_core/canvas/RelationshipContourComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipHeadComponent.h"
#include "plexa_core/canvas/RelationshipRouteComponent.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_contour_component_tests {

using namespace relationship_geometry_test;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipLineStyle;
using plexa_model::RelationshipTypeAttributes;

// A straight horizontal route from (90, 36) to (162, 36) on the canvas at zoom 1; with heads
// `none` the line runs between the head points (96, 36) and (156, 36).
Route straightRoute() { return relationshipRouteThrough({{5, 2}, {9, 2}}); }
const RelationshipEndInteractiveAttachmentDescriptor sourceDescriptor =
    attachedAtEdge(GridRect(0, 0, 5, 4), GridRectEdge::right);
const RelationshipEndInteractiveAttachmentDescriptor targetDescriptor =
    attachedAtEdge(GridRect(9, 0, 5, 4), GridRectEdge::left);

RelationshipTypeAttributes attributes(RelationshipLineStyle lineStyle, RelationshipHeadKind source,
                                      RelationshipHeadKind target) {
  RelationshipTypeAttributes result;
  result.lineStyle = lineStyle;
  result.sourceHeadKind = source;
  result.targetHeadKind = target;
  return result;
}

vellox::AbsoluteLayout<RelationshipContourComponentLayout> contourLayout(const RelationshipTypeAttributes& type,
                                                                         float zoom = 1) {
  return RelationshipContourComponentLayout::computeFor(straightRoute(), type, sourceDescriptor, targetDescriptor,
                                                        scaleContextAtZoom(zoom));
}

TEST(RelationshipContour, WithoutHeadsItIsTheRouteFrameAlone) {
  const auto layout = contourLayout(attributes(RelationshipLineStyle::solid, RelationshipHeadKind::none,
                                               RelationshipHeadKind::none));
  // The path's bounds (96, 36, 60, 0) grown by half the line width 2.
  EXPECT_EQ(layout.frame(), vellox::Rect(95, 35, 62, 2));
  const RelationshipContourComponentLayout& contour = layout.relativeLayout();
  EXPECT_EQ(contour.routeLayout().position(), vellox::Point::zero);
  EXPECT_EQ(contour.routeLayout().relativeLayout().path(),
            vellox::Path::polylineForPoints(std::vector<vellox::Point>{{1, 1}, {61, 1}}, false));
  EXPECT_EQ(contour.routeLayout().relativeLayout().strokeWidth(), 2);
  EXPECT_FALSE(contour.sourceHeadLayout().has_value());
  EXPECT_FALSE(contour.targetHeadLayout().has_value());

  const RelationshipContourComponent component(contour, attributes(RelationshipLineStyle::solid,
                                                                   RelationshipHeadKind::none,
                                                                   RelationshipHeadKind::none),
                                               distinctRelationshipThemeValues());
  const auto& composite = component.component().builtinComponent().as<vellox::CompositeComponent>();
  EXPECT_EQ(composite.size(), vellox::Size(62, 2));
  ASSERT_EQ(composite.childComponents().size(), 1u);
  EXPECT_EQ(composite.childComponents()[0].component().customComponent().typeName(), "RelationshipRouteComponent");
}

// Heads wider than the line grow the contour; the route is placed inside it by the difference.
TEST(RelationshipContour, HeadsBeyondTheRouteFrameGrowTheContour) {
  struct Case {
    std::string name;
    RelationshipHeadKind source;
    RelationshipHeadKind target;
    vellox::Rect contourFrame;
    vellox::Point routePosition;
  };
  const std::vector<Case> cases = {
      // A bar 12 high across the target head point (156, 36), grown by 1.
      {"bar", RelationshipHeadKind::none, RelationshipHeadKind::bar, {95, 29, 62, 14}, {0, 6}},
      // A diamond in the 9 × 9 square behind the source head point (96, 36), grown by 1; the line
      // starts at its tip plus the allowance 1, at x = 97.
      {"diamond", RelationshipHeadKind::diamond, RelationshipHeadKind::none, {95, 30.5f, 62, 11}, {1, 4.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = contourLayout(attributes(RelationshipLineStyle::solid, c.source, c.target));
    EXPECT_EQ(layout.frame(), c.contourFrame);
    const RelationshipContourComponentLayout& contour = layout.relativeLayout();
    EXPECT_EQ(contour.routeLayout().position(), c.routePosition);
    // Every child keeps its place on the canvas.
    const auto head = c.source != RelationshipHeadKind::none ? contour.sourceHeadLayout() : contour.targetHeadLayout();
    ASSERT_TRUE(head.has_value());
    const auto expectedHead = RelationshipHeadComponentLayout::computeFor(
        c.source != RelationshipHeadKind::none ? plexa_model::RelationshipEnd::source : plexa_model::RelationshipEnd::target,
        straightRoute(), attributes(RelationshipLineStyle::solid, c.source, c.target),
        c.source != RelationshipHeadKind::none ? sourceDescriptor : targetDescriptor, scaleContextAtZoom(1));
    EXPECT_EQ(head->translated(layout.position().vector()), *expectedHead);
  }
}

TEST(RelationshipContour, TheRouteIsStrokedInTheLineColourWithItsDashPattern) {
  const plexa_model::RelationshipThemeValues theme = distinctRelationshipThemeValues();
  const vellox::Color lineColor = theme_color::velloxColor(theme.regularColor);
  for (RelationshipLineStyle style :
       {RelationshipLineStyle::solid, RelationshipLineStyle::dashed, RelationshipLineStyle::dotted}) {
    SCOPED_TRACE(plexa_model::toString(style));
    const RelationshipTypeAttributes type = attributes(style, RelationshipHeadKind::arrowOpen, RelationshipHeadKind::bar);
    const auto layout = contourLayout(type);
    const std::optional<vellox::LineDashPattern> pattern =
        RelationshipCanvasGeometryComputation(scaleContextAtZoom(1))
            .computeCanvasPathDashPattern(style, type.sourceHeadKind, straightRoute(), sourceDescriptor, targetDescriptor);
    EXPECT_EQ(pattern.has_value(), style != RelationshipLineStyle::solid);
    EXPECT_EQ(layout.relativeLayout().routeLayout().relativeLayout().dashPattern(), pattern);

    const RelationshipRouteComponent route(layout.relativeLayout().routeLayout().relativeLayout(), theme);
    const auto& path =
        route.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::PathComponent>();
    EXPECT_FALSE(path.fillStyle().has_value());
    EXPECT_EQ(path.strokeStyle(),
              vellox::StrokeStyle(lineColor, 2, vellox::LineCap::round, vellox::LineJoin::round(), pattern));
  }
}

TEST(RelationshipContour, HeadsAreDrawnOverTheRouteSourceFirst) {
  const RelationshipTypeAttributes type =
      attributes(RelationshipLineStyle::dotted, RelationshipHeadKind::circleFilled, RelationshipHeadKind::arrowClosed);
  const auto layout = contourLayout(type, 2);
  const RelationshipContourComponent component(layout.relativeLayout(), type, distinctRelationshipThemeValues());
  const auto& composite = component.component().builtinComponent().as<vellox::CompositeComponent>();
  EXPECT_EQ(composite.size(), layout.relativeLayout().size());
  const std::vector<vellox::AbsoluteComponent>& children = composite.childComponents();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].frame(), layout.relativeLayout().routeLayout().frame());
  EXPECT_EQ(children[1].frame(), layout.relativeLayout().sourceHeadLayout()->frame());
  EXPECT_EQ(children[2].frame(), layout.relativeLayout().targetHeadLayout()->frame());
  const auto headKind = [&](std::size_t index) {
    return dynamic_cast<const RelationshipHeadComponent&>(children[index].component().customComponent()).headKind();
  };
  EXPECT_EQ(headKind(1), RelationshipHeadKind::circleFilled);
  EXPECT_EQ(headKind(2), RelationshipHeadKind::arrowClosed);
}

}  // namespace relationship_contour_component_tests
}  // namespace plexa_core
