#include "plexa_core/canvas/RelationshipInteractionPreviewComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipInteractionPreviewComponentLayout.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_interaction_preview_tests {

using namespace relationship_geometry_test;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using Descriptor = RelationshipInteractionPreviewDescriptor;
using InnerLayout = RelationshipInteractionPreviewInnerComponentLayout;

void expectPointNear(const vellox::Point& actual, const vellox::Point& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
}

void expectRectNear(const vellox::Rect& actual, const vellox::Rect& expected) {
  expectPointNear(actual.origin, expected.origin);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4) << "width";
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4) << "height";
}

vellox::Point canvasAnchorPoint(const RelationshipEndInteractiveAnchorAttachmentDescriptor& descriptor,
                                const CanvasScaleContext& context) {
  return ElementCanvasGeometryComputation(context).computeCanvasPoint(descriptor.interactiveAnchor,
                                                                      descriptor.elementGeometry, descriptor.elementShape);
}

// The right edge anchor of a 5 × 6 element at the origin.
const RelationshipEndInteractiveAnchorAttachmentDescriptor rightAnchor =
    anchorDescriptor(GridRect(0, 0, 5, 6), ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right)));

// The whole preview of a hovered right anchor, at h = 1 (zoom 1, grid 18), relative to the
// anchor's canvas point P: each copy is its line from P 9 to the right plus a dot on P.
TEST(RelationshipInteractionPreview, HoveredEdgeAnchorShowsAStubAndADotOnTheAnchor) {
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const vellox::Point p = canvasAnchorPoint(rightAnchor, context);
  const auto at = [&p](float dx, float dy, float width, float height) {
    return vellox::Rect(p.x + dx, p.y + dy, width, height);
  };
  const auto inner = InnerLayout::computeFor(Descriptor::sourceSelection(rightAnchor), context);
  expectRectNear(inner.frame(), at(-5.5f, -5.5f, 17, 11));

  const auto& background = inner.relativeLayout().backgroundLayout();
  const auto& foreground = inner.relativeLayout().foregroundLayout();
  const vellox::Vector toCanvas = inner.position().vector();
  expectRectNear(background.frame().translated(toCanvas), at(-5.5f, -5.5f, 17, 11));
  expectRectNear(background.relativeLayout().pathLayout().frame().translated(background.position().vector() + toCanvas),
                 at(-2.5f, -2.5f, 14, 5));
  EXPECT_EQ(background.relativeLayout().pathLayout().relativeLayout().strokeWidth(), 5);
  expectRectNear(background.relativeLayout().sourceEndCircleLayout().frame().translated(background.position().vector() + toCanvas),
                 at(-5.5f, -5.5f, 11, 11));
  EXPECT_FALSE(background.relativeLayout().targetEndCircleLayout().has_value());

  EXPECT_EQ(foreground.position(), vellox::Point(1.5f, 1.5f));
  expectRectNear(foreground.frame().translated(toCanvas), at(-4, -4, 14, 8));
  expectRectNear(foreground.relativeLayout().pathLayout().frame().translated(foreground.position().vector() + toCanvas),
                 at(-1, -1, 11, 2));
  EXPECT_EQ(foreground.relativeLayout().pathLayout().relativeLayout().strokeWidth(), 2);
  expectRectNear(foreground.relativeLayout().sourceEndCircleLayout().frame().translated(foreground.position().vector() + toCanvas),
                 at(-4, -4, 8, 8));
  EXPECT_FALSE(foreground.relativeLayout().targetEndCircleLayout().has_value());

  // The stub in the line's own coordinates: from P, half a grid unit outwards.
  EXPECT_EQ(background.relativeLayout().pathLayout().relativeLayout().path(),
            vellox::Path(vellox::LineSegment({2.5f, 2.5f}, {11.5f, 2.5f})));
}

// Widths and dots follow h; the stub follows the zoom and the grid spacing only.
TEST(RelationshipInteractionPreview, SizesFollowTheHandleScaleAndTheStubHalfAGridUnit) {
  const CanvasScaleContext context = scaleContextAtZoom(2.7f);  // h = 2.55
  const float h = context.dimensions.handleScaleFactor();
  ASSERT_EQ(h, 2.55f);
  const auto inner = InnerLayout::computeFor(Descriptor::sourceSelection(rightAnchor), context);
  const auto& background = inner.relativeLayout().backgroundLayout().relativeLayout();
  const auto& foreground = inner.relativeLayout().foregroundLayout().relativeLayout();
  // Evaluated as (h + h) + (1.5h + 1.5h) and 8h + (1.5h + 1.5h).
  EXPECT_EQ(background.pathLayout().relativeLayout().strokeWidth(), (h + h) + (1.5f * h + 1.5f * h));
  EXPECT_FLOAT_EQ(background.pathLayout().relativeLayout().strokeWidth(), 12.75f);
  EXPECT_EQ(background.sourceEndCircleLayout().size().width, 8 * h + (1.5f * h + 1.5f * h));
  EXPECT_FLOAT_EQ(background.sourceEndCircleLayout().size().width, 28.05f);
  EXPECT_FLOAT_EQ(foreground.pathLayout().relativeLayout().strokeWidth(), 5.1f);
  EXPECT_FLOAT_EQ(foreground.sourceEndCircleLayout().size().width, 20.4f);

  for (const auto* copy : {static_cast<const RelationshipInteractionPreviewCopyComponentLayout*>(&background),
                           static_cast<const RelationshipInteractionPreviewCopyComponentLayout*>(&foreground)}) {
    const std::vector<vellox::Point> stub = pathPoints(copy->pathLayout().relativeLayout().path());
    ASSERT_EQ(stub.size(), 2u);
    EXPECT_NEAR(stub[1].x - stub[0].x, 24.3f, 1e-4);
    EXPECT_EQ(stub[1].y, stub[0].y);
  }
}

// The stub leaves the anchor outwards; a centre sends it up from the frame's exact centre,
// not from the rounded grid centre.
TEST(RelationshipInteractionPreview, StubDirectionFollowsTheHoveredAnchor) {
  const GridRect oddFrame(1, 1, 3, 5);
  struct Case {
    std::string name;
    ElementInteractiveAnchor anchor;
    vellox::Vector stub;
  };
  const std::vector<Case> cases{
      {"centre", ElementInteractiveAnchor::center(), {0, -9}},
      {"top", ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::top)), {0, -9}},
      {"right", ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right)), {9, 0}},
      {"bottom", ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::bottom)), {0, 9}},
      {"left", ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::left)), {-9, 0}}};
  const CanvasScaleContext context = scaleContextAtZoom(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto descriptor = anchorDescriptor(oddFrame, c.anchor);
    const auto inner = InnerLayout::computeFor(Descriptor::sourceSelection(descriptor), context);
    const auto& background = inner.relativeLayout().backgroundLayout();
    const auto& line = background.relativeLayout().pathLayout();
    const vellox::Vector toCanvas = inner.position().vector() + background.position().vector() + line.position().vector();
    std::vector<vellox::Point> stub = pathPoints(line.relativeLayout().path());
    ASSERT_EQ(stub.size(), 2u);
    const vellox::Point start = stub[0] + toCanvas;
    expectPointNear(start, canvasAnchorPoint(descriptor, context));
    expectPointNear(stub[1] + toCanvas, start + c.stub);
  }
  // The exact centre of the frame (18, 18)–(72, 108) is (45, 63).
  const auto centre = InnerLayout::computeFor(
      Descriptor::sourceSelection(anchorDescriptor(oddFrame, ElementInteractiveAnchor::center())), context);
  const auto& dot = centre.relativeLayout().backgroundLayout().relativeLayout().sourceEndCircleLayout();
  expectPointNear(dot.frame().center() + centre.relativeLayout().backgroundLayout().position().vector() +
                      centre.position().vector(),
                  {45, 63});
}

// Dragging from (4, 2), the right side of the source, to a target: the line follows the route;
// the target has a dot only when it is attached at an anchor.
TEST(RelationshipInteractionPreview, TargetSelectionHasATargetDotOnlyWhenAttached) {
  const GridRect sourceFrame(0, 0, 4, 4);
  const GridRect targetFrame(8, 4, 4, 4);
  const Route route = relationshipRouteThrough({{4, 2}, {6, 2}, {6, 6}, {8, 6}});
  const auto source = anchorDescriptor(sourceFrame, ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right)));
  const auto targetAnchor = anchorDescriptor(targetFrame, ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::left)));
  struct Case {
    std::string name;
    RelationshipEndInteractiveAttachmentDescriptor target;
    bool hasTargetDot;
  };
  const std::vector<Case> cases{{"attached", RelationshipEndInteractiveAttachmentDescriptor::attached(targetAnchor), true},
                                {"detached", RelationshipEndInteractiveAttachmentDescriptor::detached(), false},
                                {"extendedToCenter", RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter(), false}};
  const CanvasScaleContext context = scaleContextAtZoom(1.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto inner = InnerLayout::computeFor(Descriptor::targetSelection(route, source, c.target), context);
    const auto& background = inner.relativeLayout().backgroundLayout();
    const auto& copy = background.relativeLayout();
    const vellox::Vector toCanvas = inner.position().vector() + background.position().vector();
    const float w = copy.pathLayout().relativeLayout().strokeWidth();

    const vellox::Path expectedPath =
        RelationshipCanvasGeometryComputation(context).computeCanvasPathForPreview(route, source, c.target);
    const vellox::Rect expectedLineFrame = expectedPath.boundingRect().insetting(-w / 2);
    expectRectNear(copy.pathLayout().frame().translated(toCanvas), expectedLineFrame);
    const std::vector<vellox::Point> points = pathPoints(copy.pathLayout().relativeLayout().path());
    const std::vector<vellox::Point> expectedPoints = pathPoints(expectedPath);
    ASSERT_EQ(points.size(), expectedPoints.size());
    for (std::size_t index = 0; index < points.size(); ++index)
      expectPointNear(points[index] + copy.pathLayout().position().vector() + toCanvas, expectedPoints[index]);

    // The dots sit on the line's ends.
    expectPointNear(copy.sourceEndCircleLayout().frame().center() + toCanvas, expectedPoints.front());
    ASSERT_EQ(copy.targetEndCircleLayout().has_value(), c.hasTargetDot);
    if (c.hasTargetDot) expectPointNear(copy.targetEndCircleLayout()->frame().center() + toCanvas, expectedPoints.back());
    EXPECT_EQ(inner.relativeLayout().foregroundLayout().relativeLayout().targetEndCircleLayout().has_value(),
              c.hasTargetDot);
  }
}

// A centre anchor keeps its dot on the exact centre while the route starts at the element's
// grid centre, and moves it to the edge anchor on the drawn outline once the route leaves the
// element there.
TEST(RelationshipInteractionPreview, TargetSelectionPutsACentreAnchorsDotWhereTheRouteLeaves) {
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const GridRect frame(0, 0, 3, 3);
  const auto centre = anchorDescriptor(frame, ElementInteractiveAnchor::center(), ElementShape::ellipse);
  const GridPoint gridCentre = centre.elementGeometry.pointForInteractiveAnchor(centre.interactiveAnchor);
  const auto dotOf = [&](const Route& route) {
    const auto inner = InnerLayout::computeFor(
        Descriptor::targetSelection(route, centre, RelationshipEndInteractiveAttachmentDescriptor::detached()), context);
    const auto& background = inner.relativeLayout().backgroundLayout();
    return background.relativeLayout().sourceEndCircleLayout().frame().center() + background.position().vector() +
           inner.position().vector();
  };
  expectPointNear(dotOf(relationshipRouteThrough({gridCentre, {gridCentre.x, 8}})), {27, 27});

  const vellox::Point rightOutline = ElementCanvasGeometryComputation(context).computeCanvasPoint(
      ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right)), centre.elementGeometry, ElementShape::ellipse);
  expectPointNear(dotOf(relationshipRouteThrough({{3, 2}, {7, 2}})), rightOutline);
}

// ---- Components ----

plexa_model::RelationshipThemeValues previewTestThemeValues() {
  plexa_model::RelationshipThemeValues values = plexa_model::DefaultBuiltinTheme::shared()->values().relationshipValues;
  values.outlinePreviewShadowColor = plexa_model::ThemeColor(0, 0, 0, 0.3);
  values.outlinePreviewOuterColor = plexa_model::ThemeColor(0.2, 0.3, 0.4, 0.6);
  values.outlinePreviewHoverInnerColor = plexa_model::ThemeColor(0.9, 0.8, 0.1, 0.45);
  return values;
}

// The fill and stroke colours of one copy's line and dots; all three share one.
std::vector<vellox::Color> previewCopyColours(const vellox::RelativeComponent& copyComponent) {
  const auto& composite = copyComponent.customComponent().component().builtinComponent().as<vellox::CompositeComponent>();
  std::vector<vellox::Color> colours;
  for (const auto& child : composite.childComponents()) {
    const auto& primitive = child.component().builtinComponent().as<vellox::PrimitiveComponent>();
    if (primitive.is<vellox::PathComponent>()) {
      const auto& path = primitive.as<vellox::PathComponent>();
      EXPECT_FALSE(path.fillStyle().has_value());
      EXPECT_EQ(path.strokeStyle()->lineCap(), vellox::LineCap::round);
      EXPECT_EQ(path.strokeStyle()->lineJoin(), vellox::LineJoin::round());
      EXPECT_FALSE(path.strokeStyle()->dashPattern().has_value());
      colours.push_back(path.strokeStyle()->color());
    } else {
      const auto& dot = primitive.as<vellox::ShapeComponent>();
      EXPECT_FALSE(dot.strokeStyle().has_value());
      colours.push_back(dot.fillStyle()->shading().as<vellox::Color>());
    }
  }
  return colours;
}

TEST(RelationshipInteractionPreview, OnlyTheInnerCopysColourFollowsTheAppearanceAndAlphaIsKept) {
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const plexa_model::RelationshipThemeValues theme = previewTestThemeValues();
  const vellox::Color dragColour(0.1, 0.5, 0.9, 1);
  const vellox::Color outer(0.2, 0.3, 0.4, 0.6);
  const vellox::Color hoverInner(0.9, 0.8, 0.1, 0.45);
  const auto layout = InnerLayout::computeFor(Descriptor::sourceSelection(rightAnchor), context)
                          .withShadow(vellox::ShadowLayout(-1.0f, 3.0f));
  struct Case {
    RelationshipInteractionPreviewAppearance appearance;
    vellox::Color inner;
  };
  for (const Case& c : std::vector<Case>{{RelationshipInteractionPreviewAppearance::hover, hoverInner},
                                         {RelationshipInteractionPreviewAppearance::drag, dragColour}}) {
    SCOPED_TRACE(toString(c.appearance));
    const RelationshipInteractionPreviewComponent component(layout.relativeLayout(), c.appearance, theme, dragColour);
    const auto& shadow = component.component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::ShadowComponent>();
    EXPECT_EQ(shadow.shadow(), vellox::Shadow(vellox::ShadowLayout(-1.0f, 3.0f), vellox::Color(0, 0, 0, 0.3)));
    EXPECT_EQ(shadow.size(), layout.size());
    const auto& inner = shadow.component().customComponent().component().builtinComponent().as<vellox::CompositeComponent>();
    ASSERT_EQ(inner.childComponents().size(), 2u);
    // Outer copy first; each copy draws its line, then the source dot; no target dot here.
    EXPECT_EQ(previewCopyColours(inner.childComponents()[0].component()), std::vector<vellox::Color>(2, outer));
    EXPECT_EQ(previewCopyColours(inner.childComponents()[1].component()), std::vector<vellox::Color>(2, c.inner));
  }
}

}  // namespace relationship_interaction_preview_tests
}  // namespace plexa_core
