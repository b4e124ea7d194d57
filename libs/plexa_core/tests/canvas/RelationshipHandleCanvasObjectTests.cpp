#include "plexa_core/canvas/RelationshipHandleCanvasObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipHandleInnerComponent.h"
#include "plexa_core/canvas/RelationshipHandleInnerComponentLayout.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/SubGridSegment.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/CanvasLayer.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_handle_tests {

using namespace relationship_geometry_test;
using plexa_model::GridSegment;
using plexa_model::RelationshipHandlePointTarget;
using plexa_model::RelationshipHandleSegmentTarget;
using plexa_model::RelationshipHandleTarget;
using plexa_model::SubGridScalar;
using plexa_model::SubGridSegment;

const vellox::Color lightHandleColor(0.1, 0.2, 0.9, 1);
const vellox::Color darkHandleColor(0.9, 0.6, 0.1, 1);

std::shared_ptr<const DynamicColorSet> handleTestColorSet() {
  return std::make_shared<const DynamicColorSet>(
      DynamicColorSet{{vellox::Color(0, 0, 1, 1), lightHandleColor}, {vellox::Color(0, 1, 0, 1), darkHandleColor}});
}

// Colours told apart at a glance, one of them translucent.
std::shared_ptr<const plexa_model::ThemeValues> handleTestThemeValues(plexa_model::ThemeKind kind) {
  plexa_model::ThemeValues values = plexa_model::DefaultBuiltinTheme::shared()->values();
  values.kind = kind;
  values.relationshipValues.handleHoverInnerColor = plexa_model::ThemeColor(0.3, 0.3, 0.3, 0.5);
  values.relationshipValues.handleOuterColor = plexa_model::ThemeColor(0.2, 0.4, 0.6, 1);
  values.relationshipValues.handleShadowColor = plexa_model::ThemeColor(0, 0, 0, 0.25);
  return std::make_shared<const plexa_model::ThemeValues>(values);
}

RelationshipHandleTarget gridPointTarget(std::int64_t x, std::int64_t y) {
  return RelationshipHandleTarget::point(RelationshipHandlePointTarget::grid(GridPoint(x, y)));
}

RelationshipHandleCanvasObject handleObject(const RelationshipHandleTarget& target,
                                            RelationshipHandleAppearance appearance, float zoom = 1,
                                            plexa_model::ThemeKind kind = plexa_model::ThemeKind::light) {
  return RelationshipHandleCanvasObject(target, appearance, handleTestThemeValues(kind), handleTestColorSet(),
                                        scaleContextAtZoom(zoom));
}

const RelationshipHandleComponent& handleComponentOf(const vellox::AbsoluteComponent& component) {
  return dynamic_cast<const RelationshipHandleComponent&>(component.component().customComponent());
}

// The figure's own body: below the handle's shadow and its inner component.
const vellox::RelativeComponent& handleFigureBody(const vellox::AbsoluteComponent& component) {
  const auto& shadow = handleComponentOf(component).component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::ShadowComponent>();
  const auto& inner = dynamic_cast<const RelationshipHandleInnerComponent&>(shadow.component().customComponent());
  return inner.component().customComponent().component();
}

// ---- Figures ----

// Above zoom 1 the knob grows by 0.75 less per zoom step than 13 × H.
TEST(RelationshipHandleFigures, KnobSizeFollowsTheHandleScaleAndIsCentredOnTheGridPoint) {
  struct Case {
    float zoom;
    float diameter;
    float strokeWidth;
  };
  const std::vector<Case> cases{{0.5f, 9.75f, 1.125f},  {0.8f, 11.7f, 1.35f},   {1, 13, 1.5f},
                                {1.25f, 15.4125f, 1.8f}, {1.9f, 22.725f, 2.7f}, {2.7f, 31.875f, 3.825f},
                                {3.5f, 39.725f, 4.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    const auto layout = RelationshipPointHandleInnerComponentLayout::computeFor(
        RelationshipHandlePointTarget::grid(GridPoint(3, 2)), scaleContextAtZoom(c.zoom));
    EXPECT_NEAR(layout.size().width, c.diameter, 1e-4);
    EXPECT_EQ(layout.size().width, layout.size().height);
    EXPECT_FLOAT_EQ(layout.relativeLayout().strokeWidth(), c.strokeWidth);
    EXPECT_NEAR(layout.frame().midX(), 54 * c.zoom, 1e-4);
    EXPECT_NEAR(layout.frame().midY(), 36 * c.zoom, 1e-4);
  }
}

// An end fixed at an anchor is drawn on the element's outline, and so is its knob.
TEST(RelationshipHandleFigures, KnobOfAnAnchoredEndSitsOnTheDrawnOutline) {
  const GridRect frame(2, 2, 6, 4);
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const ElementCanvasGeometryComputation elementComputation(context);
  for (const ElementShape shape : {ElementShape::ellipse, ElementShape::parallelogram}) {
    for (const GridRectEdge edge : {GridRectEdge::right, GridRectEdge::top}) {
      SCOPED_TRACE(static_cast<int>(shape) * 10 + static_cast<int>(edge));
      const plexa_model::ElementAnchor anchor(edge);
      const plexa_model::ElementGeometry geometry(frame, plexa_model::SubGridSize(2, 2));
      const auto layout = RelationshipPointHandleInnerComponentLayout::computeFor(
          RelationshipHandlePointTarget::anchor({anchor, geometry, shape}), context);
      const vellox::Point expected =
          elementComputation.computeCanvasPoint(plexa_model::ElementInteractiveAnchor::edge(anchor), geometry, shape);
      EXPECT_EQ(layout.frame().center(), expected);
      const vellox::Point gridPoint = GridToCanvasConvertor(context.scale).convert(geometry.pointForAnchor(anchor));
      EXPECT_NE(layout.frame().center(), gridPoint);
    }
  }
  // The right side of an ellipse lies half a dimension unit beyond the grid line at zoom 1.
  const auto ellipseKnob = RelationshipPointHandleInnerComponentLayout::computeFor(
      RelationshipHandlePointTarget::anchor({plexa_model::ElementAnchor(GridRectEdge::right),
                                             plexa_model::ElementGeometry(frame, plexa_model::SubGridSize(2, 2)),
                                             ElementShape::ellipse}),
      context);
  EXPECT_EQ(ellipseKnob.frame().center(), vellox::Point(144.5f, 72));
}

TEST(RelationshipHandleFigures, BarHoldsItsRoundCappedOutlineExactly) {
  const auto bar = RelationshipSegmentHandleInnerComponentLayout::_computeFor(
      vellox::LineSegment({0, 0}, {40, 0}), scaleContextAtZoom(1));
  EXPECT_EQ(bar.frame(), vellox::Rect(-4, -4, 48, 8));
  EXPECT_EQ(bar.relativeLayout().path(), vellox::Path(vellox::LineSegment({4, 4}, {44, 4})));
  EXPECT_EQ(bar.relativeLayout().innerStrokeWidth(), 5);
  EXPECT_EQ(bar.relativeLayout().outlineStrokeWidth(), 8);

  // A whole segment target: the grid segment converted, at zoom 2 (H = 1.8).
  const auto whole = RelationshipHandleInnerComponentLayout::computeFor(
      RelationshipHandleTarget::segment(RelationshipHandleSegmentTarget::whole(GridSegment::vertical(1, 4, 2))),
      scaleContextAtZoom(1.9f));
  ASSERT_TRUE(whole.relativeLayout().is<RelationshipSegmentHandleInnerComponentLayout>());
  const auto& vertical = whole.relativeLayout().as<RelationshipSegmentHandleInnerComponentLayout>();
  EXPECT_FLOAT_EQ(vertical.outlineStrokeWidth(), 8 * 1.8f);
  EXPECT_FLOAT_EQ(vertical.innerStrokeWidth(), 5 * 1.8f);
  // From (34.2, 136.8) up to (34.2, 68.4), grown by 7.2.
  EXPECT_NEAR(whole.frame().origin.x, 34.2f - 7.2f, 1e-4);
  EXPECT_NEAR(whole.frame().origin.y, 68.4f - 7.2f, 1e-4);
  EXPECT_NEAR(whole.frame().size.height, 68.4f + 14.4f, 1e-4);
  EXPECT_EQ(pathPoints(vertical.path()).front().y, whole.frame().size.height - 7.2f);
}

// Each piece ends 4 × Z short of its end, towards its start, whatever its direction; the
// pieces sit in the union of their frames, in the target's order.
TEST(RelationshipHandleFigures, PartialPiecesEndShortOfTheirEndsAndStartWhereTheyStart) {
  struct Case {
    float zoom;
    std::vector<SubGridSegment> pieces;
    // Start and pulled-back end of each piece on the canvas.
    std::vector<vellox::LineSegment> expectedLines;
  };
  const std::vector<Case> cases{
      // Rightwards (0, 0)–(36, 0) and leftwards (90, 0)–(54, 0) at zoom 1.
      {1,
       {SubGridSegment::horizontal(SubGridScalar(0), SubGridScalar(4), SubGridScalar(0)),
        SubGridSegment::horizontal(SubGridScalar(10), SubGridScalar(6), SubGridScalar(0))},
       {vellox::LineSegment({0, 0}, {32, 0}), vellox::LineSegment({90, 0}, {58, 0})}},
      // Down and up at zoom 2.7: half units of 9 × 2.7 = 24.3, pulled back by 10.8.
      {2.7f,
       {SubGridSegment::vertical(SubGridScalar(1), SubGridScalar(0), SubGridScalar(2)),
        SubGridSegment::vertical(SubGridScalar(3), SubGridScalar(4), SubGridScalar(3))},
       {vellox::LineSegment({24.3f, 0}, {24.3f, 48.6f - 10.8f}),
        vellox::LineSegment({72.9f, 97.2f}, {72.9f, 72.9f + 10.8f})}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    const CanvasScaleContext context = scaleContextAtZoom(c.zoom);
    const auto layout = RelationshipPartialSegmentsHandleInnerComponentLayout::computeFor(c.pieces, context);
    const auto& pieces = layout.relativeLayout().segmentLayouts();
    ASSERT_EQ(pieces.size(), c.expectedLines.size());
    std::vector<vellox::Rect> frames;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
      const auto expected = RelationshipSegmentHandleInnerComponentLayout::_computeFor(c.expectedLines[index], context);
      const vellox::Rect absoluteFrame = pieces[index].frame().translated(layout.position().vector());
      EXPECT_NEAR(absoluteFrame.origin.x, expected.frame().origin.x, 1e-3) << index;
      EXPECT_NEAR(absoluteFrame.origin.y, expected.frame().origin.y, 1e-3) << index;
      EXPECT_NEAR(absoluteFrame.size.width, expected.frame().size.width, 1e-3) << index;
      EXPECT_NEAR(absoluteFrame.size.height, expected.frame().size.height, 1e-3) << index;
      frames.push_back(absoluteFrame);
    }
    const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(frames);
    EXPECT_NEAR(layout.frame().origin.x, unionFrame.origin.x, 1e-3);
    EXPECT_NEAR(layout.frame().origin.y, unionFrame.origin.y, 1e-3);
    EXPECT_NEAR(layout.size().width, unionFrame.size.width, 1e-3);
    EXPECT_NEAR(layout.size().height, unionFrame.size.height, 1e-3);
  }
}

// A label covering the whole segment leaves no pieces: nothing is drawn, and every frame up to
// the handle's stays finite (the union of no frames would be the null rectangle at infinity).
TEST(RelationshipHandleFigures, NoPiecesDrawNothingAtAFiniteFrame) {
  const RelationshipHandleTarget target = RelationshipHandleTarget::segment(RelationshipHandleSegmentTarget::partials({}));
  const auto layout = RelationshipHandleInnerComponentLayout::computeFor(target, scaleContextAtZoom(1));
  EXPECT_EQ(layout.frame(), vellox::Rect(0, 0, 0, 0));

  const vellox::AbsoluteComponent handle = handleObject(target, RelationshipHandleAppearance::drag).provideComponent();
  EXPECT_TRUE(std::isfinite(handle.position().x) && std::isfinite(handle.position().y));
  EXPECT_TRUE(std::isfinite(handle.component().size().width) && std::isfinite(handle.component().size().height));
  const auto& pieces = handleFigureBody(handle).builtinComponent().as<vellox::CompositeComponent>();
  EXPECT_TRUE(pieces.childComponents().empty());
}

// ---- Colours ----

struct HandleColourCase {
  std::string name;
  RelationshipHandleAppearance appearance;
  plexa_model::ThemeKind kind;
  vellox::Color expectedFill;
};

std::vector<HandleColourCase> handleColourCases() {
  const vellox::Color hoverFill = theme_color::velloxColor(
      handleTestThemeValues(plexa_model::ThemeKind::light)->relationshipValues.handleHoverInnerColor);
  return {{"hover, light", RelationshipHandleAppearance::hover, plexa_model::ThemeKind::light, hoverFill},
          {"hover, dark", RelationshipHandleAppearance::hover, plexa_model::ThemeKind::dark, hoverFill},
          {"drag, light", RelationshipHandleAppearance::drag, plexa_model::ThemeKind::light, lightHandleColor},
          {"drag, dark", RelationshipHandleAppearance::drag, plexa_model::ThemeKind::dark, darkHandleColor}};
}

TEST(RelationshipHandleCanvasObject, KnobFillFollowsTheAppearanceAndTheThemeKindNotTheSystem) {
  const vellox::Color outline(0.2, 0.4, 0.6, 1);
  for (const HandleColourCase& c : handleColourCases()) {
    SCOPED_TRACE(c.name);
    const vellox::AbsoluteComponent handle = handleObject(gridPointTarget(2, 2), c.appearance, 1, c.kind).provideComponent();
    const auto& shadow = handleComponentOf(handle).component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::ShadowComponent>();
    EXPECT_EQ(shadow.shadow().color(), vellox::Color(0, 0, 0, 0.25));
    const auto& knob = handleFigureBody(handle).builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::ShapeComponent>();
    EXPECT_EQ(knob.fillStyle(), vellox::FillStyle(c.expectedFill, vellox::defaultFillRule));
    ASSERT_TRUE(knob.strokeStyle().has_value());
    EXPECT_EQ(knob.strokeStyle()->color(), outline);
    EXPECT_EQ(knob.strokeStyle()->lineWidth(), 1.5f);
    EXPECT_EQ(knob.size(), vellox::Size(13, 13));
  }
}

TEST(RelationshipHandleCanvasObject, BarStrokesTheOutlineUnderTheFill) {
  const vellox::Color outline(0.2, 0.4, 0.6, 1);
  const RelationshipHandleTarget target =
      RelationshipHandleTarget::segment(RelationshipHandleSegmentTarget::whole(GridSegment::horizontal(0, 3, 1)));
  for (const HandleColourCase& c : handleColourCases()) {
    SCOPED_TRACE(c.name);
    const vellox::AbsoluteComponent handle = handleObject(target, c.appearance, 1, c.kind).provideComponent();
    const auto& bar = handleFigureBody(handle).builtinComponent().as<vellox::CompositeComponent>();
    ASSERT_EQ(bar.childComponents().size(), 2u);
    const auto strokeOf = [&](std::size_t index) {
      const auto& child = bar.childComponents()[index];
      EXPECT_EQ(child.position(), vellox::Point::zero);
      return *child.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::PathComponent>().strokeStyle();
    };
    EXPECT_EQ(strokeOf(0), vellox::StrokeStyle(outline, 8, vellox::LineCap::round, vellox::LineJoin::round(), std::nullopt));
    EXPECT_EQ(strokeOf(1),
              vellox::StrokeStyle(c.expectedFill, 5, vellox::LineCap::round, vellox::LineJoin::round(), std::nullopt));
  }
}

// ---- Shadow and frame ----

TEST(RelationshipHandleCanvasObject, ShadowGrowsWithTheHandleScaleAndTheFrameHoldsIt) {
  struct Case {
    float zoom;
    float h;
  };
  for (const Case& c : std::vector<Case>{{0.5f, 0.75f}, {1, 1}, {3.5f, 3.2f}}) {
    SCOPED_TRACE(c.zoom);
    const vellox::AbsoluteComponent handle =
        handleObject(gridPointTarget(4, 4), RelationshipHandleAppearance::hover, c.zoom).provideComponent();
    const auto& layout = handleComponentOf(handle).layout();
    EXPECT_EQ(layout.shadowLayout().offset(), vellox::Vector(0, -c.h));
    EXPECT_FLOAT_EQ(layout.shadowLayout().blur(), 3 * c.h);
    // The shadow falls below: 3h on three sides, 4h at the bottom; the knob stays centred on
    // its point.
    const float d = layout.wrappedLayout().size().width;
    EXPECT_NEAR(handle.position().x, 72 * c.zoom - d / 2 - 3 * c.h, 1e-4);
    EXPECT_NEAR(handle.position().y, 72 * c.zoom - d / 2 - 3 * c.h, 1e-4);
    EXPECT_NEAR(handle.component().size().height, d + 7 * c.h, 1e-4);
    EXPECT_NEAR(handle.component().size().width, d + 6 * c.h, 1e-4);
  }
}

TEST(RelationshipHandleCanvasObject, HoverAndDragHandlesOfOneTargetShareTheirFrame) {
  const std::vector<RelationshipHandleTarget> targets{
      gridPointTarget(1, 5),
      RelationshipHandleTarget::segment(RelationshipHandleSegmentTarget::whole(GridSegment::vertical(2, 0, 3))),
      RelationshipHandleTarget::segment(RelationshipHandleSegmentTarget::partials(
          {SubGridSegment::horizontal(SubGridScalar(0), SubGridScalar(3), SubGridScalar(2)),
           SubGridSegment::horizontal(SubGridScalar(7), SubGridScalar(10), SubGridScalar(2))}))};
  for (const RelationshipHandleTarget& target : targets) {
    SCOPED_TRACE(target.caseName());
    const auto hover = handleObject(target, RelationshipHandleAppearance::hover, 1.45f).provideComponent();
    const auto drag = handleObject(target, RelationshipHandleAppearance::drag, 1.45f).provideComponent();
    EXPECT_EQ(hover.position(), drag.position());
    EXPECT_EQ(handleComponentOf(hover).layout(), handleComponentOf(drag).layout());
  }
}

// ---- The object ----

TEST(RelationshipHandleCanvasObject, OneIdentifierForEveryHandleAndNoHitArea) {
  const RelationshipHandleCanvasObject handle = handleObject(gridPointTarget(3, 3), RelationshipHandleAppearance::drag);
  const RelationshipHandleCanvasObject other =
      handleObject(gridPointTarget(9, 9), RelationshipHandleAppearance::hover, 2.7f, plexa_model::ThemeKind::dark);
  EXPECT_EQ(handle.identifier().rawValue(), "relationshipHandle");
  EXPECT_EQ(&handle.identifier(), &other.identifier());
  EXPECT_EQ(&handle.identifier(), &canvas_object_identifier::relationshipHandle());

  // Hit tests pass through the knob to whatever lies below it.
  const vellox::Canvas canvas(vellox::CanvasBackground(std::nullopt, std::nullopt),
                              vellox::CanvasContent([&](vellox::CanvasContent& content) {
                                content.appendObject(handle, vellox::CanvasLayer(5), vellox::CanvasChangeToken("t1"));
                              }));
  EXPECT_EQ(vellox::hitTest(canvas, {54, 54}, vellox::HitTestConstraint()), std::nullopt);
}

// The store updates a live handle through the shared interfaces and the session replaces only
// its target.
TEST(RelationshipHandleCanvasObject, SettersReplaceOneFieldAndTheLookFollows) {
  RelationshipHandleCanvasObject handle = handleObject(gridPointTarget(3, 3), RelationshipHandleAppearance::drag);
  const auto fillOf = [](const RelationshipHandleCanvasObject& object) {
    const vellox::AbsoluteComponent component = object.provideComponent();
    return *handleFigureBody(component).builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::ShapeComponent>().fillStyle();
  };
  EXPECT_EQ(fillOf(handle), vellox::FillStyle(lightHandleColor, vellox::defaultFillRule));

  DynamicColorableCanvasObject& colourable = handle;
  const vellox::Color newLight(0.5, 0.5, 0, 1);
  colourable.setDynamicColorSet(std::make_shared<const DynamicColorSet>(
      DynamicColorSet{{vellox::Color::clear, newLight}, {vellox::Color::clear, darkHandleColor}}));
  EXPECT_EQ(fillOf(handle), vellox::FillStyle(newLight, vellox::defaultFillRule));
  colourable.setThemeValues(handleTestThemeValues(plexa_model::ThemeKind::dark));
  EXPECT_EQ(fillOf(handle), vellox::FillStyle(darkHandleColor, vellox::defaultFillRule));

  ScalableCanvasObject& scalable = handle;
  scalable.setScaleContext(scaleContextAtZoom(3.5f));
  EXPECT_NEAR(handle.provideComponent().component().size().width, 39.725f + 6 * 3.2f, 1e-4);

  handle.setTarget(gridPointTarget(10, 0));
  const vellox::AbsoluteComponent retargeted = handle.provideComponent();
  const auto& layout = handleComponentOf(retargeted).layout();
  EXPECT_EQ(handle.appearance(), RelationshipHandleAppearance::drag);
  EXPECT_EQ(handle.themeValues().kind, plexa_model::ThemeKind::dark);
  EXPECT_NEAR(layout.wrappedLayout().size().width, 39.725f, 1e-4);

  const vellox::AnyCanvasObject copy = handle.withScaleContext(scaleContextAtZoom(1));
  ASSERT_NE(copy.getIf<RelationshipHandleCanvasObject>(), nullptr);
  EXPECT_EQ(copy.getIf<RelationshipHandleCanvasObject>()->scaleContext(), scaleContextAtZoom(1));
  EXPECT_EQ(handle.scaleContext(), scaleContextAtZoom(3.5f));
}

}  // namespace relationship_handle_tests
}  // namespace plexa_core
