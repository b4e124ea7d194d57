#include "plexa_core/canvas/RelationshipHitAreasComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_hit_areas_tests {

using namespace relationship_geometry_test;
using plexa_model::AttachmentKind;
using plexa_model::ElementAnchor;
using plexa_model::RouteAdjustmentState;
using plexa_model::RoutePartPointer;

const RelationshipEndInteractiveAttachmentDescriptor detached = RelationshipEndInteractiveAttachmentDescriptor::detached();

// Zoom 1 with a grid spacing of our choosing, so that bands of neighbouring segments can overlap.
CanvasScaleContext hitAreasContext(std::int64_t gridSpacing) {
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  return CanvasScaleContext(CanvasScale{CanvasZoom{levels, *levels.level(3), std::nullopt}, gridSpacing});
}

vellox::AbsoluteLayout<RelationshipHitAreasComponentLayout> hitAreasLayout(const Route& route, float zoom) {
  return RelationshipHitAreasComponentLayout::computeFor(route, detached, detached, scaleContextAtZoom(zoom));
}

TEST(RelationshipHitAreas, PointAreasFollowTheLargerOfHandleScaleAndZoom) {
  struct Case {
    float zoom;
    float diameter;
  };
  const Route route = relationshipRouteThrough({{2, 2}, {6, 2}, {6, 6}});
  for (const Case& c : std::vector<Case>{{0.5f, 13.5f}, {1.0f, 18.0f}, {1.25f, 22.5f}, {2.7f, 48.6f}, {3.5f, 63.0f}}) {
    SCOPED_TRACE(c.zoom);
    const auto absolute = hitAreasLayout(route, c.zoom);
    const RelationshipHitAreasComponentLayout& layout = absolute.relativeLayout();
    ASSERT_EQ(layout.orderedMidPointLayouts().size(), 1u);
    for (const vellox::Size& size : {layout.sourceEndPointLayout().size(), layout.targetEndPointLayout().size(),
                                     layout.orderedMidPointLayouts()[0].size()}) {
      EXPECT_FLOAT_EQ(size.width, c.diameter);
      EXPECT_FLOAT_EQ(size.height, c.diameter);
    }
    // Centred on the canvas point of the bend.
    const vellox::Point bend(6 * 18 * c.zoom, 2 * 18 * c.zoom);
    EXPECT_FLOAT_EQ(layout.orderedMidPointLayouts()[0].frame().translated(absolute.position().vector()).midX(), bend.x);
    EXPECT_FLOAT_EQ(layout.orderedMidPointLayouts()[0].frame().translated(absolute.position().vector()).midY(), bend.y);
  }
}

TEST(RelationshipHitAreas, SegmentBandsReachBeyondTheLine) {
  struct Case {
    float zoom;
    vellox::Rect inner;
    vellox::Rect outer;
  };
  // The horizontal segment from grid (2, 2) to (6, 2).
  const Route route = relationshipRouteThrough({{2, 2}, {6, 2}, {6, 6}});
  for (const Case& c : std::vector<Case>{{1.0f, vellox::Rect(35, 35, 74, 2), vellox::Rect(33, 33, 78, 6)},
                                         // M stays 1 below zoom 1: the outer band half 0.5 + 2.
                                         {0.5f, vellox::Rect(17.5f, 17.5f, 37, 1), vellox::Rect(15.5f, 15.5f, 41, 5)},
                                         {2.0f, vellox::Rect(70, 70, 148, 4), vellox::Rect(66, 66, 156, 12)}}) {
    SCOPED_TRACE(c.zoom);
    const auto absolute = hitAreasLayout(route, c.zoom);
    ASSERT_EQ(absolute.relativeLayout().orderedSegmentLayouts().size(), 2u);
    const auto segment = absolute.relativeLayout().orderedSegmentLayouts()[0].translated(absolute.position().vector());
    const vellox::Vector toCanvas = segment.position().vector();
    EXPECT_EQ(segment.relativeLayout().innerHitRect().translated(toCanvas), c.inner);
    EXPECT_EQ(segment.relativeLayout().outerHitRect().translated(toCanvas), c.outer);
    EXPECT_EQ(segment.frame(), c.outer);
  }
}

TEST(RelationshipHitAreas, TheLayoutIsTheUnionOfItsAreas) {
  // Without bends: the two end circles and the one segment's bands.
  const auto straight = hitAreasLayout(relationshipRouteThrough({{2, 2}, {6, 2}}), 1);
  EXPECT_EQ(straight.frame(), vellox::Rect(27, 27, 90, 18));
  EXPECT_TRUE(straight.relativeLayout().orderedMidPointLayouts().empty());
  EXPECT_EQ(straight.relativeLayout().sourceEndPointLayout().position(), vellox::Point(0, 0));
  EXPECT_EQ(straight.relativeLayout().targetEndPointLayout().position(), vellox::Point(72, 0));
  EXPECT_EQ(straight.relativeLayout().orderedSegmentLayouts()[0].position(), vellox::Point(6, 6));
}

TEST(RelationshipHitAreas, AnAttachedEndSitsOnTheElementOutline) {
  const CanvasScaleContext context = scaleContextAtZoom(1);
  const ElementCanvasGeometryComputation elements(context);
  const GridRect frame(0, 0, 4, 4);
  const auto circleCenter = [&](const RelationshipEndInteractiveAttachmentDescriptor& source, const Route& route) {
    const auto absolute = RelationshipHitAreasComponentLayout::computeFor(route, source, detached, context);
    return absolute.relativeLayout().sourceEndPointLayout().frame().translated(absolute.position().vector()).center();
  };
  const plexa_model::ElementGeometry geometry(frame, plexa_model::SubGridSize(2, 2));

  // The route ends at the right anchor: the anchor's point on the outline, here of a diamond
  // whose outline leaves the frame edge.
  const Route fromRight = relationshipRouteThrough({{4, 2}, {8, 2}});
  EXPECT_EQ(circleCenter(attachedAtEdge(frame, GridRectEdge::right, ElementShape::diamond), fromRight),
            elements.computeCanvasPoint(plexa_model::ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right)),
                                        geometry, ElementShape::diamond));
  // At the centre anchor the route stops on the edge it enters by; so does a route that has not
  // followed its anchor yet (it enters by the bottom while the anchor says right).
  const vellox::Point bottomOnOutline = GridToCanvasConvertor(context.scale).convert(plexa_model::GridPoint(2, 4)).translated(
      elements._computeAdjustmentVector(ElementAnchor(GridRectEdge::bottom), frame, ElementShape::rect));
  const Route fromBottom = relationshipRouteThrough({{2, 4}, {2, 8}});
  EXPECT_EQ(circleCenter(attachedAtCenter(frame), fromBottom), bottomOnOutline);
  EXPECT_EQ(circleCenter(attachedAtEdge(frame, GridRectEdge::bottom), fromBottom), bottomOnOutline);
  EXPECT_NE(bottomOnOutline, vellox::Point(36, 72));
  const vellox::Point rightOnOutline = GridToCanvasConvertor(context.scale).convert(plexa_model::GridPoint(4, 2)).translated(
      elements._computeAdjustmentVector(ElementAnchor(GridRectEdge::right), frame, ElementShape::rect));
  EXPECT_EQ(circleCenter(attachedAtEdge(frame, GridRectEdge::right), fromBottom), rightOnOutline);
  // Loose ends sit on the route's own end point.
  EXPECT_EQ(circleCenter(RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter(), fromBottom),
            vellox::Point(36, 72));
}

// ---- Through a canvas hit test ----

RelationshipCanvasObject hitAreasObject(const Route& route, const CanvasScaleContext& context,
                                        RelationshipDebugAppearance debug = {},
                                        AttachmentKind targetKind = AttachmentKind::dynamic()) {
  plexa_model::Relationship relationship("R1", "T1", "s1", "t1", plexa_model::RelationshipGeometry(route), {});
  return RelationshipCanvasObject(
      std::move(relationship), std::make_shared<const plexa_model::RelationshipType>("T1", std::nullopt, plexa_model::RelationshipTypeAttributes{}),
      {}, std::nullopt, std::nullopt,
      std::nullopt, detached, detached, AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)), targetKind, debug,
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()),
      std::make_shared<const DynamicColorSet>(DynamicColorSet::initial), context);
}

vellox::Canvas hitAreasCanvas(const Route& route, const CanvasScaleContext& context) {
  return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt),
                        vellox::CanvasContent([&](vellox::CanvasContent& content) {
                          content.appendObject(hitAreasObject(route, context), canvas_layer::relationships,
                                               vellox::CanvasChangeToken("t"));
                        }));
}

const std::vector<std::type_index> pointerTypes{typeid(RelationshipPartHitArea), typeid(RelationshipContourHitArea)};
const std::vector<std::type_index> contourOnly{typeid(RelationshipContourHitArea)};

vellox::AnyHitArea part(const RoutePartPointer& pointer) { return RelationshipPartHitArea("R1", pointer); }
RoutePartPointer sourceEnd() { return plexa_model::RouteEndPointPointer{plexa_model::RouteEnd::source}.partPointer(); }
RoutePartPointer targetEnd() { return plexa_model::RouteEndPointPointer{plexa_model::RouteEnd::target}.partPointer(); }
RoutePartPointer midPoint(std::int64_t index) { return plexa_model::RouteMidPointPointer{index}.partPointer(); }
RoutePartPointer segment(std::int64_t index) { return plexa_model::RouteSegmentPointer{index}.partPointer(); }

TEST(RelationshipHitAreas, TheCanvasHitTestPrefersEndsThenPointsThenTheLaterArea) {
  struct Case {
    std::string name;
    std::vector<plexa_model::GridPoint> route;
    vellox::Point point;
    std::vector<std::type_index> types;
    std::optional<vellox::AnyHitArea> expected;
  };
  // Grid spacing 4 at zoom 1; circles 18 across, outer bands 3 beyond the line, inner bands 1.
  // A hairpin, canvas (0, 0) → (40, 0) → (40, 4) → (0, 4), whose outgoing and returning
  // segments lie 4 apart.
  const std::vector<plexa_model::GridPoint> hairpin{{0, 0}, {10, 0}, {10, 1}, {0, 1}};
  // A step, canvas (0, 0) → (12, 0) → (12, 4) → (24, 4), whose ends lie near its bends.
  const std::vector<plexa_model::GridPoint> step{{0, 0}, {3, 0}, {3, 1}, {6, 1}};
  const std::vector<Case> cases{
      {"target end over source end", hairpin, {0, 2}, pointerTypes, part(targetEnd())},
      {"later mid point", hairpin, {40, 2}, pointerTypes, part(midPoint(1))},
      {"later segment", hairpin, {20, 2}, pointerTypes, part(segment(2))},
      {"on the line: the segment, not the contour", hairpin, {20, 0}, pointerTypes, part(segment(0))},
      {"point over segment", step, {2, 0}, pointerTypes, part(sourceEnd())},
      {"source end over mid point", step, {6, 0}, pointerTypes, part(sourceEnd())},
      {"target end over mid point", step, {18, 4}, pointerTypes, part(targetEnd())},
      {"contour band for a contour-only test", hairpin, {20, 0.5f}, contourOnly, RelationshipContourHitArea("R1")},
      {"outside the contour band", hairpin, {20, 2}, contourOnly, std::nullopt},
      {"away from the relationship", hairpin, {20, 12}, pointerTypes, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vellox::Canvas canvas = hitAreasCanvas(relationshipRouteThrough(c.route), hitAreasContext(4));
    EXPECT_EQ(vellox::hitTest(canvas, c.point,
                              vellox::HitTestConstraint(std::unordered_set<vellox::CanvasLayer>{canvas_layer::relationships},
                                                        c.types)),
              c.expected);
  }
}

TEST(RelationshipHitAreas, OptionOrCommandTurnAPartHoverIntoTheWhole) {
  struct Case {
    ModifierFlags flags;
    bool whole;
  };
  const RelationshipPartHitArea hitArea("R1", midPoint(0));
  for (const Case& c : std::vector<Case>{{{}, false},
                                         {ModifierFlags::shift, false},
                                         {ModifierFlags::control, false},
                                         {ModifierFlags::option, true},
                                         {ModifierFlags::command, true},
                                         {{ModifierFlags::shift, ModifierFlags::command}, true},
                                         {{ModifierFlags::option, ModifierFlags::command}, true}}) {
    SCOPED_TRACE(c.flags.debugDescription());
    const RelationshipHover hover = hitArea.hover(c.flags);
    EXPECT_EQ(hover.identifier, toolwerk::IdentifierOf<plexa_model::Relationship>("R1"));
    EXPECT_EQ(hover.target, c.whole ? RelationshipHoverTarget::whole() : RelationshipHoverTarget::part(midPoint(0)));
  }
}

TEST(RelationshipHitAreas, EitherHitAreaNamesItsRelationship) {
  EXPECT_EQ(relationshipIdentifierOfHitArea(RelationshipPartHitArea("R7", segment(2))),
            toolwerk::IdentifierOf<plexa_model::Relationship>("R7"));
  EXPECT_EQ(relationshipIdentifierOfHitArea(RelationshipContourHitArea("R8")),
            toolwerk::IdentifierOf<plexa_model::Relationship>("R8"));
  EXPECT_EQ(relationshipIdentifierOfHitArea(ElementBodyHitArea("R7")), std::nullopt);
}

// ---- Active areas ----

const vellox::ShapeComponent& hitAreaShape(const vellox::RelativeComponent& component) {
  return component.builtinComponent()
      .as<vellox::ContainerComponent>()
      .as<vellox::HitAreaComponent>()
      .component()
      .builtinComponent()
      .as<vellox::PrimitiveComponent>()
      .as<vellox::ShapeComponent>();
}

// The fills of the areas, back to front: every segment's outer band, every mid point, both ends.
std::vector<std::optional<vellox::FillStyle>> hitAreaFills(const RelationshipHitAreasComponent& component) {
  std::vector<std::optional<vellox::FillStyle>> fills;
  const auto& groups = component.component().builtinComponent().as<vellox::CompositeComponent>().childComponents();
  for (const vellox::AbsoluteComponent& group : groups)
    for (const vellox::AbsoluteComponent& child :
         group.component().builtinComponent().as<vellox::CompositeComponent>().childComponents()) {
      const vellox::CustomComponent& area = child.component().customComponent();
      if (const auto* segmentArea = dynamic_cast<const RelationshipSegmentHitAreaComponent*>(&area)) {
        const auto& bands = segmentArea->component().builtinComponent().as<vellox::CompositeComponent>().childComponents();
        EXPECT_EQ(hitAreaShape(bands[0].component()).fillStyle(), std::nullopt);  // the contour band never
        fills.push_back(hitAreaShape(bands[1].component()).fillStyle());
      } else {
        fills.push_back(hitAreaShape(area.component()).fillStyle());
      }
    }
  return fills;
}

TEST(RelationshipHitAreas, ActiveAreasAreTintedByKindAndAdjustment) {
  const auto layout = hitAreasLayout(relationshipRouteThrough({{2, 2}, {6, 2}, {6, 6}}), 1).relativeLayout();
  const auto fill = [](const vellox::Color& color) {
    return std::optional<vellox::FillStyle>(vellox::FillStyle(color, vellox::defaultFillRule));
  };
  const auto orange = fill(vellox::Color::orange.withAlpha(0.4));
  const auto yellow = fill(vellox::Color::yellow.withAlpha(0.4));
  const auto turquoise = fill(vellox::Color(0.21, 0.85, 0.85, 0.5));
  const auto green = fill(vellox::Color::green_.withAlpha(0.5));
  const auto red = fill(vellox::Color::red_.withAlpha(0.5));

  const AttachmentKind fixed = AttachmentKind::fixed(ElementAnchor(GridRectEdge::left));
  EXPECT_EQ(hitAreaFills(RelationshipHitAreasComponent(layout, "R1", fixed, AttachmentKind::dynamic(), true,
                                                       RouteAdjustmentState::default_)),
            (std::vector<std::optional<vellox::FillStyle>>{orange, orange, turquoise, green, red}));
  EXPECT_EQ(hitAreaFills(RelationshipHitAreasComponent(layout, "R1", AttachmentKind::dynamic(), fixed, true,
                                                       RouteAdjustmentState::adjusted)),
            (std::vector<std::optional<vellox::FillStyle>>{yellow, yellow, turquoise, red, green}));
  EXPECT_EQ(hitAreaFills(RelationshipHitAreasComponent(layout, "R1", fixed, AttachmentKind::dynamic(), false,
                                                       RouteAdjustmentState::adjusted)),
            (std::vector<std::optional<vellox::FillStyle>>(5, std::nullopt)));
}

}  // namespace relationship_hit_areas_tests
}  // namespace plexa_core
