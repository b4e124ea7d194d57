#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LoadedDocumentFixture.h"
#include "plexa_core/store/CanvasUndoContinuation.h"
#include "plexa_core/store/DeleteRelationshipLabelsCommandTitle.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/DocumentStateRename.h"
#include "plexa_core/store/RelationshipEndLockCommandIcon.h"
#include "plexa_core/store/RenameObjectCommandTitle.h"
#include "plexa_core/store/ResetRelationshipRoutesCommandTitle.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

TEST(CommandTitles, EachTitleHasItsKeyAndEnglishText) {
  struct Case {
    std::string key;
    std::string_view englishText;
    std::string expectedKey;
    std::string_view expectedText;
  };
  const std::vector<Case> cases{
      {commandTitleKey(RenameObjectCommandTitle::editElementCaption),
       englishText(RenameObjectCommandTitle::editElementCaption), "commandTitle.document.editElementCaption",
       "Edit Element Caption"},
      {commandTitleKey(RenameObjectCommandTitle::editRelationshipLabel),
       englishText(RenameObjectCommandTitle::editRelationshipLabel), "commandTitle.document.editRelationshipLabel",
       "Edit Relationship Label"},
      {ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(false).key(),
       ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(false).englishText(),
       "commandTitle.document.resetRelationshipRoute", "Reset Relationship Route"},
      {ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(true).key(),
       ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(true).englishText(),
       "commandTitle.document.resetRelationshipRoute.plural", "Reset Relationship Routes"},
      {DeleteRelationshipLabelsCommandTitle::deleteRelationshipLabel(false).key(),
       DeleteRelationshipLabelsCommandTitle::deleteRelationshipLabel(false).englishText(),
       "commandTitle.document.deleteRelationshipLabel", "Delete Relationship Label"},
      {DeleteRelationshipLabelsCommandTitle::deleteRelationshipLabel(true).key(),
       DeleteRelationshipLabelsCommandTitle::deleteRelationshipLabel(true).englishText(),
       "commandTitle.document.deleteRelationshipLabel.plural", "Delete Relationship Labels"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key, c.expectedKey);
    EXPECT_EQ(c.englishText, c.expectedText) << c.expectedKey;
  }
}

TEST(CommandTitles, TheDefaultsArePluralAndTheElementCaption) {
  EXPECT_EQ(ResetRelationshipRoutesCommandTitle::default_(), ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(true));
  EXPECT_EQ(DeleteRelationshipLabelsCommandTitle::default_(),
            DeleteRelationshipLabelsCommandTitle::deleteRelationshipLabel(true));
  EXPECT_EQ(defaultRenameObjectCommandTitle, RenameObjectCommandTitle::editElementCaption);
}

TEST(CommandTitles, LockIconsAreNamedForTheirLockAndEnd) {
  using Icon = RelationshipEndLockCommandIcon;
  EXPECT_EQ(toString(Icon::closedLockAtSource), "closedLockAtSource");
  EXPECT_EQ(toString(Icon::closedLockAtTarget), "closedLockAtTarget");
  EXPECT_EQ(toString(Icon::openLockAtSource), "openLockAtSource");
  EXPECT_EQ(toString(Icon::openLockAtTarget), "openLockAtTarget");
}

// ---- Rename title ----------------------------------------------------------------------------

TEST(RenameObjectCommandTitleOfState, FollowsTheSelectionUnlessALabelIsEdited) {
  enum class RunningSession { none, labelInsertion, labelCaptionEdit };
  struct Case {
    std::string name;
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    RunningSession session;
    RenameObjectCommandTitle title;
  };
  const std::vector<Case> cases{
      {"nothing selected", {}, {}, RunningSession::none, RenameObjectCommandTitle::editElementCaption},
      {"an element", {"e0"}, {}, RunningSession::none, RenameObjectCommandTitle::editElementCaption},
      {"an element and a relationship", {"e0"}, {"r0"}, RunningSession::none,
       RenameObjectCommandTitle::editElementCaption},
      {"two relationships", {}, {"r0", "r1"}, RunningSession::none, RenameObjectCommandTitle::editRelationshipLabel},
      {"a label caption edited with an element selected", {"e0", "e1"}, {}, RunningSession::labelCaptionEdit,
       RenameObjectCommandTitle::editRelationshipLabel},
      {"a label typed with nothing selected", {}, {}, RunningSession::labelInsertion,
       RenameObjectCommandTitle::editRelationshipLabel},
  };
  const LoadedDocumentFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentState state = f.state().copy();
    std::vector<toolwerk::IdentifierOf<plexa_model::Element>> elements;
    std::vector<toolwerk::IdentifierOf<plexa_model::Relationship>> relationships;
    for (const std::string& name : c.elements) elements.push_back(storeTestElement(name));
    for (const std::string& name : c.relationships) relationships.push_back(storeTestRelationship(name));
    state.canvasState.selection = CanvasSelection::ofObjects(elements, relationships);
    if (c.session == RunningSession::labelInsertion)
      state.interactionState.currentSession = std::make_unique<RelationshipLabelInsertionSession>(
          RelationshipLabelInsertionSessionParameters{storeTestRelationship("r0"),
                                                      plexa_model::RelationshipLabelPosition::body, {}},
          RelationshipLabelInsertionSessionState{
              plexa_model::RelationshipLabelGeometry(plexa_model::SubGridPoint(3, 4), plexa_model::GridSize(2, 1)),
              plexa_model::RelationshipLabelCaption("x")});
    if (c.session == RunningSession::labelCaptionEdit)
      state.interactionState.currentSession = std::make_unique<RelationshipLabelCaptionEditSession>(
          RelationshipLabelCaptionEditSessionParameters{storeTestRelationship("r0"), storeTestLabel("l0"), {}},
          RelationshipLabelCaptionEditSessionState{});
    EXPECT_EQ(renameObjectCommandTitle(state), c.title);
  }
}

// ---- Undo continuation -----------------------------------------------------------------------

TEST(CanvasUndoContinuationOfState, NamesTheStepUndoWouldReverse) {
  LoadedDocumentFixture f;
  const CanvasUndoContinuation empty = CanvasUndoContinuation::forUndoState(f.state().undoState);
  EXPECT_EQ(empty, CanvasUndoContinuation::none());
  EXPECT_FALSE(empty.canUndo());
  EXPECT_EQ(empty.menuItemTitle(), store::UndoMenuItemTitle<DocumentUndoableActionTitle>::plain());

  f.store->dispatch(MovementSessionAction::begin(storeTestElement("e0"), {storeTestElement("e0")}));
  f.store->dispatch(MovementSessionAction::update(plexa_model::GridVector(0, 3)));
  const std::optional<MovementAction> movement = makeMovementAction(f.state());
  ASSERT_TRUE(movement.has_value());
  f.store->dispatch(MovementSessionAction::finish());
  f.store->dispatch(movement->wrapped());
  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();

  const CanvasUndoContinuation moved = CanvasUndoContinuation::forUndoState(f.state().undoState);
  const DocumentUndoableActionTitle moveElement = DocumentUndoableActionTitle::moveElement(false);
  EXPECT_EQ(moved, CanvasUndoContinuation::withActionTitled(moveElement));
  EXPECT_TRUE(moved.canUndo());
  EXPECT_EQ(moved.menuItemTitle(), store::UndoMenuItemTitle<DocumentUndoableActionTitle>::withActionTitle(moveElement));
  EXPECT_EQ(moved.menuItemTitle().actionTitle->englishText(), "Move Element");

  // Once the step is undone, the editor's Undo has nothing to continue with.
  f.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(CanvasUndoContinuation::forUndoState(f.state().undoState), CanvasUndoContinuation::none());
}

}  // namespace
}  // namespace plexa_core
