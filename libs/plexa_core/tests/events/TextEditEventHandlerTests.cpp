#include "plexa_core/events/TextEditEventHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "events/TextEditTestSupport.h"
#include "plexa_core/canvas/TextEditorParametersVisitor.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"

// The text-edit handler through the dispatcher, on the loaded document's element "e0" (canvas
// (0, 0)-(108, 72) at zoom 1) with the element caption builder. A scripted default handler hands
// over to the edit under test on a PlainTestEvent and records what reaches it afterwards.
namespace plexa_core {
namespace {

using events_test_support::PlainTestEvent;
using text_edit_test_support::Behavior;
using text_edit_test_support::textEditEditorRequest;
using text_edit_test_support::TextEditFixture;
using text_edit_test_support::textEditNoFlags;
using text_edit_test_support::textEditTyped;
using store_test_support::storeTestElement;
using vellox::Point;

// --- Activation -------------------------------------------------------------------------------

TEST(TextEditEventHandler, ActivationBeginsTheSessionThenShowsTheEditorWithItsInitialSelection) {
  const Point doubleClick(40, 30);
  struct Case {
    std::string name;
    Behavior behavior;
    TextEditorSelectionRequest expected;
  };
  const std::vector<Case> cases = {
      {"double click", Behavior::clickSequence(LeftMouseDownEvent(doubleClick, textEditNoFlags, 2)),
       TextEditorSelectionRequest::putCaretAtPosition(doubleClick)},
      {"rename", Behavior::request(TextEditorSelectionRequest::selectAll()), TextEditorSelectionRequest::selectAll()},
      {"new element", Behavior::request(TextEditorSelectionRequest::none()), TextEditorSelectionRequest::none()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextEditFixture f;
    f.openE0(c.behavior);

    // Within the same dispatch: exactly the begin, then the show.
    EXPECT_EQ(f.newActionNames(), std::vector<std::string>{"elementCaptionEditSession.begin"});
    EXPECT_EQ(f.harness.dispatchedActions().back().action.regular().as<ElementCaptionEditSessionAction>(),
              ElementCaptionEditSessionAction::begin(storeTestElement("e0"), plexa_model::ElementCaption("Element 0"), false));
    const std::vector<UIRequestPointer> requests = f.newRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto* show = textEditEditorRequest(requests[0]).getIf<TextEditorUIRequest::Show>();
    ASSERT_NE(show, nullptr);
    const std::optional<TextEditorParameters> parameters = f.editorParameters();
    ASSERT_TRUE(parameters.has_value());
    EXPECT_EQ(show->configuration, TextEditorInitialConfiguration(parameters->text, parameters->geometry, c.expected));
    EXPECT_EQ(show->configuration.text().string(), "Element 0");
    // The synchronisation event went to the primary loop alone.
    EXPECT_EQ(f.newDefaultHandled(), std::vector<std::string>{});
    EXPECT_TRUE(f.editIsCurrent());
    EXPECT_TRUE(f.document.errors->errors().empty());
  }
}

TEST(TextEditEventHandler, AFailingActivationShowsNoEditorAndTheNextEndingOnlyFinishes) {
  TextEditFixture f;
  f.open(std::make_shared<ElementCaptionEditEventHandler>(storeTestElement("missing"), false,
                                                          Behavior::request(TextEditorSelectionRequest::selectAll())));
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{});
  EXPECT_EQ(f.document.errors->errors().size(), 1u);
  EXPECT_TRUE(f.editIsCurrent());

  // Without an edited text every step that needs the editor throws.
  const std::vector<std::pair<std::string, EventPointer>> needingTheEditor = {
      {"zoom", std::make_shared<const ZoomDidChangeEvent>()},
      {"view geometry", std::make_shared<const CanvasViewGeometryDidChangeEvent>()},
      {"did change", std::make_shared<const TextEditDidChangeEvent>(textEditTyped("x"))},
  };
  for (const auto& [name, event] : needingTheEditor) {
    SCOPED_TRACE(name);
    const std::size_t before = f.document.errors->errors().size();
    f.harness.handleEvent(event);
    ASSERT_EQ(f.document.errors->errors().size(), before + 1);
    try {
      std::rethrow_exception(f.document.errors->errors().back());
    } catch (const TextEditEventHandlerError& error) {
      EXPECT_EQ(error.caseValue(), TextEditEventHandlerError::Case::instanceNotFoundInCanvas);
      EXPECT_EQ(error.instance(), EditableTextInstance::elementCaption(storeTestElement("missing")));
    } catch (...) {
      ADD_FAILURE() << "another error";
    }
    EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{});
  }

  // A click anywhere is outside the (absent) editor: only the finish, and the click goes on.
  f.harness.handleEvent(LeftMouseDownEvent(Point(40, 30), textEditNoFlags, 1));
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{"elementCaptionEditSession.finish"});
  EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{"hide"});
  EXPECT_EQ(f.newDefaultHandled(), std::vector<std::string>{"Default.handle(LeftMouseDownEvent)"});
  EXPECT_FALSE(f.editIsCurrent());
}

// --- Clicks -----------------------------------------------------------------------------------

TEST(TextEditEventHandler, FurtherClicksOfTheOpeningSequenceSelectTheWordThenEverythingThenNothing) {
  TextEditFixture f;
  f.openE0(Behavior::clickSequence(LeftMouseDownEvent(Point(40, 30), textEditNoFlags, 2)));
  f.settle();
  const std::optional<TextEditorParameters> parameters = f.editorParameters();
  ASSERT_TRUE(parameters.has_value());
  const vellox::Rect frame = parameters->geometry.scaledFrame;
  const Point inside(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2);

  f.harness.handleEvent(LeftMouseDownEvent(inside, textEditNoFlags, 3));
  std::vector<UIRequestPointer> requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(textEditEditorRequest(requests[0]).getIf<TextEditorUIRequest::UpdateSelection>()->request,
            TextEditorSelectionRequest::selectWordAtPosition(inside));

  f.harness.handleEvent(LeftMouseDownEvent(inside, textEditNoFlags, 4));
  requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(textEditEditorRequest(requests[0]).getIf<TextEditorUIRequest::UpdateSelection>()->request,
            TextEditorSelectionRequest::selectAll());

  for (const std::int64_t clickCount : {5, 1, 2}) {
    f.harness.handleEvent(LeftMouseDownEvent(inside, textEditNoFlags, clickCount));
    EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{}) << clickCount;
  }
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_EQ(f.newDefaultHandled(), std::vector<std::string>{});
  EXPECT_TRUE(f.editIsCurrent());
}

TEST(TextEditEventHandler, AnEditOpenedByARequestLeavesClicksInsideToTheView) {
  TextEditFixture f;
  f.openE0(Behavior::request(TextEditorSelectionRequest::selectAll()));
  f.settle();
  const vellox::Rect frame = f.editorParameters()->geometry.scaledFrame;
  const Point inside(frame.origin.x + 2, frame.origin.y + 2);
  for (const std::int64_t clickCount : {1, 2, 3, 4}) {
    f.harness.handleEvent(LeftMouseDownEvent(inside, textEditNoFlags, clickCount));
    EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{}) << clickCount;
  }
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_TRUE(f.editIsCurrent());
}

// --- Typing and the editor's geometry -----------------------------------------------------------

TEST(TextEditEventHandler, TypingUpdatesTheSessionWithTheWholeTextThenMovesTheEditorToTheRefittedCaption) {
  TextEditFixture f;
  f.openE0(Behavior::request(TextEditorSelectionRequest::selectAll()));
  f.settle();
  const TextEditorGeometry before = f.editorParameters()->geometry;

  const std::string longer = "  A much longer caption that needs more room than before  ";
  f.harness.handleEvent(TextEditWillChangeEvent(textEditTyped(longer)));
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{"elementCaptionEditSession.update"});
  EXPECT_EQ(f.harness.dispatchedActions().back().action.regular().as<ElementCaptionEditSessionAction>(),
            ElementCaptionEditSessionAction::update(plexa_model::ElementCaption(longer)));
  EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{});

  // The did-change's own text is not read: the canvas has already refitted the caption.
  f.harness.handleEvent(TextEditDidChangeEvent(textEditTyped("ignored")));
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  const std::vector<UIRequestPointer> requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  const auto* update = textEditEditorRequest(requests[0]).getIf<TextEditorUIRequest::UpdateGeometry>();
  ASSERT_NE(update, nullptr);
  const std::optional<TextEditorParameters> after = f.editorParameters();
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(update->geometry, after->geometry);
  EXPECT_NE(update->geometry, before);
  EXPECT_TRUE(f.editIsCurrent());
}

TEST(TextEditEventHandler, ZoomAndViewGeometryChangesMoveTheEditor) {
  TextEditFixture f;
  f.openE0(Behavior::request(TextEditorSelectionRequest::selectAll()));
  const TextEditorGeometry atBase = f.editorParameters()->geometry;
  f.document.store->dispatch(ZoomAction::zoomIn(std::nullopt).wrapped());
  f.runMainQueue();
  f.settle();

  f.harness.handleEvent(ZoomDidChangeEvent());
  std::vector<UIRequestPointer> requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  const auto* zoom = textEditEditorRequest(requests[0]).getIf<TextEditorUIRequest::UpdateForZoom>();
  ASSERT_NE(zoom, nullptr);
  const TextEditorParameters zoomed = *f.editorParameters();
  EXPECT_EQ(zoom->geometry, zoomed.geometry);
  EXPECT_EQ(zoom->textStyle, zoomed.text.style());
  EXPECT_GT(zoom->geometry.scaleFactor, atBase.scaleFactor);
  EXPECT_EQ(zoom->geometry.baseContainer, atBase.baseContainer);

  f.harness.handleEvent(CanvasViewGeometryDidChangeEvent());
  requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  const auto* geometry = textEditEditorRequest(requests[0]).getIf<TextEditorUIRequest::UpdateGeometry>();
  ASSERT_NE(geometry, nullptr);
  EXPECT_EQ(geometry->geometry, zoomed.geometry);
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_TRUE(f.editIsCurrent());
}

// --- Endings ------------------------------------------------------------------------------------

EventPointer textEditCommandDispatch(DocumentAction action, DocumentActionSource source = DocumentActionSource::command) {
  return std::make_shared<const DocumentActionDispatchEvent>(DocumentTaggedAction{std::move(action), source});
}

ElementInsertionAction textEditInsertion(bool isSample) {
  return ElementInsertionAction{storeTestElement("n1"), plexa_model::Palette::universal().elementTypes().at(0).identifier,
                                plexa_model::GridPoint(10, 20), plexa_model::ElementCaption(), isSample};
}

TEST(TextEditEventHandler, EveryWayOutFinishesCommitsWhenAskedHidesAndForwardsOnlyWhatTheDefaultHandlerNeeds) {
  struct Case {
    std::string name;
    EventPointer event;
    bool commits;
    bool forwards;
  };
  const std::vector<Case> cases = {
      {"commit event", std::make_shared<const TextEditCommitEvent>(), true, false},
      {"abort event", std::make_shared<const TextEditAbortEvent>(), false, false},
      {"terminate commit", std::make_shared<const TerminateInteractionEvent>(TerminateInteractionEvent::commit()), true, true},
      {"terminate abort", std::make_shared<const TerminateInteractionEvent>(TerminateInteractionEvent::abort()), false, true},
      {"right press", std::make_shared<const RightMouseDownEvent>(Point(40, 30), textEditNoFlags, 1), true, true},
      {"drag entering", std::make_shared<const DraggingEnteredEvent>(Point(40, 30), DragPayload::insertElement(plexa_model::Palette::universal().elementTypes().at(0).identifier)), true, true},
      {"click outside", std::make_shared<const LeftMouseDownEvent>(Point(400, 400), textEditNoFlags, 1), true, true},
      {"palette command",
       textEditCommandDispatch(PaletteInteractionTriggerAction{PaletteInteractionTrigger::addElement(
                                   PaletteInteractionTriggerLocationSpecification::toolbar())}
                                   .wrapped()),
       true, true},
      {"debug command",
       textEditCommandDispatch(DebugAction::toggle(DebugAction::Toggle::toggleDebugTextAppearance).wrapped()), true, false},
      {"rename command", textEditCommandDispatch(RenameObjectTriggerAction{}.wrapped()), true, false},
      {"sample insertion command", textEditCommandDispatch(textEditInsertion(true).wrapped()), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextEditFixture f;
    f.openE0(Behavior::request(TextEditorSelectionRequest::selectAll()));
    f.type("Renamed");
    f.settle();

    f.harness.handleEvent(c.event);
    std::vector<std::string> expected{"elementCaptionEditSession.finish"};
    if (c.commits) expected.push_back("undoable.elementCaptionEdit");
    EXPECT_EQ(f.newActionNames(), expected);
    EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{"hide"});
    std::vector<std::string> forwarded;
    if (c.forwards) forwarded.push_back("Default.handle(" + std::string(c.event->typeName()) + ")");
    EXPECT_EQ(f.newDefaultHandled(), forwarded);
    EXPECT_FALSE(f.editIsCurrent());
    EXPECT_EQ(f.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);
    EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e0")).caption.string, c.commits ? "Renamed" : "Element 0");
    EXPECT_TRUE(f.document.errors->errors().empty());
  }
}

TEST(TextEditEventHandler, HandlersOwnActionsOtherCommandsAndStrayEventsLeaveTheEditRunning) {
  TextEditFixture f;
  f.openE0(Behavior::request(TextEditorSelectionRequest::selectAll()));
  f.type("Renamed");
  // The begin, the update and this handler's other actions come back tagged eventHandling.
  f.runMainQueue();
  f.settle();

  const std::vector<std::pair<std::string, EventPointer>> ignored = {
      {"rename from a handler",
       textEditCommandDispatch(RenameObjectTriggerAction{}.wrapped(), DocumentActionSource::eventHandling)},
      {"palette from a handler",
       textEditCommandDispatch(PaletteInteractionTriggerAction{PaletteInteractionTrigger::addElement(
                                   PaletteInteractionTriggerLocationSpecification::toolbar())}
                                   .wrapped(),
                               DocumentActionSource::eventHandling)},
      {"insertion command", textEditCommandDispatch(textEditInsertion(false).wrapped())},
      {"zoom command", textEditCommandDispatch(ZoomAction::zoomToBase().wrapped())},
      {"key", std::make_shared<const KeyDownEvent>(Key::return_, textEditNoFlags)},
      {"drag", std::make_shared<const LeftMouseDraggedEvent>(Point(400, 400), textEditNoFlags)},
      {"release", std::make_shared<const LeftMouseUpEvent>(Point(400, 400), textEditNoFlags)},
  };
  for (const auto& [name, event] : ignored) {
    SCOPED_TRACE(name);
    f.harness.handleEvent(event);
    EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
    EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{});
    EXPECT_TRUE(f.editIsCurrent());
  }
  EXPECT_NE(f.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(TextEditEventHandler, EndingWithoutTypingCommitsNothing) {
  TextEditFixture f;
  f.openE0(Behavior::request(TextEditorSelectionRequest::selectAll()));
  f.settle();
  const std::size_t stepsBefore = f.state().undoState.undoSteps().size();
  f.harness.handleEvent(TextEditCommitEvent());
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{"elementCaptionEditSession.finish"});
  EXPECT_EQ(f.newRequestNames(), std::vector<std::string>{"hide"});
  EXPECT_EQ(f.state().undoState.undoSteps().size(), stepsBefore);
  EXPECT_FALSE(f.editIsCurrent());
}

TEST(TextEditEvents, DebugDescriptionsNameTheTypeAndTheNewTextOnlyForChanges) {
  const std::string willChange = TextEditWillChangeEvent(textEditTyped("abc")).debugDescription();
  EXPECT_NE(willChange.find("TextEditWillChangeEvent"), std::string::npos);
  EXPECT_NE(willChange.find("newText"), std::string::npos);
  EXPECT_NE(willChange.find("abc"), std::string::npos);
  EXPECT_NE(TextEditDidChangeEvent(textEditTyped("abc")).debugDescription().find("newText"), std::string::npos);
  EXPECT_EQ(TextEditCommitEvent().debugDescription().find("newText"), std::string::npos);
  EXPECT_NE(TextEditAbortEvent().debugDescription().find("TextEditAbortEvent"), std::string::npos);

  const TextEditActivateSyncEvent sync({EventHandlingLoopIdentifier::primary});
  EXPECT_EQ(sync.identifiersOfTargetLoops(), EventHandlingLoopIdentifierSet{EventHandlingLoopIdentifier::primary});
  // Nothing to move.
  EXPECT_EQ(TextEditWillChangeEvent(textEditTyped("abc")).translated(vellox::Vector(5, 5)),
            TextEditWillChangeEvent(textEditTyped("abc")));
  EXPECT_EQ(sync.translated(vellox::Vector(5, 5)), sync);
}

}  // namespace
}  // namespace plexa_core
