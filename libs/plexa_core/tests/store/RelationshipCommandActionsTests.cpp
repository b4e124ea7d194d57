// The relationship commands' actions (routes reset, reversal, end locks): built from the
// selection and reduced by the document store in every undo mode.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/operations/RelationshipEndLocking.h"
#include "plexa_model/operations/RelationshipPositionResets.h"

namespace plexa_core {
namespace {

using plexa_model::RelationshipEnd;
using plexa_model::RelationshipEndLockOperation;
using store_test_support::LoadedDocumentFixture;
using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;

using CommandRelationshipSet = std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>;

const plexa_model::Diagram::RelationshipIdentifier commandR0 = storeTestRelationship("r0");
const plexa_model::Diagram::RelationshipIdentifier commandR1 = storeTestRelationship("r1");

// The loaded document (r0 and r1 at fixed anchors) with helpers that select and point as a user
// would before a command.
struct RelationshipCommandsFixture : LoadedDocumentFixture {
  void select(const std::vector<std::string>& elements, const CommandRelationshipSet& relationships) {
    std::vector<plexa_model::Diagram::ElementIdentifier> elementIdentifiers;
    for (const std::string& element : elements) elementIdentifiers.push_back(storeTestElement(element));
    store->dispatch(SelectionAction::set(CanvasSelection::ofObjects(elementIdentifiers, relationships)).wrapped());
  }
  // e1 hovered with its hover menu shown, so that clearing shows.
  void pointAtE1() {
    store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
                                                    CanvasHoverMenuTarget::element(storeTestElement("e1")),
                                                    CanvasHoverMenuTrigger::direct})
                        .wrapped());
  }
  CommandRelationshipSet selectedRelationships() const { return state().canvasState.selection.relationshipIdentifiers(); }
  bool selectsRelationshipsAlone(const CommandRelationshipSet& relationships) const {
    return selectedRelationships() == relationships && state().canvasState.selection.elementIdentifiers().empty();
  }
  bool pointerDecorationsCleared() const {
    return state().canvasState.hover == CanvasHover::none() &&
           state().canvasState.hoverMenuDisplayState == CanvasHoverMenuDisplayState::initial() &&
           !state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu());
  }
  plexa_model::AttachmentKind endKind(const plexa_model::Diagram::RelationshipIdentifier& relationship,
                                      RelationshipEnd end) const {
    return state().diagram.loadAttachment(relationship, end).kind;
  }
  // Dispatches, then checks the selection and that hover and menu went, after pointing at e1.
  void dispatchExpectingSelection(const DocumentAction& action, const CommandRelationshipSet& relationships) {
    pointAtE1();
    store->dispatch(action);
    EXPECT_TRUE(errors->errors().empty());
    EXPECT_TRUE(selectsRelationshipsAlone(relationships));
    EXPECT_TRUE(pointerDecorationsCleared());
  }
};

TEST(RelationshipCommandActionsTest, NoActionWithOnlyElementsOrNothingSelected) {
  RelationshipCommandsFixture f;
  for (const std::vector<std::string>& elements : {std::vector<std::string>{}, std::vector<std::string>{"e0", "e1"}}) {
    f.select(elements, {});
    EXPECT_FALSE(RelationshipsRoutesResetAction::fromState(f.state()).has_value());
    EXPECT_FALSE(RelationshipsReversalAction::fromState(f.state()).has_value());
    EXPECT_FALSE(RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(RelationshipEnd::source, f.state()));
    EXPECT_FALSE(RelationshipsLockAction::applyingOperationToBothEndsOfSingleSelectedRelationship(
        RelationshipEndLockOperation::lock, f.state()));
    EXPECT_FALSE(RelationshipsLockAction::applyingOperationToBothEndsOfAllSelectedRelationships(
        RelationshipEndLockOperation::unlock, f.state()));
  }
}

TEST(RelationshipsRoutesResetTest, ResetsEverySelectedRelationshipAndUndoesToTheRecordedRoutes) {
  RelationshipCommandsFixture f;
  f.select({"e0"}, {commandR0});
  std::optional<RelationshipsRoutesResetAction> single = RelationshipsRoutesResetAction::fromState(f.state());
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(single->title(), DocumentUndoableActionTitle::resetRelationshipRoute(false));

  f.select({"e0", "e2"}, {commandR0, commandR1});
  const std::optional<RelationshipsRoutesResetAction> reset = RelationshipsRoutesResetAction::fromState(f.state());
  ASSERT_TRUE(reset.has_value());
  EXPECT_EQ(reset->forwardSpecification.relationshipIdentifiers, (CommandRelationshipSet{commandR0, commandR1}));
  EXPECT_EQ(reset->title(), DocumentUndoableActionTitle::resetRelationshipRoute(true));

  // The routes a fresh reset of the loaded diagram gives, worked out on a copy of this small one.
  plexa_model::Diagram expected = f.state().diagram;
  plexa_model::resetRelationshipsRoutes(expected, plexa_model::RelationshipsRoutesResetOperationSpecification::forward(
                                                      reset->forwardSpecification));
  const plexa_model::RelationshipGeometry loadedR0 = f.state().diagram.loadRelationship(commandR0).geometry;

  f.dispatchExpectingSelection(reset->wrapped(), {commandR0, commandR1});
  EXPECT_EQ(f.state().diagram.loadRelationship(commandR0).geometry.route(), expected.loadRelationship(commandR0).geometry.route());
  EXPECT_EQ(f.state().diagram.loadRelationship(commandR1).geometry.route(), expected.loadRelationship(commandR1).geometry.route());

  f.dispatchExpectingSelection(DocumentAction::undo(), {commandR0, commandR1});
  EXPECT_EQ(f.state().diagram.loadRelationship(commandR0).geometry.route(), loadedR0.route());

  f.dispatchExpectingSelection(DocumentAction::redo(), {commandR0, commandR1});
  EXPECT_EQ(f.state().diagram.loadRelationship(commandR0).geometry.route(), expected.loadRelationship(commandR0).geometry.route());
}

TEST(RelationshipsReversalTest, ReversingElementsAndOneRelationshipSelectsOnlyThatRelationship) {
  RelationshipCommandsFixture f;
  const plexa_model::Relationship loaded = f.state().diagram.loadRelationship(commandR0);
  const auto loadedR1Source = f.state().diagram.loadRelationship(commandR1).sourceAttachmentIdentifier;
  f.select({"e0", "e1"}, {commandR0});
  const std::optional<RelationshipsReversalAction> reversal = RelationshipsReversalAction::fromState(f.state());
  ASSERT_TRUE(reversal.has_value());
  EXPECT_EQ(reversal->forwardSpecification.relationshipIdentifiers, CommandRelationshipSet{commandR0});
  EXPECT_EQ(reversal->title(), DocumentUndoableActionTitle::reverseRelationship(false));

  f.dispatchExpectingSelection(reversal->wrapped(), {commandR0});
  const plexa_model::Relationship& reversed = f.state().diagram.loadRelationship(commandR0);
  EXPECT_EQ(reversed.sourceAttachmentIdentifier, loaded.targetAttachmentIdentifier);
  EXPECT_EQ(reversed.targetAttachmentIdentifier, loaded.sourceAttachmentIdentifier);
  // The other relationship is left alone.
  EXPECT_EQ(f.state().diagram.loadRelationship(commandR1).sourceAttachmentIdentifier, loadedR1Source);

  f.dispatchExpectingSelection(DocumentAction::undo(), {commandR0});
  EXPECT_EQ(f.state().diagram.loadRelationship(commandR0).sourceAttachmentIdentifier, loaded.sourceAttachmentIdentifier);
  EXPECT_EQ(f.state().diagram.loadRelationship(commandR0).geometry.route(), loaded.geometry.route());

  f.dispatchExpectingSelection(DocumentAction::redo(), {commandR0});
  EXPECT_EQ(f.state().diagram.loadRelationship(commandR0).sourceAttachmentIdentifier, loaded.targetAttachmentIdentifier);
}

TEST(RelationshipsLockTest, SingleRelationshipLocksNeedExactlyOneSelectedRelationship) {
  RelationshipCommandsFixture f;
  f.select({"e1"}, {commandR0, commandR1});
  EXPECT_FALSE(RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(RelationshipEnd::source, f.state()));
  EXPECT_FALSE(RelationshipsLockAction::applyingOperationToBothEndsOfSingleSelectedRelationship(
      RelationshipEndLockOperation::lock, f.state()));

  const std::optional<RelationshipsLockAction> all =
      RelationshipsLockAction::applyingOperationToBothEndsOfAllSelectedRelationships(RelationshipEndLockOperation::unlock,
                                                                                      f.state());
  ASSERT_TRUE(all.has_value());
  const plexa_model::RelationshipEndSet both = plexa_model::bothRelationshipEnds();
  EXPECT_EQ(all->forwardSpecification.relationshipIdentifiersToEnds,
            (std::unordered_map<plexa_model::Diagram::RelationshipIdentifier, plexa_model::RelationshipEndSet>{
                {commandR0, both}, {commandR1, both}}));
  EXPECT_EQ(all->title(), DocumentUndoableActionTitle::unlockRelationshipEnd(true));

  const plexa_model::AttachmentKind fixedSource = f.endKind(commandR1, RelationshipEnd::source);
  f.dispatchExpectingSelection(all->wrapped(), {commandR0, commandR1});
  for (const auto& relationship : {commandR0, commandR1})
    for (RelationshipEnd end : {RelationshipEnd::source, RelationshipEnd::target})
      EXPECT_TRUE(f.endKind(relationship, end).isDynamic());

  f.dispatchExpectingSelection(DocumentAction::undo(), {commandR0, commandR1});
  EXPECT_EQ(f.endKind(commandR1, RelationshipEnd::source), fixedSource);
  EXPECT_FALSE(f.endKind(commandR0, RelationshipEnd::target).isDynamic());

  f.dispatchExpectingSelection(DocumentAction::redo(), {commandR0, commandR1});
  EXPECT_TRUE(f.endKind(commandR1, RelationshipEnd::source).isDynamic());
}

TEST(RelationshipsLockTest, TogglingOneEndUnlocksAFixedEndThenLocksItAgain) {
  RelationshipCommandsFixture f;
  f.select({"e0", "e2"}, {commandR0});
  const plexa_model::AttachmentKind fixedTarget = f.endKind(commandR0, RelationshipEnd::target);
  ASSERT_FALSE(fixedTarget.isDynamic());

  const std::optional<RelationshipsLockAction> unlock =
      RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(RelationshipEnd::target, f.state());
  ASSERT_TRUE(unlock.has_value());
  EXPECT_EQ(unlock->forwardSpecification.operation, RelationshipEndLockOperation::unlock);
  EXPECT_EQ(unlock->forwardSpecification.relationshipIdentifiersToEnds.at(commandR0),
            plexa_model::RelationshipEndSet{RelationshipEnd::target});
  EXPECT_EQ(unlock->title(), DocumentUndoableActionTitle::unlockRelationshipEnd(false));
  f.dispatchExpectingSelection(unlock->wrapped(), {commandR0});
  EXPECT_TRUE(f.endKind(commandR0, RelationshipEnd::target).isDynamic());
  EXPECT_FALSE(f.endKind(commandR0, RelationshipEnd::source).isDynamic());

  const std::optional<RelationshipsLockAction> lock =
      RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(RelationshipEnd::target, f.state());
  ASSERT_TRUE(lock.has_value());
  EXPECT_EQ(lock->forwardSpecification.operation, RelationshipEndLockOperation::lock);
  EXPECT_EQ(lock->title(), DocumentUndoableActionTitle::lockRelationshipEnd(false));
  f.dispatchExpectingSelection(lock->wrapped(), {commandR0});
  EXPECT_FALSE(f.endKind(commandR0, RelationshipEnd::target).isDynamic());

  // Both ends of the one relationship, whatever their kinds: plural title.
  const std::optional<RelationshipsLockAction> both =
      RelationshipsLockAction::applyingOperationToBothEndsOfSingleSelectedRelationship(RelationshipEndLockOperation::lock,
                                                                                       f.state());
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->forwardSpecification.relationshipIdentifiersToEnds.at(commandR0), plexa_model::bothRelationshipEnds());
  EXPECT_EQ(both->title(), DocumentUndoableActionTitle::lockRelationshipEnd(true));

  f.dispatchExpectingSelection(DocumentAction::undo(), {commandR0});
  EXPECT_TRUE(f.endKind(commandR0, RelationshipEnd::target).isDynamic());
  f.dispatchExpectingSelection(DocumentAction::undo(), {commandR0});
  EXPECT_EQ(f.endKind(commandR0, RelationshipEnd::target), fixedTarget);
}

TEST(RelationshipsCommandsTest, AMissingRelationshipReportsTheErrorAndLeavesTheSelection) {
  RelationshipCommandsFixture f;
  f.select({"e1"}, {});
  const RelationshipsReversalAction reversal{{{storeTestRelationship("gone")}}, {{storeTestRelationship("gone")}}};
  f.store->dispatch(reversal.wrapped());
  EXPECT_FALSE(f.errors->errors().empty());
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofElements(std::vector{storeTestElement("e1")}));
}

// A selection may outlive its relationship (a palette edit that removed its type leaves it): the
// commands skip what the diagram lacks, so no action is built for it and the reducer refuses none.
TEST(RelationshipCommandActionsTest, SelectedRelationshipsTheDiagramLacksAreSkipped) {
  DocumentState state(store_test_support::storeTestConfiguration());
  state.diagram = store_test_support::loadedDocumentDiagram();
  const plexa_model::Diagram::RelationshipIdentifier gone = storeTestRelationship("gone");
  state.canvasState.selection = CanvasSelection::ofRelationships(std::vector{gone});
  EXPECT_FALSE(RelationshipsReversalAction::fromState(state).has_value());
  EXPECT_FALSE(RelationshipsRoutesResetAction::fromState(state).has_value());
  EXPECT_FALSE(RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(RelationshipEnd::source, state)
                   .has_value());
  EXPECT_FALSE(RelationshipsLockAction::applyingOperationToBothEndsOfAllSelectedRelationships(
                   RelationshipEndLockOperation::lock, state)
                   .has_value());
  EXPECT_FALSE(RelationshipLabelsRemovalAction::fromState(state).has_value());
  EXPECT_FALSE(RelationshipLabelsPositionsResetAction::fromState(state).has_value());

  // Beside one that is there: that one alone, and it counts as the single selected one.
  state.canvasState.selection = CanvasSelection::ofRelationships(std::vector{gone, commandR0});
  const std::optional<RelationshipsReversalAction> reversal = RelationshipsReversalAction::fromState(state);
  ASSERT_TRUE(reversal.has_value());
  EXPECT_EQ(reversal->forwardSpecification.relationshipIdentifiers,
            plexa_model::Diagram::RelationshipIdentifierSet{commandR0});
  EXPECT_TRUE(
      RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(RelationshipEnd::source, state).has_value());
}

TEST(RelationshipCommandActionsTest, DebugDescriptionsListIdentifiersInOrder) {
  const RelationshipsLockAction lock{
      plexa_model::RelationshipsLockForwardSpecification{
          {{commandR1, {RelationshipEnd::target, RelationshipEnd::source}}, {commandR0, {RelationshipEnd::target}}},
          RelationshipEndLockOperation::lock},
      {}};
  const struct {
    std::string description;
    std::string expected;
  } cases[] = {
      {RelationshipsRoutesResetAction{{{commandR1, commandR0}}, {plexa_model::ObjectsGeometryChange::empty()}}.debugDescription(),
       "RelationshipsRoutesResetAction(identifiers=[r0, r1])"},
      {RelationshipsReversalAction{{{commandR1}}, {{commandR1}}}.debugDescription(),
       "RelationshipsReversalAction(identifiers=[r1])"},
      {lock.debugDescription(), R"(RelationshipsLockAction(operation=lock, identifiersToEnds=["r0: [target]", "r1: [source, target]"]))"},
  };
  for (const auto& testCase : cases) EXPECT_EQ(testCase.description, testCase.expected);
}

}  // namespace
}  // namespace plexa_core
