// Relationship insertion: the drag's target under the mouse, the insertion's builder from the
// running session, and the debug descriptions of both actions.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RelationshipInsertionTestSupport.h"
#include "plexa_core/test_support/ServiceFakes.h"

namespace plexa_core::relationship_insertion_test_support {
namespace {

struct InsertionDragFixture : RelationshipInsertionFixture {
  std::optional<RelationshipInsertionSessionAction> drag(
      const vellox::Point& position, const ElementInteractiveAnchorPointer& source, SelectionMode mode,
      const std::optional<ElementAttachmentOverlayDisplayAction>& overlayAction = std::nullopt) const {
    return RelationshipInsertionSessionAction::forMouseDrag(position, canvas(), state(), source, mode, overlayAction);
  }

};

// ---- Insertion drag -----------------------------------------------------------------------

TEST(RelationshipInsertionDrag, CanvasCoordinatesGoToTheNearestGridUnitWithTiesToEven) {
  InsertionDragFixture f;
  ASSERT_EQ(f.state().canvasState.scale.gridSpacing, 18);
  ASSERT_EQ(f.state().canvasState.scale.zoomFactor(), 1.0f);
  f.begin(rightOfE0, pointTarget(7, 2));
  struct Case {
    float canvasX;
    std::int64_t gridX;
  };
  // 27 and 45 are halves (1.5 and 2.5): both go to the even 2; 9 (0.5) to 0, 63 (3.5) to 4.
  for (const Case& c : {Case{27, 2}, Case{45, 2}, Case{9, 0}, Case{63, 4}, Case{46, 3}, Case{-27, -2}}) {
    SCOPED_TRACE(c.canvasX);
    EXPECT_EQ(f.drag(vellox::Point(c.canvasX, 162), rightOfE0, SelectionMode::regular),
              std::optional(RelationshipInsertionSessionAction::updateTarget(pointTarget(c.gridX, 9))));
  }
  // y rounds the same way.
  EXPECT_EQ(f.drag(vellox::Point(162, 27), rightOfE0, SelectionMode::regular),
            std::optional(RelationshipInsertionSessionAction::updateTarget(pointTarget(9, 2))));
}

TEST(RelationshipInsertionDrag, APointRoundingToTheSourceAnchorMovesOneUnitOutwards) {
  InsertionDragFixture f;
  struct Case {
    std::optional<GridRectEdge> edge;
    vellox::Point position;
    GridPoint expected;
  };
  const std::vector<Case> cases{
      {std::nullopt, vellox::Point(54, 36), GridPoint(3, 1)},     // the centre: up
      {std::nullopt, vellox::Point(60, 40), GridPoint(3, 1)},     // still rounds to the centre
      {GridRectEdge::right, vellox::Point(108, 36), GridPoint(7, 2)},
      {GridRectEdge::left, vellox::Point(0, 36), GridPoint(-1, 2)},
      {GridRectEdge::top, vellox::Point(54, 0), GridPoint(3, -1)},
      {GridRectEdge::bottom, vellox::Point(54, 72), GridPoint(3, 5)},
      {GridRectEdge::right, vellox::Point(54, 36), GridPoint(3, 2)},  // the centre is no anchor of a right-edge drag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y);
    const ElementInteractiveAnchorPointer source = anchorOf("e0", c.edge);
    EXPECT_EQ(relationshipInsertionTargetAtMousePoint(c.position, f.state(), source, SelectionMode::regular),
              pointTarget(c.expected.x.value, c.expected.y.value));
    EXPECT_EQ(relationshipInsertionTargetAtMousePoint(c.position, f.state(), source,
                                                      SelectionMode::mouseInsideSourceElement),
              RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(c.expected));
  }
  // The drag uses the same point.
  f.begin(centreOfE0, RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(GridPoint(4, 2)));
  EXPECT_EQ(f.drag(vellox::Point(54, 36), centreOfE0, SelectionMode::mouseInsideSourceElement),
            std::optional(RelationshipInsertionSessionAction::updateTarget(
                RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(GridPoint(3, 1)))));
}

TEST(RelationshipInsertionDrag, AMissingSourceElementIsReported) {
  InsertionDragFixture f;
  EXPECT_THROW(relationshipInsertionTargetAtMousePoint(vellox::Point(10, 10), f.state(), anchorOf("gone", std::nullopt),
                                                       SelectionMode::regular),
               plexa_model::DiagramError);
}

TEST(RelationshipInsertionDrag, NoActionWithoutARunningInsertionOrInsideOneGridCell) {
  InsertionDragFixture f;
  EXPECT_EQ(f.drag(vellox::Point(200, 130), rightOfE0, SelectionMode::regular), std::nullopt);
  // Another kind of session does not take relationship targets either.
  f.dispatch(RelationshipLabelInsertionSessionAction::begin(storeTestRelationship("r1"),
                                                            plexa_model::RelationshipLabelPosition::body)
                 .wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.drag(vellox::Point(200, 130), rightOfE0, SelectionMode::regular), std::nullopt);

  f.begin(rightOfE0, pointTarget(7, 2));
  // 130 / 18 ≈ 7.2 and 40 / 18 ≈ 2.2: the cell of the current target.
  EXPECT_EQ(f.drag(vellox::Point(130, 40), rightOfE0, SelectionMode::regular), std::nullopt);
  EXPECT_EQ(f.drag(vellox::Point(122, 44), rightOfE0, SelectionMode::regular), std::nullopt);
  EXPECT_EQ(f.drag(vellox::Point(140, 40), rightOfE0, SelectionMode::regular),
            std::optional(RelationshipInsertionSessionAction::updateTarget(pointTarget(8, 2))));
}

TEST(RelationshipInsertionDrag, AnOverlayShownInTheSameEventKeepsTheTargetAndAHiddenOneDoesNot) {
  InsertionDragFixture f;
  f.begin(rightOfE0, pointTarget(7, 2));
  f.showOverlayOnE1();
  ASSERT_TRUE(f.errors->errors().empty());
  const ElementAttachmentOverlayDisplayAction show = ElementAttachmentOverlayDisplayAction::show(
      ElementAttachmentOverlayTarget{storeTestElement("e1"), ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()},
      std::nullopt);

  // Even over an anchor of the overlay.
  EXPECT_EQ(f.drag(overCentreOfE1, rightOfE0, SelectionMode::regular, show), std::nullopt);
  EXPECT_EQ(f.drag(vellox::Point(200, 130), rightOfE0, SelectionMode::regular, show), std::nullopt);
  // A later event over the anchor targets it.
  EXPECT_EQ(f.drag(overCentreOfE1, rightOfE0, SelectionMode::regular),
            std::optional(RelationshipInsertionSessionAction::updateTarget(anchorTarget(centreOfE1))));
  // Inside the source element anchors are not looked for.
  EXPECT_EQ(f.drag(overCentreOfE1, rightOfE0, SelectionMode::mouseInsideSourceElement),
            std::optional(RelationshipInsertionSessionAction::updateTarget(
                RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(GridPoint(11, 2)))));
  // `hide` still computes the target in the same event.
  EXPECT_EQ(f.drag(vellox::Point(200, 130), rightOfE0, SelectionMode::regular, ElementAttachmentOverlayDisplayAction::hide()),
            std::optional(RelationshipInsertionSessionAction::updateTarget(pointTarget(11, 7))));

  // An anchor target equal to the session's gives nothing.
  f.dispatch(RelationshipInsertionSessionAction::updateTarget(anchorTarget(centreOfE1)).wrapped());
  EXPECT_EQ(f.drag(overCentreOfE1, rightOfE0, SelectionMode::regular), std::nullopt);
}

// ---- Insertion action ---------------------------------------------------------------------

TEST(RelationshipInsertionAction, IsBuiltOnlyFromARunningInsertionWhoseTargetIsAnAnchor) {
  InsertionDragFixture f;
  test_support::CountingUUIDGenerator identifiers("id-");
  const InsertionTypeIdentifier type("flow");
  const auto build = [&] {
    return RelationshipInsertionAction::fromState(f.state(), storeTestRelationship("new"), type, identifiers);
  };
  EXPECT_EQ(build(), std::nullopt);
  f.begin(centreOfE0, pointTarget(3, 9));
  EXPECT_EQ(build(), std::nullopt);
  f.dispatch(RelationshipInsertionSessionAction::updateTarget(
                 RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(GridPoint(3, 1)))
                 .wrapped());
  EXPECT_EQ(build(), std::nullopt);
  EXPECT_EQ(identifiers.count(), 0);

  f.dispatch(RelationshipInsertionSessionAction::updateTarget(anchorTarget(leftOfE1)).wrapped());
  const std::optional<RelationshipInsertionAction> action = build();
  ASSERT_TRUE(action.has_value());
  EXPECT_EQ(action->relationshipIdentifier, storeTestRelationship("new"));
  EXPECT_EQ(action->sourceAnchorPointer, centreOfE0);
  EXPECT_EQ(action->targetAnchorPointer, leftOfE1);
  EXPECT_EQ(action->sourceAttachmentIdentifier, plexa_model::Diagram::AttachmentIdentifier("id-1"));
  EXPECT_EQ(action->targetAttachmentIdentifier, plexa_model::Diagram::AttachmentIdentifier("id-2"));
  EXPECT_EQ(action->typeIdentifier, type);
  EXPECT_EQ(action->debugDescription(),
            "RelationshipInsertionAction(identifier=new, type=flow, "
            "source=ElementInteractiveAnchorPointer(elementIdentifier=e0, interactiveAnchor=ElementInteractiveAnchor.center), "
            "target=ElementInteractiveAnchorPointer(elementIdentifier=e1, interactiveAnchor=ElementInteractiveAnchor.edge(left)))");
}

TEST(RelationshipInsertionDescriptions, SessionActionsNameTheirCaseAndPayload) {
  const InsertionTypeDescriptor missing = InsertionTypeDescriptor::missing();
  EXPECT_EQ(RelationshipInsertionSessionAction::begin(centreOfE0, pointTarget(1, 2)).debugDescription(),
            "RelationshipInsertionSessionAction.begin(sourceAnchorPointer=" + centreOfE0.debugDescription() +
                ", target=" + pointTarget(1, 2).debugDescription() + ")");
  EXPECT_EQ(RelationshipInsertionSessionAction::updateTarget(pointTarget(1, 2)).debugDescription(),
            "RelationshipInsertionSessionAction.updateTarget(target=" + pointTarget(1, 2).debugDescription() + ")");
  EXPECT_EQ(RelationshipInsertionSessionAction::updateType(missing).debugDescription(),
            "RelationshipInsertionSessionAction.updateType(typeDescriptor=" + missing.debugDescription() + ")");
  EXPECT_EQ(RelationshipInsertionSessionAction::finish().debugDescription(), "RelationshipInsertionSessionAction.finish");
}

}  // namespace
}  // namespace plexa_core::relationship_insertion_test_support
