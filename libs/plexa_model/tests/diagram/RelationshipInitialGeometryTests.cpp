#include "plexa_model/diagram/RelationshipInitialGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/ElementAnchorPoints.h"
#include "plexa_model/diagram/RelationshipRouteEnds.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/operations/RelationshipRouteDragAdjustment.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteLoopRemoval.h"

namespace plexa_test_paths {
extern const char* const samplesFolder;
}  // namespace plexa_test_paths

namespace plexa_model {
namespace {

using namespace diagramtest;


ElementInteractiveAnchorPointer edgePointer(const char* element, GridRectEdge edge) {
  return {ElementId(element), ElementInteractiveAnchor::edge(ElementAnchor(edge))};
}
ElementInteractiveAnchorPointer centerPointer(const char* element) {
  return {ElementId(element), ElementInteractiveAnchor::center()};
}

Route built(RouteEndDefinition source, RouteEndDefinition target, RouteSourceTargetOrdering ordering, bool extend) {
  return Route::fromDefinition(RouteDefinition{std::move(source), std::move(target), {}, ordering,
                                               RouteAdjustmentState::default_},
                               extend, true);
}

// a and b side by side, b stored after a; c far below.
class RelationshipInitialGeometryTest : public ::testing::Test {
 protected:
  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(0, 0, 4, 4))
                        .element("b", GridRect(10, 0, 4, 4))
                        .element("c", GridRect(0, 20, 6, 4))
                        .relationship("r", "a", "b", fixedRight)
                        .build();
  const RouteEndDefinition aRight = RouteEndDefinition::fixed(GridPort(4, 2, GridDirection::right));
  const RouteEndDefinition bDynamic = RouteEndDefinition::dynamic({GridRect(10, 0, 4, 4)});
  const RouteEndDefinition aDynamic = RouteEndDefinition::dynamic({GridRect(0, 0, 4, 4)});
};

TEST_F(RelationshipInitialGeometryTest, NewRelationshipFromAnEdgeToACentre) {
  Route route = computeInitialGeometryForNewRelationship(diagram, edgePointer("a", GridRectEdge::right),
                                                         centerPointer("b"))
                    .route();
  EXPECT_EQ(route, built(aRight, bDynamic, RouteSourceTargetOrdering::sourceBelowTarget, false));
  // Fixed at the middle of a's right edge; the end point faces into a.
  EXPECT_EQ(route.sourceEndPoint(), (RouteEndPoint{GridPoint(4, 2), GridDirection::left}));
  EXPECT_EQ(route.targetEndPoint().gridPoint.x, GridScalar(10));
  EXPECT_EQ(route.ordering(), RouteSourceTargetOrdering::sourceBelowTarget);
  EXPECT_EQ(route.adjustmentState(), RouteAdjustmentState::default_);
}

TEST_F(RelationshipInitialGeometryTest, NewRelationshipOrderedByTheElements) {
  EXPECT_EQ(computeInitialGeometryForNewRelationship(diagram, centerPointer("b"), centerPointer("a")).route().ordering(),
            RouteSourceTargetOrdering::sourceAboveTarget);
  EXPECT_EQ(computeInitialGeometryForNewRelationship(diagram, edgePointer("a", GridRectEdge::top), centerPointer("a"))
                .route()
                .ordering(),
            RouteSourceTargetOrdering::same);
}

TEST_F(RelationshipInitialGeometryTest, ExistingRelationshipDropsItsAdjustments) {
  // r's stored route is shaped by hand, with its own ordering.
  Route shaped = routetest::routeThrough({{4, 2}, {6, 2}, {6, 8}, {8, 8}, {8, 2}, {10, 2}},
                                         RouteSourceTargetOrdering::sourceAboveTarget, RouteAdjustmentState::adjusted);
  diagram.data.relationships.mutate().at("r").geometry = RelationshipGeometry(shaped);

  Route route = computeInitialGeometryForExistingRelationship(diagram, "r").route();
  EXPECT_EQ(route, built(aRight, bDynamic, RouteSourceTargetOrdering::sourceAboveTarget, false));
  EXPECT_EQ(route.adjustmentState(), RouteAdjustmentState::default_);
  EXPECT_TRUE(route.midPoints().empty());
}

TEST_F(RelationshipInitialGeometryTest, ExistingRelationshipReportsWhatIsMissing) {
  expectThrows([&] { computeInitialGeometryForExistingRelationship(diagram, "none"); },
               DiagramError::relationshipMissing("none"));

  Diagram withoutTarget = diagram;
  withoutTarget.data.attachments.mutate().erase("r.target");
  expectThrows([&] { computeInitialGeometryForExistingRelationship(withoutTarget, "r"); },
               DiagramError::attachmentMissing("r.target"));

  // Both elements gone: the source side is reported.
  Diagram withoutElements = diagram;
  withoutElements.data.elements.mutate().erase("a");
  withoutElements.data.elements.mutate().erase("b");
  expectThrows([&] { computeInitialGeometryForExistingRelationship(withoutElements, "r"); },
               DiagramError::elementMissing("a"));
  expectThrows([&] { computeInitialGeometryForNewRelationship(withoutElements, centerPointer("a"), centerPointer("b")); },
               DiagramError::elementMissing("a"));
}

TEST_F(RelationshipInitialGeometryTest, InteractiveRouteToTheMouse) {
  const GridPoint mouse(30, 9);
  const auto target = RelationshipInteractiveInsertionTarget::regular(RelationshipInteractiveTarget::mousePoint(mouse));
  // c stands after a, yet a free end always lies above.
  Route fromEdge =
      computeInteractiveRelationshipGeometry(diagram, edgePointer("a", GridRectEdge::right), target, false).route();
  EXPECT_EQ(fromEdge, built(aRight, RouteEndDefinition::interactive(mouse), RouteSourceTargetOrdering::sourceAboveTarget,
                            false));

  Route inside = computeInteractiveRelationshipGeometry(
                     diagram, centerPointer("a"),
                     RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement({3, 3}), true)
                     .route();
  EXPECT_EQ(inside, built(RouteEndDefinition::interactive({2, 2}), RouteEndDefinition::interactive({3, 3}),
                          RouteSourceTargetOrdering::sourceAboveTarget, true));
}

TEST_F(RelationshipInitialGeometryTest, InteractiveRouteToAnAnchor) {
  auto anchorTarget = [](ElementInteractiveAnchorPointer pointer) {
    return RelationshipInteractiveInsertionTarget::regular(
        RelationshipInteractiveTarget::anchor(RelationshipInteractiveAnchorTarget{pointer}));
  };
  const RouteEndDefinition cDynamic = RouteEndDefinition::dynamic({GridRect(0, 20, 6, 4)});

  // c stands after a, but a dragged end lies above all the same.
  EXPECT_EQ(computeInteractiveRelationshipGeometry(diagram, centerPointer("a"), anchorTarget(centerPointer("c")), true)
                .route(),
            built(aDynamic, cDynamic, RouteSourceTargetOrdering::sourceAboveTarget, true));

  // From a's centre back to its own centre the route is not extended; from an edge it is.
  Route centreToCentre =
      computeInteractiveRelationshipGeometry(diagram, centerPointer("a"), anchorTarget(centerPointer("a")), true).route();
  EXPECT_EQ(centreToCentre, built(aDynamic, aDynamic, RouteSourceTargetOrdering::same, false));
  const RouteEndDefinition aTop = RouteEndDefinition::fixed(GridPort(2, 0, GridDirection::up));
  Route edgeToCentre = computeInteractiveRelationshipGeometry(diagram, edgePointer("a", GridRectEdge::top),
                                                              anchorTarget(centerPointer("a")), true)
                           .route();
  EXPECT_EQ(edgeToCentre, built(aTop, aDynamic, RouteSourceTargetOrdering::same, true));
  EXPECT_NE(edgeToCentre, built(aTop, aDynamic, RouteSourceTargetOrdering::same, false));
  EXPECT_EQ(computeInteractiveRelationshipGeometry(diagram, edgePointer("a", GridRectEdge::top),
                                                   anchorTarget(centerPointer("a")), false)
                .route(),
            built(aTop, aDynamic, RouteSourceTargetOrdering::same, false));
}

TEST_F(RelationshipInitialGeometryTest, AnchorPoints) {
  EXPECT_EQ(pointerToInteractiveAnchor(diagram, "r.target"), centerPointer("b"));
  EXPECT_EQ(pointerToInteractiveAnchor(diagram, "r.source"), edgePointer("a", GridRectEdge::right));
  expectThrows([&] { pointerToInteractiveAnchor(diagram, "none"); }, DiagramError::attachmentMissing("none"));

  // c is 6 x 4 at (0, 20): centre (3, 22); a's 4 x 4 frame at the origin: centre (2, 2).
  EXPECT_EQ(pointForInteractiveAnchor(diagram, centerPointer("c")), GridPoint(3, 22));
  EXPECT_EQ(pointForInteractiveAnchor(diagram, edgePointer("c", GridRectEdge::bottom)), GridPoint(3, 24));
  EXPECT_EQ(pointForAnchor(diagram, ElementAnchorPointer{"b", ElementAnchor(GridRectEdge::left)}), GridPoint(10, 2));
  expectThrows([&] { pointForInteractiveAnchor(diagram, centerPointer("none")); }, DiagramError::elementMissing("none"));
  expectThrows([&] { pointForAnchor(diagram, ElementAnchorPointer{"none", ElementAnchor(GridRectEdge::left)}); },
               DiagramError::elementMissing("none"));
}


// --- A new relationship in the sample: below "Reorder stock" (14, 12, 10, 4), whose left edge
// takes the "No" flow of "In stock?", a new element to the left of its column.

Diagram sampleWithNewElement(const GridRect& frame) {
  std::ifstream stream(std::filesystem::path(plexa_test_paths::samplesFolder) / "flowchart.plexa", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  auto content = DocumentSerializer().deserialize(bytes, false);
  EXPECT_TRUE(content.has_value());
  Diagram diagram = content->diagram;
  ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(ElementId("call"), diagram.loadElement("reorder").typeIdentifier,
                                               ElementCaption("Call customer"), ElementGeometry(frame, SubGridSize(2, 1)),
                                               InsertionMode::append());
  insertObjects(diagram, insertion);
  return diagram;
}

// The sample with "Call customer" at `callFrame` and a flow "new" from "Reorder stock" to it, both
// ends dynamic: on the route of the construction alone, or on the new relationship's initial one.
Diagram sampleWithNewFlow(const GridRect& callFrame, bool constructedAlone) {
  Diagram diagram = sampleWithNewElement(callFrame);
  const RelationshipGeometry geometry =
      constructedAlone ? RelationshipGeometry(built(RouteEndDefinition::dynamic({GridRect(14, 12, 10, 4)}),
                                                    RouteEndDefinition::dynamic({callFrame}),
                                                    RouteSourceTargetOrdering::sourceBelowTarget, false))
                       : computeInitialGeometryForNewRelationship(diagram, centerPointer("reorder"), centerPointer("call"));
  ObjectsInsertionSpecification insertion;
  insertion.relationshipSpecifications.emplace_back(
      RelationshipId("new"), diagram.loadRelationship("check-reorder").typeIdentifier,
      AttachmentSpecification(AttachmentId("new-source"), ElementId("reorder"), AttachmentKind::dynamic()),
      AttachmentSpecification(AttachmentId("new-target"), ElementId("call"), AttachmentKind::dynamic()), geometry,
      InsertionMode::append());
  insertObjects(diagram, insertion);
  return diagram;
}

std::string routePointsText(const Route& route) {
  std::string text;
  for (const GridPoint& point : route.gridPoints()) text += point.debugDescription() + " ";
  return text;
}

// The route reads as its own: neither end where another relationship of that element ends, no
// grid point passed twice (no loop, no segment doubling back), no segment along an element's
// edge and no bend inside an element.
void expectRouteReadsAsItsOwn(const Diagram& diagram, const RelationshipId& relationship, const Route& route) {
  SCOPED_TRACE(routePointsText(route));
  const Relationship& stored = diagram.loadRelationship(relationship);
  for (const RouteEnd end : {RouteEnd::source, RouteEnd::target}) {
    const AttachmentId attachment =
        end == RouteEnd::source ? stored.sourceAttachmentIdentifier : stored.targetAttachmentIdentifier;
    const ElementId element = diagram.loadAttachment(attachment).elementIdentifier;
    for (const RelationshipId& other : diagram.identifiersOfRelationshipsAttachedToElement(element)) {
      if (other == relationship) continue;
      const Route& otherRoute = diagram.loadRelationship(other).geometry.route();
      EXPECT_NE(route.endPoint(end).gridPoint, otherRoute.sourceEndPoint().gridPoint) << other.rawIdentifier();
      EXPECT_NE(route.endPoint(end).gridPoint, otherRoute.targetEndPoint().gridPoint) << other.rawIdentifier();
    }
  }
  std::vector<GridPoint> passed;
  const std::vector<GridPoint>& points = route.gridPoints();
  for (std::size_t index = 0; index + 1 < points.size(); ++index) {
    const GridPoint& from = points[index];
    const GridPoint& to = points[index + 1];
    const std::int64_t steps = std::abs((to.x - from.x).value) + std::abs((to.y - from.y).value);
    for (std::int64_t step = 0; step < steps; ++step) {
      const GridPoint point(from.x.value + (to.x - from.x).value * step / steps,
                            from.y.value + (to.y - from.y).value * step / steps);
      EXPECT_EQ(std::count(passed.begin(), passed.end(), point), 0) << point.debugDescription();
      passed.push_back(point);
    }
  }
  for (const Element& element : diagram.allElements()) {
    const GridRect& frame = element.geometry.frame;
    for (std::size_t index = 1; index + 1 < points.size(); ++index)
      EXPECT_FALSE(frame.containsPoint(points[index])) << "bend on " << element.identifier.rawIdentifier();
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
      const GridPoint& from = points[index];
      const GridPoint& to = points[index + 1];
      const bool alongHorizontalEdge = from.y == to.y && (from.y == frame.minY() || from.y == frame.maxY()) &&
                                       std::max(from.x, to.x) > frame.minX() && std::min(from.x, to.x) < frame.maxX();
      const bool alongVerticalEdge = from.x == to.x && (from.x == frame.minX() || from.x == frame.maxX()) &&
                                     std::max(from.y, to.y) > frame.minY() && std::min(from.y, to.y) < frame.maxY();
      EXPECT_FALSE(alongHorizontalEdge || alongVerticalEdge) << "along " << element.identifier.rawIdentifier();
    }
  }
}

TEST(SampleNewRelationshipTest, ItLeavesReorderStockWhereNoOtherFlowEndsAndKeepsClearWhenItsSegmentIsDragged) {
  // Left of "Reorder stock"'s column, below it: the construction alone takes its left edge, where
  // "No" ends, and runs back along that flow.
  Diagram diagram = sampleWithNewElement(GridRect(9, 20, 4, 3));
  const RouteEndDefinition reorder = RouteEndDefinition::dynamic({GridRect(14, 12, 10, 4)});
  const RouteEndDefinition call = RouteEndDefinition::dynamic({GridRect(9, 20, 4, 3)});
  const Route construction = built(reorder, call, RouteSourceTargetOrdering::sourceBelowTarget, false);
  ASSERT_EQ(construction.sourceEndPoint().gridPoint,
            diagram.loadRelationship("check-reorder").geometry.route().targetEndPoint().gridPoint);

  const RelationshipGeometry geometry =
      computeInitialGeometryForNewRelationship(diagram, centerPointer("reorder"), centerPointer("call"));
  // Out of the bottom edge, the other side that faces the new element, into its right edge.
  EXPECT_EQ(geometry.route().gridPoints(), (std::vector<GridPoint>{{19, 16}, {19, 21}, {13, 21}}));
  EXPECT_EQ(geometry.route().ordering(), RouteSourceTargetOrdering::sourceBelowTarget);
  // The route drawn while the type is picked is the one inserted.
  const auto onCall = RelationshipInteractiveInsertionTarget::regular(
      RelationshipInteractiveTarget::anchor(RelationshipInteractiveAnchorTarget{centerPointer("call")}));
  EXPECT_EQ(computeInteractiveRelationshipGeometry(diagram, centerPointer("reorder"), onCall, false).route().gridPoints(),
            geometry.route().gridPoints());

  diagram = sampleWithNewFlow(GridRect(9, 20, 4, 3), false);
  ASSERT_EQ(diagram.loadRelationship("new").geometry.route().gridPoints(), geometry.route().gridPoints());
  expectRouteReadsAsItsOwn(diagram, "new", diagram.loadRelationship("new").geometry.route());

  // Its vertical segment dragged 48 points (18 a unit) right: to the grid line nearest the pointer.
  const Route& route = diagram.loadRelationship("new").geometry.route();
  ASSERT_EQ(route.segments().front().gridSegment.line.orientation, GridOrientation::vertical);
  const RouteDragAdjustment drag(RouteSegmentPointer{0}, GridPoint(22, 18));
  const Route dragged = updateRelationshipRouteDragAdjustmentInteraction(diagram, "new", drag, {true})
                            .geometryChange.relationshipIdentifiersToGeometries()
                            .at("new")
                            .route();
  // The segment lies on the pointer's line now (leaving the edge's middle by a short step).
  EXPECT_TRUE(std::ranges::any_of(dragged.segments(), [](const RouteSegment& segment) {
    return segment.gridSegment.line == GridLine(22, GridOrientation::vertical);
  })) << routePointsText(dragged);
  expectRouteReadsAsItsOwn(diagram, "new", dragged);
}

// A segment or mid point of the new route dragged anywhere near it, into either element's body
// too: the route never passes a grid point twice. Route construction draws the sections to a
// dynamic end from the element, so a segment inside the body used to come back across itself
// with the arrowhead inside the loop (and loop removal, which keeps those sections, left it).
TEST(SampleNewRelationshipTest, DraggingItsPartsNeverLeavesALoop) {
  struct Case {
    GridRect callFrame;
    bool constructedAlone;  // the route of the construction alone, along the "No" flow's end
  };
  const Case cases[] = {
      {GridRect(9, 20, 4, 3), true}, {GridRect(9, 20, 4, 3), false}, {GridRect(10, 20, 10, 4), false},
      {GridRect(9, 18, 10, 4), true}, {GridRect(12, 18, 8, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.callFrame.debugDescription() + (c.constructedAlone ? " construction" : " initial"));
    const Diagram diagram = sampleWithNewFlow(c.callFrame, c.constructedAlone);
    const Route route = diagram.loadRelationship("new").geometry.route();
    ASSERT_FALSE(routeCrossesItself(route)) << routePointsText(route);

    std::size_t moved = 0;
    const auto drag = [&](const RouteDragAdjustment& adjustment, const std::string& what) {
      const Route dragged = updateRelationshipRouteDragAdjustmentInteraction(diagram, "new", adjustment, {true})
                                .geometryChange.relationshipIdentifiersToGeometries()
                                .at("new")
                                .route();
      EXPECT_FALSE(routeCrossesItself(dragged)) << what << ": " << routePointsText(dragged);
      if (dragged.gridPoints() != route.gridPoints()) ++moved;
    };
    const std::vector<GridPoint>& points = route.gridPoints();
    for (std::int64_t offset = -6; offset <= 6; ++offset) {
      for (std::size_t segment = 0; segment + 1 < points.size(); ++segment) {
        const GridPoint& from = points[segment];
        const GridPoint& to = points[segment + 1];
        const bool vertical = from.x == to.x;
        const GridPoint middle((from.x.value + to.x.value) / 2 + (vertical ? offset : 0),
                               (from.y.value + to.y.value) / 2 + (vertical ? 0 : offset));
        drag(RouteDragAdjustment(RouteSegmentPointer{static_cast<std::int64_t>(segment)}, middle),
             "segment " + std::to_string(segment) + " to " + middle.debugDescription());
      }
      for (std::size_t midPoint = 0; midPoint < route.midPoints().size(); ++midPoint)
        for (std::int64_t across = -6; across <= 6; across += 3) {
          const GridPoint& at = route.midPoints()[midPoint].gridPoint;
          const GridPoint target(at.x.value + offset, at.y.value + across);
          drag(RouteDragAdjustment(RouteMidPointPointer{static_cast<std::int64_t>(midPoint)}, target),
               "mid point " + std::to_string(midPoint) + " to " + target.debugDescription());
        }
    }
    // The drags outside the elements still reshape the route.
    EXPECT_GT(moved, 10u);
  }
}

// The route out of "Reorder stock"'s bottom, left and down into "Call customer" (9, 18, 10, 4): its
// horizontal segment dragged into the target's body would come back across itself. The drag keeps
// the route as it was and marks the segment where it lies; without loop removal (a debugging
// setting) the crossing route is shown as built.
TEST(SampleNewRelationshipTest, ASegmentDraggedWhereTheRouteWouldCrossItselfKeepsTheRoute) {
  const Diagram diagram = sampleWithNewFlow(GridRect(9, 18, 10, 4), true);
  const Route& route = diagram.loadRelationship("new").geometry.route();
  ASSERT_EQ(route.gridPoints(), (std::vector<GridPoint>{{19, 16}, {19, 17}, {14, 17}, {14, 18}}));
  const RouteDragAdjustment intoTheBody(RouteSegmentPointer{1}, GridPoint(16, 19));
  const auto dragged = [&](bool removeLoops) {
    return updateRelationshipRouteDragAdjustmentInteraction(diagram, "new", intoTheBody, {removeLoops});
  };
  const RelationshipRouteDragAdjustmentInteractionUpdateEffect kept = dragged(true);
  const Route& keptRoute = kept.geometryChange.relationshipIdentifiersToGeometries().at("new").route();
  EXPECT_EQ(keptRoute.gridPoints(), route.gridPoints());
  EXPECT_EQ(keptRoute.adjustmentState(), RouteAdjustmentState::adjusted);
  EXPECT_EQ(kept.highlight,
            (RouteDragAdjustmentHighlight{RouteDragAdjustmentHighlightTarget::segment(route.gridSegments()[1]), {}}));
  EXPECT_TRUE(routeCrossesItself(
      dragged(false).geometryChange.relationshipIdentifiersToGeometries().at("new").route()));
}

TEST(RouteEndDefinitionTest, CentreOfAnOddFrameRoundsTowardNegativeInfinity) {
  Diagram diagram = DiagramBuilder().element("odd", GridRect(-5, -3, 5, 3)).build();
  // (2·-5 + 5) / 2 = -2.5 and (2·-3 + 3) / 2 = -1.5.
  EXPECT_EQ(pointForInteractiveAnchor(diagram, centerPointer("odd")), GridPoint(-3, -2));
  EXPECT_EQ(computeRouteEndDefinition(diagram, "odd", ElementAnchor(GridRectEdge::bottom)),
            RouteEndDefinition::fixed(GridPort(-3, 0, GridDirection::down)));
  EXPECT_EQ(computeRouteEndDefinition(diagram, "odd", std::nullopt),
            RouteEndDefinition::dynamic({GridRect(-5, -3, 5, 3)}));
}

TEST(RouteSourceTargetOrderingTest, FrontElementsThenDrawingOrder) {
  // s stored before t.
  Diagram diagram = DiagramBuilder().element("s", GridRect(0, 0, 4, 4)).element("t", GridRect(9, 0, 4, 4)).build();
  struct Case {
    ElementId source;
    ElementId target;
    ElementIdSet front;
    RouteSourceTargetOrdering expected;
  };
  const Case cases[] = {
      {"s", "s", {"s"}, RouteSourceTargetOrdering::same},
      {"s", "t", {"s"}, RouteSourceTargetOrdering::sourceAboveTarget},
      {"s", "t", {"t"}, RouteSourceTargetOrdering::sourceBelowTarget},
      {"s", "t", {"s", "t"}, RouteSourceTargetOrdering::sourceBelowTarget},
      {"s", "t", {}, RouteSourceTargetOrdering::sourceBelowTarget},
      {"t", "s", {}, RouteSourceTargetOrdering::sourceAboveTarget},
      {"t", "s", {"s"}, RouteSourceTargetOrdering::sourceBelowTarget},
  };
  for (const Case& c : cases)
    EXPECT_EQ(computeRouteSourceTargetOrdering(diagram, c.source, c.target, c.front), c.expected)
        << c.source.rawIdentifier() << " -> " << c.target.rawIdentifier();

  // Positions are read only when the front elements do not decide; the source is reported first.
  EXPECT_EQ(computeRouteSourceTargetOrdering(diagram, "gone", "t", {"t"}), RouteSourceTargetOrdering::sourceBelowTarget);
  expectThrows([&] { computeRouteSourceTargetOrdering(diagram, "gone", "missing"); },
               DiagramError::elementMissing("gone"));
  expectThrows([&] { computeRouteSourceTargetOrdering(diagram, "s", "missing"); },
               DiagramError::elementMissing("missing"));
}

}  // namespace
}  // namespace plexa_model
