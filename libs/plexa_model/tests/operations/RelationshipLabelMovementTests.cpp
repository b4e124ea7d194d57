#include "plexa_model/operations/RelationshipLabelMovement.h"

#include <gtest/gtest.h>

#include "operations/RelationshipOperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace relationshipoperationstest;

class RelationshipLabelMovementTest : public testing::Test {
 protected:
  // Two labels so that bringing one to the front shows.
  Diagram diagram = relationshipsDiagram();

  RelationshipLabelMovementEffect move(const LabelId& label, SubGridVector delta) {
    RelationshipLabelMovementForwardSpecification forward{label, delta};
    backward_ = computeBackwardRelationshipLabelMovementSpecification(diagram, forward);
    return moveRelationshipLabel(diagram, RelationshipLabelMovementSpecification::forward(forward));
  }
  void undo() { moveRelationshipLabel(diagram, RelationshipLabelMovementSpecification::backward(*backward_)); }

  std::optional<RelationshipLabelMovementBackwardSpecification> backward_;
};

TEST_F(RelationshipLabelMovementTest, MovedLabelBecomesAdjustedAndFrontMostAndUndoRestoresIt) {
  const Diagram before = diagram;
  ASSERT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"l", "m"}));

  EXPECT_EQ(move("l", SubGridVector(3, -2)), (RelationshipLabelMovementEffect{"r", "l"}));
  const RelationshipLabel& moved = diagram.loadRelationshipLabel("l");
  EXPECT_EQ(moved.geometry, RelationshipLabelGeometry(SubGridPoint(17, 2), GridSize(2, 2)));
  EXPECT_EQ(moved.adjustmentState, RelationshipLabelAdjustmentState::adjusted);
  EXPECT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"m", "l"}));
  // Nothing else moves.
  EXPECT_EQ(diagram.loadRelationship("r").geometry.route(), before.loadRelationship("r").geometry.route());
  expectFrameUnionCurrent(diagram);

  undo();
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipLabelMovementTest, ZeroMoveStillMarksTheLabelAdjusted) {
  move("l", SubGridVector(0, 0));
  EXPECT_EQ(diagram.loadRelationshipLabel("l").adjustmentState, RelationshipLabelAdjustmentState::adjusted);
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry.center, SubGridPoint(14, 4));
}

TEST_F(RelationshipLabelMovementTest, SecondMoveUndoneKeepsTheFirst) {
  move("l", SubGridVector(2, 0));
  move("l", SubGridVector(0, 2));
  undo();
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry.center, SubGridPoint(16, 4));
  EXPECT_EQ(diagram.loadRelationshipLabel("l").adjustmentState, RelationshipLabelAdjustmentState::adjusted);
}

TEST_F(RelationshipLabelMovementTest, InteractionShowsTheSameMoveWithoutChangingTheDiagram) {
  RelationshipLabelMovementInteractionBeginEffect begin = beginRelationshipLabelMovementInteraction(diagram, "l");
  EXPECT_EQ(begin.orderChange, ObjectsOrderChange({}, {}, {{"l", 1}}));
  RelationshipLabelMovementInteractionUpdateEffect update =
      updateRelationshipLabelMovementInteraction(diagram, "l", SubGridVector(3, -2));
  EXPECT_EQ(update.geometryChange.relationshipLabelIdentifiersToGeometries(),
            (ObjectsGeometryChange::RelationshipLabelGeometries{{"l", RelationshipLabelGeometry(SubGridPoint(17, 2), GridSize(2, 2))}}));
  EXPECT_TRUE(update.geometryChange.relationshipIdentifiersToGeometries().empty());
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry.center, SubGridPoint(14, 4));

  move("l", SubGridVector(3, -2));
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry, update.geometryChange.relationshipLabelIdentifiersToGeometries().at("l"));
}

TEST_F(RelationshipLabelMovementTest, MissingLabel) {
  // The begin passes over a missing label; everything after it throws and changes nothing.
  EXPECT_EQ(beginRelationshipLabelMovementInteraction(diagram, "none").orderChange, ObjectsOrderChange({}, {}, {}));
  const Diagram before = diagram;
  const DiagramError missing = DiagramError::relationshipLabelMissing("none");
  expectThrows([&] { updateRelationshipLabelMovementInteraction(diagram, "none", SubGridVector(1, 1)); }, missing);
  expectThrows([&] { computeBackwardRelationshipLabelMovementSpecification(diagram, {"none", SubGridVector(1, 1)}); },
               missing);
  expectThrows([&] {
    moveRelationshipLabel(diagram, RelationshipLabelMovementSpecification::forward({"none", SubGridVector(1, 1)}));
  }, missing);
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
