#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/TextEditTestSupport.h"
#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/events/RelationshipLabelCaptionEditEventHandler.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/DiagramError.h"

// Element and label captions typed through the caption edit handlers and the real store: what
// each commit adds to the undo history, and the edit that ends although its commit fails.
namespace plexa_core {
namespace {

using store_test_support::storeTestElement;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;
using text_edit_test_support::Behavior;
using text_edit_test_support::textEditEditorRequest;
using text_edit_test_support::TextEditFixture;
using Title = DocumentUndoableActionTitle;

std::shared_ptr<EventHandler> captionEditOfElement(const std::string& element, bool isInsertion, Behavior behavior) {
  return std::make_shared<ElementCaptionEditEventHandler>(storeTestElement(element), isInsertion, std::move(behavior));
}

std::shared_ptr<EventHandler> captionEditOfL0(Behavior behavior = Behavior::request(TextEditorSelectionRequest::selectAll())) {
  return std::make_shared<RelationshipLabelCaptionEditEventHandler>(storeTestRelationship("r0"), storeTestLabel("l0"),
                                                                    std::move(behavior));
}

const Behavior captionEditRename = Behavior::request(TextEditorSelectionRequest::selectAll());

std::size_t captionEditUndoSteps(const TextEditFixture& f) { return f.state().undoState.undoSteps().size(); }
std::optional<Title> captionEditUndoTitle(const TextEditFixture& f) { return f.state().undoState.undoActionTitle(); }

void captionEditUndo(TextEditFixture& f) { f.document.store->dispatch(DocumentAction::undo()); }

// --- Element captions -------------------------------------------------------------------------

TEST(CaptionEditHandlers, ANewElementAndItsTypedCaptionUndoAsOneStep) {
  TextEditFixture f;
  const auto newElement = storeTestElement("n1");
  f.document.store->dispatch(ElementInsertionAction{newElement, store_test_support::loadedDocumentPalette().elementTypes().at(0).identifier,
                                                    plexa_model::GridPoint(10, 20), plexa_model::ElementCaption(), false}
                                 .wrapped());
  ASSERT_TRUE(f.state().diagram.containsElement(newElement));
  const std::size_t steps = captionEditUndoSteps(f);
  f.settle();

  f.open(captionEditOfElement("n1", true, Behavior::request(TextEditorSelectionRequest::none())));
  const std::vector<UIRequestPointer> shown = f.newRequests();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(textEditEditorRequest(shown[0]).getIf<TextEditorUIRequest::Show>()->configuration.selectionRequest(),
            TextEditorSelectionRequest::none());
  f.type("Hello");
  // The insertion's dispatch comes back as a command: not a sample, so the edit goes on.
  f.runMainQueue();
  EXPECT_TRUE(f.editIsCurrent());
  f.harness.handleEvent(TextEditCommitEvent());

  EXPECT_EQ(f.state().diagram.loadElement(newElement).caption.string, "Hello");
  EXPECT_EQ(captionEditUndoSteps(f), steps);
  EXPECT_EQ(captionEditUndoTitle(f), Title::of(Title::Case::addElement));
  captionEditUndo(f);
  EXPECT_FALSE(f.state().diagram.containsElement(newElement));
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(CaptionEditHandlers, RenamingAnExistingElementUndoesOnlyTheCaption) {
  TextEditFixture f;
  const std::size_t steps = captionEditUndoSteps(f);
  f.open(captionEditOfElement("e0", false, captionEditRename));
  f.type("Renamed");
  f.harness.handleEvent(TextEditCommitEvent());

  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e0")).caption.string, "Renamed");
  EXPECT_EQ(captionEditUndoSteps(f), steps + 1);
  EXPECT_EQ(captionEditUndoTitle(f), Title::of(Title::Case::editElementCaption));
  captionEditUndo(f);
  ASSERT_TRUE(f.state().diagram.containsElement(storeTestElement("e0")));
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e0")).caption.string, "Element 0");
  EXPECT_EQ(captionEditUndoSteps(f), steps);
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(CaptionEditHandlers, TheCaptionOfASingleDuplicateIsAStepOfItsOwn) {
  TextEditFixture f;
  f.document.store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e0")})).wrapped());
  test_support::CountingUUIDGenerator copies("copy-");
  const DuplicationAction duplication =
      makeDuplicationAction(*extractSubDiagramForCurrentSelection(f.state()), plexa_model::GridVector(0, 6),
                            DuplicationDragSource::element(storeTestElement("e0")), f.state(), copies);
  f.document.store->dispatch(duplication.wrapped());
  const auto copy = duplication.projectedDragSource.as<DuplicationDragSource::Element>().identifier;
  ASSERT_TRUE(f.state().diagram.containsElement(copy));
  const std::size_t steps = captionEditUndoSteps(f);

  f.open(std::make_shared<ElementCaptionEditEventHandler>(copy, false, captionEditRename));
  f.type("Copy");
  f.harness.handleEvent(TextEditCommitEvent());
  EXPECT_EQ(captionEditUndoSteps(f), steps + 1);

  captionEditUndo(f);
  ASSERT_TRUE(f.state().diagram.containsElement(copy));
  EXPECT_EQ(f.state().diagram.loadElement(copy).caption.string, "Element 0");
  captionEditUndo(f);
  EXPECT_FALSE(f.state().diagram.containsElement(copy));
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(CaptionEditHandlers, AnEmptiedElementCaptionKeepsTheElementAndAnAbortKeepsTheOldCaption) {
  {
    TextEditFixture f;
    f.open(captionEditOfElement("e0", false, captionEditRename));
    f.type("");
    f.harness.handleEvent(TextEditCommitEvent());
    ASSERT_TRUE(f.state().diagram.containsElement(storeTestElement("e0")));
    EXPECT_TRUE(f.state().diagram.loadElement(storeTestElement("e0")).caption.isEmpty());
  }
  {
    TextEditFixture f;
    const std::size_t steps = captionEditUndoSteps(f);
    f.open(captionEditOfElement("e0", false, captionEditRename));
    f.type("Typed");
    f.settle();
    f.harness.handleEvent(TerminateInteractionEvent::abort());
    EXPECT_EQ(f.newActionNames(), std::vector<std::string>{"elementCaptionEditSession.finish"});
    EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e0")).caption.string, "Element 0");
    EXPECT_EQ(captionEditUndoSteps(f), steps);
  }
}

// The commit of a removed element cannot be built; the edit ends all the same.
TEST(CaptionEditHandlers, ACommitThatCannotBeBuiltStillEndsTheEditAndReportsItsErrorOnce) {
  TextEditFixture f;
  f.open(captionEditOfElement("e0", false, captionEditRename));
  f.type("Renamed");
  f.document.store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e0")})).wrapped());
  f.document.store->dispatch(makeRemovalAction(RemovalActionIntent::delete_, f.state())->wrapped());
  ASSERT_FALSE(f.state().diagram.containsElement(storeTestElement("e0")));
  f.runMainQueue();
  ASSERT_TRUE(f.editIsCurrent());
  const std::size_t steps = captionEditUndoSteps(f);
  f.settle();

  f.harness.handleEvent(TextEditCommitEvent());
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{"elementCaptionEditSession.finish"});
  EXPECT_EQ(f.newRequests().size(), 1u);
  EXPECT_FALSE(f.editIsCurrent());
  EXPECT_EQ(captionEditUndoSteps(f), steps);
  ASSERT_EQ(f.document.errors->errors().size(), 1u);
  EXPECT_THROW(std::rethrow_exception(f.document.errors->errors()[0]), plexa_model::DiagramError);

  // Nothing retries it: the next click is the default handler's.
  f.harness.handleEvent(LeftMouseDownEvent(vellox::Point(40, 30), text_edit_test_support::textEditNoFlags, 1));
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_EQ(f.document.errors->errors().size(), 1u);
}

// In the view, the removal moves the canvas: the edit learns there that its text is gone, which is
// reported; the commit that follows fails for the same reason and reports nothing more.
TEST(CaptionEditHandlers, AnEditWhoseElementWasDeletedReportsOneErrorThroughItsCommit) {
  for (const bool zoom : {false, true}) {
    SCOPED_TRACE(zoom ? "zoom" : "view geometry");
    TextEditFixture f;
    f.open(captionEditOfElement("e0", false, captionEditRename));
    f.type("Renamed");
    f.document.store->dispatch(
        SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e0")})).wrapped());
    f.document.store->dispatch(makeRemovalAction(RemovalActionIntent::delete_, f.state())->wrapped());
    f.runMainQueue();
    const std::size_t steps = captionEditUndoSteps(f);
    f.settle();

    if (zoom)
      f.harness.handleEvent(ZoomDidChangeEvent());
    else
      f.harness.handleEvent(CanvasViewGeometryDidChangeEvent());
    ASSERT_EQ(f.document.errors->errors().size(), 1u);
    EXPECT_THROW(std::rethrow_exception(f.document.errors->errors()[0]), TextEditEventHandlerError);
    EXPECT_TRUE(f.editIsCurrent());

    f.harness.handleEvent(TextEditCommitEvent());
    EXPECT_EQ(f.newActionNames(), std::vector<std::string>{"elementCaptionEditSession.finish"});
    EXPECT_FALSE(f.editIsCurrent());
    EXPECT_EQ(f.document.errors->errors().size(), 1u);
    EXPECT_EQ(captionEditUndoSteps(f), steps);
  }
}

// --- Label captions ---------------------------------------------------------------------------

TEST(CaptionEditHandlers, ALabelEditBeginsWithTheLabelsCaptionAndTypingBackTheOldTextStillRecordsAStep) {
  TextEditFixture f;
  const std::size_t steps = captionEditUndoSteps(f);
  f.open(captionEditOfL0());
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{"relationshipLabelCaptionEditSession.begin"});
  EXPECT_EQ(f.harness.dispatchedActions().back().action.regular().as<RelationshipLabelCaptionEditSessionAction>(),
            RelationshipLabelCaptionEditSessionAction::begin(storeTestRelationship("r0"), storeTestLabel("l0"),
                                                             plexa_model::RelationshipLabelCaption("label")));
  ASSERT_EQ(f.newRequests().size(), 1u);

  f.type("other");
  f.type("label");
  f.settle();
  f.harness.handleEvent(TextEditCommitEvent());
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"relationshipLabelCaptionEditSession.finish",
                                                          "undoable.relationshipLabelCaptionEdit"}));
  EXPECT_EQ(captionEditUndoSteps(f), steps + 1);
  EXPECT_EQ(captionEditUndoTitle(f), Title::of(Title::Case::editRelationshipLabel));
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(storeTestLabel("l0")).caption.string, "label");
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(CaptionEditHandlers, AnEmptiedLabelCaptionRemovesTheLabelWhileBlanksAreACaption) {
  struct Case {
    std::string typed;
    std::string expectedAction;
    bool keepsLabel;
  };
  for (const Case& c : {Case{"", "undoable.relationshipLabelsRemoval", false},
                        Case{"   ", "undoable.relationshipLabelCaptionEdit", true},
                        Case{" New label ", "undoable.relationshipLabelCaptionEdit", true}}) {
    SCOPED_TRACE("'" + c.typed + "'");
    TextEditFixture f;
    f.open(captionEditOfL0());
    f.type(c.typed);
    f.settle();
    f.harness.handleEvent(TextEditCommitEvent());
    EXPECT_EQ(f.newActionNames(),
              (std::vector<std::string>{"relationshipLabelCaptionEditSession.finish", c.expectedAction}));
    ASSERT_EQ(f.state().diagram.containsRelationshipLabel(storeTestLabel("l0")), c.keepsLabel);
    if (c.keepsLabel) {
      EXPECT_EQ(f.state().diagram.loadRelationshipLabel(storeTestLabel("l0")).caption.string, c.typed);
    } else {
      EXPECT_EQ(captionEditUndoTitle(f), Title::deleteRelationshipLabel(false));
    }
    captionEditUndo(f);
    ASSERT_TRUE(f.state().diagram.containsRelationshipLabel(storeTestLabel("l0")));
    EXPECT_EQ(f.state().diagram.loadRelationshipLabel(storeTestLabel("l0")).caption.string, "label");
    EXPECT_TRUE(f.document.errors->errors().empty());
  }
}

// --- Builders -----------------------------------------------------------------------------------

TEST(CaptionEditHandlers, BuildersCommitNothingWithoutTheirKindOfSessionAndTakeTheTextUntrimmed) {
  TextEditFixture f;
  const ElementCaptionEditEventHandlerActionsBuilder element(storeTestElement("e0"), false);
  const RelationshipLabelCaptionEditEventHandlerActionsBuilder label(storeTestRelationship("r0"), storeTestLabel("l0"));
  EXPECT_FALSE(element.buildCommitAction(f.state()).has_value());
  EXPECT_FALSE(label.buildCommitAction(f.state()).has_value());

  // Each builder's session running, but no update yet; then the other kind's session.
  f.document.store->dispatch(element.buildSessionBeginAction(f.state()));
  EXPECT_FALSE(element.buildCommitAction(f.state()).has_value());
  f.document.store->dispatch(element.buildSessionUpdateAction(f.state(), " x "));
  EXPECT_FALSE(label.buildCommitAction(f.state()).has_value());
  const std::optional<DocumentUndoableAction> commit = element.buildCommitAction(f.state());
  ASSERT_TRUE(commit.has_value());
  EXPECT_EQ(commit->as<ElementCaptionEditAction>().forwardSpecification.newCaption.string, " x ");
  EXPECT_FALSE(commit->as<ElementCaptionEditAction>().isInsertion);

  EXPECT_EQ(label.buildSessionUpdateAction(f.state(), " y ").as<RelationshipLabelCaptionEditSessionAction>(),
            RelationshipLabelCaptionEditSessionAction::update(plexa_model::RelationshipLabelCaption(" y ")));
  EXPECT_THROW(ElementCaptionEditEventHandlerActionsBuilder(storeTestElement("zz"), false).buildSessionBeginAction(f.state()),
               plexa_model::DiagramError);
  EXPECT_THROW(RelationshipLabelCaptionEditEventHandlerActionsBuilder(storeTestRelationship("r0"), storeTestLabel("zz"))
                   .buildSessionBeginAction(f.state()),
               plexa_model::DiagramError);
}

}  // namespace
}  // namespace plexa_core
