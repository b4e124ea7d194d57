#include "plexa_model/operations/RelationshipRouteDragAdjustment.h"

#include <gtest/gtest.h>

#include "operations/RelationshipOperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace relationshipoperationstest;

class RelationshipRouteDragAdjustmentTest : public testing::Test {
 protected:
  Diagram diagram = relationshipsDiagram();
  const Route& route(const RelationshipId& relationship) { return diagram.loadRelationship(relationship).geometry.route(); }
};

TEST_F(RelationshipRouteDragAdjustmentTest, BeginShowsThePressedPartAndTheLabelsUnderIt) {
  const Diagram before = diagram;
  // r runs along y = 2 from x = 4 to 10 through its label l (centre (7, 2)).
  RelationshipRouteDragAdjustmentInteractionBeginEffect begin =
      beginRelationshipRouteDragAdjustmentInteraction(diagram, "r", RouteInnerPartPointer::segment({0}));
  EXPECT_EQ(begin.initialGeometry.route(), route("r"));
  EXPECT_EQ(begin.initialHandleTarget.as<RelationshipHandleSegmentTarget>(),
            RelationshipHandleSegmentTarget::whole(GridSegment::horizontal(4, 10, 2)));
  EXPECT_EQ(begin.initialHighlight,
            (RouteDragAdjustmentHighlight{RouteDragAdjustmentHighlightTarget::segment(GridSegment::horizontal(4, 10, 2)), {}}));
  EXPECT_EQ(begin.identifiersOfAttachedLabels, LabelIdSet{"l"});
  EXPECT_EQ(begin.identifiersOfCoveredLabels, LabelIdSet{"l"});
  EXPECT_EQ(begin.orderChange, ObjectsOrderChange({}, {{"r", 2}}, {{"l", 1}}));

  // s's label m lies away from its first bend.
  ASSERT_FALSE(route("s").midPoints().empty());
  RelationshipRouteDragAdjustmentInteractionBeginEffect onBend =
      beginRelationshipRouteDragAdjustmentInteraction(diagram, "s", RouteInnerPartPointer::midPoint({0}));
  EXPECT_EQ(onBend.initialHandleTarget.as<RelationshipHandlePointTarget>().as<GridPoint>(), route("s").midPoints()[0].gridPoint);
  EXPECT_EQ(onBend.identifiersOfAttachedLabels, LabelIdSet{"m"});
  expectSameDiagram(diagram, before);

  expectThrows([&] { beginRelationshipRouteDragAdjustmentInteraction(diagram, "none", RouteInnerPartPointer::segment({0})); },
               DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipRouteDragAdjustmentTest, UpdateMovesTheRouteAndItsLabelsOnly) {
  const Diagram before = diagram;
  RelationshipRouteDragAdjustmentInteractionUpdateEffect update = updateRelationshipRouteDragAdjustmentInteraction(
      diagram, "r", RouteDragAdjustment(RouteSegmentPointer{0}, GridPoint(7, 8)), {true});
  EXPECT_EQ(update.geometryChange.relationshipIdentifiers(), RelationshipIdSet{"r"});
  EXPECT_EQ(update.geometryChange.relationshipLabelIdentifiers(), LabelIdSet{"l"});
  EXPECT_TRUE(update.geometryChange.elementIdentifiersToGeometries().empty());
  const Route& dragged = update.geometryChange.relationshipIdentifiersToGeometries().at("r").route();
  EXPECT_EQ(dragged.adjustmentState(), RouteAdjustmentState::adjusted);
  ASSERT_TRUE(update.highlight.target.is<GridSegment>());
  EXPECT_EQ(update.handleTarget.as<RelationshipHandleSegmentTarget>(),
            RelationshipHandleSegmentTarget::whole(update.highlight.target.as<GridSegment>()));
  expectSameDiagram(diagram, before);

  // On its own line the route keeps its shape, but the labels still come with the change.
  RelationshipRouteDragAdjustmentInteractionUpdateEffect still = updateRelationshipRouteDragAdjustmentInteraction(
      diagram, "r", RouteDragAdjustment(RouteSegmentPointer{0}, GridPoint(6, 2)), {false});
  EXPECT_EQ(still.geometryChange.relationshipIdentifiersToGeometries().at("r").route().gridPoints(), route("r").gridPoints());
  EXPECT_EQ(still.geometryChange.relationshipLabelIdentifiers(), LabelIdSet{"l"});
  EXPECT_EQ(still.identifiersOfCoveredLabels, LabelIdSet{"l"});
}

TEST_F(RelationshipRouteDragAdjustmentTest, ForwardStoresTheComputedRouteAndBackwardRestoresEverything) {
  const Diagram before = diagram;
  RelationshipRouteDragAdjustmentForwardSpecification forward{
      "r", RouteDragAdjustment(RouteSegmentPointer{0}, GridPoint(7, 8)), {true}};
  auto update = updateRelationshipRouteDragAdjustmentInteraction(diagram, "r", forward.dragAdjustment,
                                                                forward.dragAdjustmentOptions);
  RelationshipRouteDragAdjustmentBackwardSpecification backward =
      computeBackwardRelationshipRouteDragAdjustmentSpecification(diagram, forward);

  RelationshipRouteDragAdjustmentEffect effect =
      adjustRelationshipRoute(diagram, RelationshipRouteDragAdjustmentSpecification::forward(forward));
  EXPECT_EQ(effect, (RelationshipRouteDragAdjustmentEffect{"r", {"l"}}));
  EXPECT_EQ(route("r"), update.geometryChange.relationshipIdentifiersToGeometries().at("r").route());
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry,
            update.geometryChange.relationshipLabelIdentifiersToGeometries().at("l"));
  EXPECT_EQ(asVector(diagram.allRelationshipIdentifiers()).back(), RelationshipId("r"));
  expectFrameUnionCurrent(diagram);

  EXPECT_EQ(adjustRelationshipRoute(diagram, RelationshipRouteDragAdjustmentSpecification::backward(backward)), effect);
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipRouteDragAdjustmentTest, MissingObjectsThrowAndChangeNothing) {
  const Diagram before = diagram;
  const RouteDragAdjustment drag(RouteSegmentPointer{0}, GridPoint(7, 8));
  expectThrows([&] { updateRelationshipRouteDragAdjustmentInteraction(diagram, "none", drag, {}); },
               DiagramError::relationshipMissing("none"));
  expectThrows([&] { computeBackwardRelationshipRouteDragAdjustmentSpecification(diagram, {"none", drag, {}}); },
               DiagramError::relationshipMissing("none"));
  Diagram withoutB = diagram;
  withoutB.data.elements.mutate().erase("b");
  expectThrows([&] { adjustRelationshipRoute(withoutB, RelationshipRouteDragAdjustmentSpecification::forward({"r", drag, {}})); },
               DiagramError::elementMissing("b"));
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
