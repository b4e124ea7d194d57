#include "plexa_model/operations/ObjectsMovement.h"

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "operations/OperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace elementedittest;
using operationstest::asVector;
using operationstest::expectSameDiagram;

const GridVector delta(5, -3);

// Moving a and c (indices 0 and 2 of 4): u (a -> c) is moved whole with its label n; r (a -> b)
// and s (b -> c) are re-routed at one end; v (b -> d) is not touched.
class ObjectsMovementTest : public ::testing::Test {
 protected:
  Diagram diagram = editFixture();
  const ElementIdSet moved{"a", "c"};

  ObjectsMovementEffect moveForward(const ElementIdSet& elements, GridVector by) {
    return moveObjects(diagram, ObjectsMovementOperationSpecification::forward({elements, by}));
  }
};

TEST_F(ObjectsMovementTest, RelationshipsWithBothEndsOnMovedElementsAndTheirLabelsAreTranslated) {
  const ObjectsMovementInteractionUpdateEffect update = updateObjectsMovementInteraction(diagram, moved, delta);
  const ObjectsGeometryChange& change = update.geometryChange;

  for (const char* element : {"a", "c"}) {
    const ElementGeometry& before = diagram.loadElement(ElementId(element)).geometry;
    EXPECT_EQ(change.elementIdentifiersToGeometries().at(ElementId(element)),
              ElementGeometry(GridRect(before.frame.origin + delta, before.frame.size), before.captionInset));
  }
  const Route& oldRoute = diagram.loadRelationship("u").geometry.route();
  const Route& newRoute = change.relationshipIdentifiersToGeometries().at(RelationshipId("u")).route();
  EXPECT_EQ(newRoute.sourceEndPoint().gridPoint, oldRoute.sourceEndPoint().gridPoint + delta);
  EXPECT_EQ(newRoute.targetEndPoint().gridPoint, oldRoute.targetEndPoint().gridPoint + delta);
  EXPECT_EQ(newRoute.sourceEndPoint().direction, oldRoute.sourceEndPoint().direction);
  ASSERT_EQ(newRoute.midPoints().size(), oldRoute.midPoints().size());
  for (std::size_t index = 0; index < oldRoute.midPoints().size(); ++index) {
    EXPECT_EQ(newRoute.midPoints()[index].gridPoint, oldRoute.midPoints()[index].gridPoint + delta);
    EXPECT_EQ(newRoute.midPoints()[index].directionChange, oldRoute.midPoints()[index].directionChange);
  }
  EXPECT_EQ(newRoute.ordering(), oldRoute.ordering());
  EXPECT_EQ(newRoute.adjustmentState(), oldRoute.adjustmentState());

  // Off the route's middle, n still moves by exactly twice the delta in half units.
  const RelationshipLabelGeometry& n = diagram.loadRelationshipLabel("n").geometry;
  EXPECT_EQ(change.relationshipLabelIdentifiersToGeometries().at(LabelId("n")),
            RelationshipLabelGeometry(n.center + SubGridPoint(10, -6), n.size));

  EXPECT_EQ(change.elementIdentifiers(), moved);
  EXPECT_EQ(change.relationshipIdentifiers(), (RelationshipIdSet{"r", "s", "u"}));
  EXPECT_EQ(change.relationshipLabelIdentifiers(), (LabelIdSet{"l", "m", "n"}));
  // Only re-routed relationships report the loops they lost.
  EXPECT_TRUE(update.relationshipIdentifiersToCollapsedPaths.contains(RelationshipId("r")));
  EXPECT_TRUE(update.relationshipIdentifiersToCollapsedPaths.contains(RelationshipId("s")));
  EXPECT_FALSE(update.relationshipIdentifiersToCollapsedPaths.contains(RelationshipId("u")));
}

TEST_F(ObjectsMovementTest, ARelationshipWithOneEndOnAMovedElementFollowsAtThatEndOnly) {
  const ObjectsGeometryChange change = updateObjectsMovementInteraction(diagram, {"b"}, GridVector(0, 6)).geometryChange;
  const Route& oldRoute = diagram.loadRelationship("r").geometry.route();
  const Route& newRoute = change.relationshipIdentifiersToGeometries().at(RelationshipId("r")).route();
  // r leaves a's right anchor as before and now ends on b's moved frame.
  EXPECT_EQ(newRoute.sourceEndPoint(), oldRoute.sourceEndPoint());
  const GridPoint end = newRoute.targetEndPoint().gridPoint;
  const GridRect movedB(20, 6, 8, 4);
  EXPECT_TRUE(end.x >= movedB.minX() && end.x <= movedB.maxX() && end.y >= movedB.minY() && end.y <= movedB.maxY());
  EXPECT_TRUE(change.relationshipLabelIdentifiersToGeometries().contains(LabelId("l")));
}

TEST_F(ObjectsMovementTest, UpdateShowsWhatTheForwardMovementWritesAndChangesNothing) {
  const Diagram before = diagram;
  const ObjectsGeometryChange shown = updateObjectsMovementInteraction(diagram, moved, delta).geometryChange;
  expectSameDiagram(diagram, before);

  const ObjectsMovementEffect effect = moveForward(moved, delta);
  EXPECT_EQ(effect.elementIdentifiers, shown.elementIdentifiers());
  EXPECT_EQ(effect.relationshipIdentifiers, shown.relationshipIdentifiers());
  EXPECT_EQ(effect.relationshipLabelIdentifiers, shown.relationshipLabelIdentifiers());
  for (const auto& [element, geometry] : shown.elementIdentifiersToGeometries())
    EXPECT_EQ(diagram.loadElement(element).geometry, geometry);
  EXPECT_EQ(diagram.loadRelationshipLabel("n").geometry,
            shown.relationshipLabelIdentifiersToGeometries().at(LabelId("n")));
  // Every route as the drag showed it, ordered with the moved elements in front, where the
  // movement has just brought them.
  for (const auto& [relationship, geometry] : shown.relationshipIdentifiersToGeometries())
    EXPECT_EQ(diagram.loadRelationship(relationship).geometry.route(), geometry.route()) << relationship.rawIdentifier();
}

TEST_F(ObjectsMovementTest, BeginBringsTheMovedElementsTheirRelationshipsAndLabelsToTheFront) {
  const Diagram before = diagram;
  const ObjectsMovementInteractionBeginEffect begin = beginObjectsMovementInteraction(diagram, moved);
  expectSameDiagram(diagram, before);
  EXPECT_EQ(begin.orderChange.elementIdentifiersToIndices(), (ObjectsOrderChange::ElementIndices{{"a", 2}, {"c", 3}}));
  EXPECT_EQ(begin.orderChange.relationshipIdentifiersToIndices(),
            (ObjectsOrderChange::RelationshipIndices{{"r", 1}, {"s", 2}, {"u", 3}}));
  EXPECT_EQ(begin.relationshipLabelIdentifiers, (LabelIdSet{"l", "m", "n"}));

  moveForward(moved, delta);
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"b", "d", "a", "c"}));
  EXPECT_EQ(asVector(diagram.allRelationshipIdentifiers()), (std::vector<RelationshipId>{"v", "r", "s", "u"}));
}

TEST_F(ObjectsMovementTest, ForwardAndBackwardNameTheSameObjectsAlsoForAZeroDelta) {
  const ObjectsMovementForwardSpecification forward{moved, GridVector(0, 0)};
  const ObjectsMovementBackwardSpecification backward = computeBackwardObjectsMovementSpecification(diagram, forward);
  const ObjectsMovementEffect done = moveObjects(diagram, ObjectsMovementOperationSpecification::forward(forward));
  const ObjectsMovementEffect undone = moveObjects(diagram, ObjectsMovementOperationSpecification::backward(backward));
  EXPECT_EQ(done, undone);
  EXPECT_EQ(done.relationshipIdentifiers, (RelationshipIdSet{"r", "s", "u"}));
  EXPECT_EQ(done.relationshipLabelIdentifiers, (LabelIdSet{"l", "m", "n"}));
}

TEST_F(ObjectsMovementTest, NoElementsMoveNothing) {
  const Diagram before = diagram;
  const ObjectsMovementInteractionBeginEffect begin = beginObjectsMovementInteraction(diagram, {});
  EXPECT_EQ(begin.orderChange, ObjectsOrderChange({}, {}, {}));
  EXPECT_TRUE(begin.relationshipLabelIdentifiers.empty());
  EXPECT_TRUE(updateObjectsMovementInteraction(diagram, {}, delta).geometryChange.elementIdentifiers().empty());
  EXPECT_EQ(moveForward({}, delta), ObjectsMovementEffect{});
  expectSameDiagram(diagram, before);
}

TEST_F(ObjectsMovementTest, FailuresLeaveTheDiagramAsItWas) {
  const Diagram before = diagram;
  expectThrows([&] { moveForward({"a", "gone"}, delta); }, DiagramError::elementMissing(ElementId("gone")));
  expectThrows([&] { beginObjectsMovementInteraction(diagram, {"gone"}); }, DiagramError::elementMissing(ElementId("gone")));
  expectThrows([&] { computeBackwardObjectsMovementSpecification(diagram, {{"gone"}, delta}); },
               DiagramError::elementMissing(ElementId("gone")));

  // A snapshot whose order change cannot be applied writes none of its geometries either.
  const ObjectsMovementBackwardSpecification broken{ObjectsGeometryChange({{"a", elementGeometry(90, 90, 8, 4, 2, 3)}}, {}, {}),
            ObjectsOrderChange({{"a", 7}}, {}, {})};
  expectThrows([&] { moveObjects(diagram, ObjectsMovementOperationSpecification::backward(broken)); },
               DiagramError::orderChangeFailure());
  const ObjectsMovementBackwardSpecification missing{ObjectsGeometryChange({}, {}, {{"gone", RelationshipLabelGeometry({}, {})}}),
                                                     ObjectsOrderChange({{"a", 3}}, {}, {})};
  expectThrows([&] { moveObjects(diagram, ObjectsMovementOperationSpecification::backward(missing)); },
               DiagramError::relationshipLabelMissing(LabelId("gone")));
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
