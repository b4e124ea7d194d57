#include "plexa_model/routes/RouteDragAdjustmentRun.h"

#include <gtest/gtest.h>

#include "operations/RelationshipOperationsTestSupport.h"
#include "plexa_model/operations/RelationshipRerouting.h"
#include "plexa_model/routes/RouteAdjustmentQueries.h"

namespace plexa_model {
namespace {

using namespace relationshipoperationstest;
using routetest::routeThrough;

RouteDragAdjustmentAlgorithm algorithmFor(const Diagram& diagram, const RelationshipId& relationship) {
  return {diagram.loadRelationship(relationship).geometry.route(), computeRouteDefinition(diagram, relationship),
          computeRouteEndAttachmentInfo(diagram, relationship, RelationshipEnd::source),
          computeRouteEndAttachmentInfo(diagram, relationship, RelationshipEnd::target)};
}

TEST(RouteDragInitialHighlight, TargetsThePressedPartWithNothingCollapsed) {
  Route route = routeThrough({{0, 0}, {4, 0}, {4, 3}, {9, 3}});
  EXPECT_EQ(initialHighlightForPointerToDraggedPart(RouteMidPointPointer{1}.innerPartPointer(), route),
            (RouteDragAdjustmentHighlight{RouteDragAdjustmentHighlightTarget::point({4, 3}), {}}));
  EXPECT_EQ(initialHighlightForPointerToDraggedPart(RouteInnerPartPointer::segment({2}), route),
            (RouteDragAdjustmentHighlight{RouteDragAdjustmentHighlightTarget::segment(GridSegment::horizontal(4, 9, 3)), {}}));
}

TEST(RouteDragInitialHighlightDeathTest, PointerPastTheRouteStops) {
  Route route = routeThrough({{0, 0}, {4, 0}, {4, 3}, {9, 3}});
  Route straight = routeThrough({{0, 0}, {4, 0}});
  EXPECT_DEATH(initialHighlightForPointerToDraggedPart(RouteInnerPartPointer::midPoint({2}), route),
               "Invalid pointer to a mid point");
  EXPECT_DEATH(initialHighlightForPointerToDraggedPart(RouteInnerPartPointer::midPoint({0}), straight),
               "Invalid pointer to a mid point");
  EXPECT_DEATH(initialHighlightForPointerToDraggedPart(RouteInnerPartPointer::midPoint({-1}), route),
               "Invalid pointer to a mid point");
  EXPECT_DEATH(initialHighlightForPointerToDraggedPart(RouteInnerPartPointer::segment({3}), route),
               "Invalid pointer to a segment");
}

// A drag onto where the part already lies keeps every point and only marks the route adjusted.
TEST(RouteDragRun, DragOntoItsOwnPositionKeepsThePointsAndMarksTheRouteAdjusted) {
  Diagram diagram = relationshipsDiagram();
  for (const RelationshipId& relationship : {RelationshipId("r"), RelationshipId("s"), RelationshipId("q")}) {
    SCOPED_TRACE(relationship.rawIdentifier());
    RouteDragAdjustmentAlgorithm algorithm = algorithmFor(diagram, relationship);
    const Route& stored = algorithm.route;
    ASSERT_EQ(stored.adjustmentState(), RouteAdjustmentState::default_);
    for (std::size_t index = 0; index < stored.gridSegments().size(); ++index) {
      const GridSegment& segment = stored.gridSegments()[index];
      RouteDragAdjustmentResult result = runRouteDragAdjustment(
          algorithm, RouteDragAdjustment(RouteSegmentPointer{std::int64_t(index)}, segment.startPoint()), {true});
      EXPECT_EQ(result.route.gridPoints(), stored.gridPoints());
      EXPECT_EQ(result.route.adjustmentState(), RouteAdjustmentState::adjusted);
      EXPECT_EQ(result.highlight, (RouteDragAdjustmentHighlight{RouteDragAdjustmentHighlightTarget::segment(segment), {}}));
    }
    for (std::size_t index = 0; index < stored.midPoints().size(); ++index) {
      const GridPoint point = stored.midPoints()[index].gridPoint;
      RouteDragAdjustmentResult result =
          runRouteDragAdjustment(algorithm, RouteDragAdjustment(RouteMidPointPointer{std::int64_t(index)}, point), {true});
      EXPECT_EQ(result.route.gridPoints(), stored.gridPoints());
      EXPECT_EQ(result.route.adjustmentState(), RouteAdjustmentState::adjusted);
      EXPECT_EQ(result.highlight, (RouteDragAdjustmentHighlight{RouteDragAdjustmentHighlightTarget::point(point), {}}));
    }
  }
}

TEST(RouteDragRun, SegmentDraggedAcrossItsLineRebuildsTheRouteThroughTheNewLine) {
  Diagram diagram = relationshipsDiagram();
  RouteDragAdjustmentAlgorithm algorithm = algorithmFor(diagram, "r");
  ASSERT_EQ(algorithm.route.gridSegments().size(), 1u);
  RouteDragAdjustmentResult result =
      runRouteDragAdjustment(algorithm, RouteDragAdjustment(RouteSegmentPointer{0}, GridPoint(7, 8)), {true});
  EXPECT_EQ(result.route.adjustmentState(), RouteAdjustmentState::adjusted);
  EXPECT_EQ(result.route.sourceEndPoint().gridPoint, GridPoint(4, 2));
  ASSERT_TRUE(result.highlight.target.is<GridSegment>());
  EXPECT_EQ(result.highlight.target.as<GridSegment>().line, GridLine(8, GridOrientation::horizontal));
  EXPECT_TRUE(result.highlight.collapsedPaths.empty());
  bool runsAlongTheLine = false;
  for (const GridSegment& segment : result.route.gridSegments())
    runsAlongTheLine = runsAlongTheLine || segment.line == GridLine(8, GridOrientation::horizontal);
  EXPECT_TRUE(runsAlongTheLine);
}

}  // namespace
}  // namespace plexa_model
