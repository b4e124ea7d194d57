#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/TextEditTestSupport.h"
#include "plexa_core/events/RelationshipLabelInsertionEventHandler.h"
#include "plexa_core/interaction/RelationshipLabelInsertionSession.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "store/DocumentStoreTestSupport.h"

// Typing a new label on a relationship through the dispatcher and the real store: "r1" has no
// label; "r0" carries "l0" until a test removes it.
namespace plexa_core {
namespace {

using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;
using text_edit_test_support::TextEditFixture;

// "relationshipLabelInsertionSession.begin", "undoable.relationshipLabelInsertion", ...
std::string labelInsertionTestActionName(const DocumentAction& action) {
  if (action.isUndoable()) return "undoable." + std::string(action.undoable().caseName());
  if (!action.isRegular()) return std::string(action.caseName());
  const DocumentRegularAction& regular = action.regular();
  const std::string name(regular.caseName());
  if (!regular.is<RelationshipLabelInsertionSessionAction>()) return name;
  const auto& session = regular.as<RelationshipLabelInsertionSessionAction>();
  return name + (session.is<RelationshipLabelInsertionSessionAction::Begin>()    ? ".begin"
                 : session.is<RelationshipLabelInsertionSessionAction::Update>() ? ".update"
                                                                                 : ".finish");
}

struct LabelInsertionFixture : TextEditFixture {
  std::shared_ptr<test_support::CountingUUIDGenerator> generator = std::make_shared<test_support::CountingUUIDGenerator>();
  std::size_t seenInsertionActions = 0;

  LabelInsertionFixture() { settle(); }

  void openOn(const std::string& relationship) {
    open(std::make_shared<RelationshipLabelInsertionEventHandler>(storeTestRelationship(relationship),
                                                                  plexa_model::RelationshipLabelPosition::body, generator));
  }
  std::vector<std::string> newInsertionActionNames() {
    std::vector<std::string> names;
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (; seenInsertionActions < actions.size(); ++seenInsertionActions)
      names.push_back(labelInsertionTestActionName(actions[seenInsertionActions].action));
    return names;
  }
  // The actions dispatched since the last call.
  std::vector<DocumentAction> newActions() {
    std::vector<DocumentAction> fresh;
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (; seenInsertionActions < actions.size(); ++seenInsertionActions) fresh.push_back(actions[seenInsertionActions].action);
    return fresh;
  }
  std::optional<plexa_model::Diagram::RelationshipLabelIdentifier> labelOn(const std::string& relationship) const {
    return state().diagram.identifierOfLabelAttachedToRelationship(storeTestRelationship(relationship),
                                                                   plexa_model::RelationshipLabelPosition::body);
  }
  std::optional<RelationshipLabelInsertionSessionAction::Update> lastUpdate() const {
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
      if (!it->action.isRegular() || !it->action.regular().is<RelationshipLabelInsertionSessionAction>()) continue;
      const auto& session = it->action.regular().as<RelationshipLabelInsertionSessionAction>();
      if (session.is<RelationshipLabelInsertionSessionAction::Update>())
        return session.as<RelationshipLabelInsertionSessionAction::Update>();
    }
    return std::nullopt;
  }
  std::size_t undoSteps() const { return state().undoState.undoSteps().size(); }
};

TEST(RelationshipLabelInsertionHandler, ActivationBeginsTheSessionAtTheBodyAndShowsTheEditorWithoutASelection) {
  LabelInsertionFixture f;
  f.openOn("r1");
  const std::vector<DocumentAction> actions = f.newActions();
  ASSERT_EQ(actions.size(), 1u);
  ASSERT_TRUE(actions[0].isRegular() && actions[0].regular().is<RelationshipLabelInsertionSessionAction>());
  EXPECT_EQ(actions[0].regular().as<RelationshipLabelInsertionSessionAction>(),
            RelationshipLabelInsertionSessionAction::begin(storeTestRelationship("r1"),
                                                           plexa_model::RelationshipLabelPosition::body));
  const std::vector<UIRequestPointer> shown = f.newRequests();
  ASSERT_EQ(shown.size(), 1u);
  const auto* show = text_edit_test_support::textEditEditorRequest(shown[0]).getIf<TextEditorUIRequest::Show>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->configuration.selectionRequest(), TextEditorSelectionRequest::none());
  EXPECT_NE(f.state().interactionState.currentSessionAs<RelationshipLabelInsertionSession>(), nullptr);
  EXPECT_EQ(f.generator->count(), 0);
}

TEST(RelationshipLabelInsertionHandler, UpdatesCarryTheWholeTextAndTheCommitInsertsTheLabelAsOneStep) {
  LabelInsertionFixture f;
  const std::size_t steps = f.undoSteps();
  f.openOn("r1");
  f.newInsertionActionNames();
  f.type("N");
  f.type("Ne w");
  const auto update = f.lastUpdate();
  EXPECT_EQ(f.newInsertionActionNames(), (std::vector<std::string>{"relationshipLabelInsertionSession.update",
                                                                    "relationshipLabelInsertionSession.update"}));
  ASSERT_TRUE(update.has_value());
  EXPECT_EQ(update->newCaption.string, "Ne w");
  EXPECT_EQ(f.generator->count(), 0);

  f.harness.handleEvent(TextEditCommitEvent());
  EXPECT_EQ(f.newInsertionActionNames(), (std::vector<std::string>{"relationshipLabelInsertionSession.finish",
                                                                    "undoable.relationshipLabelInsertion"}));
  EXPECT_FALSE(f.editIsCurrent());
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  const auto inserted = f.labelOn("r1");
  ASSERT_TRUE(inserted.has_value());
  EXPECT_EQ(inserted->rawIdentifier(), "uuid-1");
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(*inserted).caption.string, "Ne w");
  EXPECT_EQ(f.undoSteps(), steps + 1);

  f.document.store->dispatch(DocumentAction::undo());
  EXPECT_FALSE(f.labelOn("r1").has_value());
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(RelationshipLabelInsertionHandler, EndingsThatInsertNothingSendOnlyTheFinish) {
  struct Case {
    const char* name;
    std::optional<std::string> typed;
    bool commit;
  };
  const std::vector<Case> cases = {
      {"abort after typing", "Label", false},
      {"commit with nothing typed", std::nullopt, true},
      {"commit of a text typed and deleted again", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelInsertionFixture f;
    const std::size_t steps = f.undoSteps();
    f.openOn("r1");
    if (c.typed) f.type(*c.typed);
    f.newInsertionActionNames();
    if (c.commit)
      f.harness.handleEvent(TextEditCommitEvent());
    else
      f.harness.handleEvent(TerminateInteractionEvent::abort());
    EXPECT_EQ(f.newInsertionActionNames(), std::vector<std::string>{"relationshipLabelInsertionSession.finish"});
    EXPECT_FALSE(f.labelOn("r1").has_value());
    EXPECT_EQ(f.undoSteps(), steps);
    EXPECT_EQ(f.generator->count(), 0);
    EXPECT_FALSE(f.editIsCurrent());
  }
}

TEST(RelationshipLabelInsertionHandler, InsertionsOnTwoRelationshipsGetTwoNewIdentifiers) {
  LabelInsertionFixture f;
  f.document.store->dispatch(RelationshipLabelsRemovalAction::forLabel(storeTestLabel("l0"), f.state()).wrapped());
  ASSERT_FALSE(f.labelOn("r0").has_value());
  for (const std::string relationship : {"r0", "r1"}) {
    f.openOn(relationship);
    f.type("on " + relationship);
    f.harness.handleEvent(TextEditCommitEvent());
  }
  const auto first = f.labelOn("r0");
  const auto second = f.labelOn("r1");
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_NE(*first, *second);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(*first).caption.string, "on r0");
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(*second).caption.string, "on r1");
  EXPECT_EQ(f.generator->count(), 2);
}

TEST(RelationshipLabelInsertionHandler, TheCommitTakesRelationshipAndCaptionFromTheRunningSession) {
  LabelInsertionFixture f;
  // A builder made for r0 commits what the session in the state runs: r1 with its caption.
  const RelationshipLabelInsertionEventHandlerActionsBuilder builder(
      storeTestRelationship("r0"), plexa_model::RelationshipLabelPosition::body, f.generator);
  EXPECT_EQ(builder.buildCommitAction(f.state()), std::nullopt);
  f.openOn("r1");
  f.type("  ");
  const std::optional<DocumentUndoableAction> commit = builder.buildCommitAction(f.state());
  ASSERT_TRUE(commit.has_value());
  const auto& insertion = commit->as<RelationshipLabelInsertionAction>();
  EXPECT_EQ(insertion.relationshipIdentifier, storeTestRelationship("r1"));
  // Blanks are a caption, kept as typed.
  EXPECT_EQ(insertion.caption.string, "  ");
  EXPECT_EQ(insertion.position, plexa_model::RelationshipLabelPosition::body);
  EXPECT_EQ(insertion.labelIdentifier.rawIdentifier(), "uuid-1");
}

}  // namespace
}  // namespace plexa_core
