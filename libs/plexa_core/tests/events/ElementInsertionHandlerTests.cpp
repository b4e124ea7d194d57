#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/GestureHandlersTestSupport.h"
#include "plexa_core/events/ElementInsertionEventHandler.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/events/TextEditorConfiguration.h"
#include "plexa_core/interaction/ElementInsertionSession.h"
#include "plexa_core/store/ElementUndoableActions.h"

// A palette item dragged over the canvas, through the dispatcher: the scripted default handler
// starts the insertion handler when a drag of an element type enters, as the real one does for a
// type of the diagram. New element identifiers come from a counting generator: "new-1", ...
namespace plexa_core {
namespace {

using gesture_handlers_test_support::GestureHandlersFixture;
using plexa_model::GridPoint;
using vellox::Point;

using InsertionTypeIdentifier = toolwerk::IdentifierOf<plexa_model::ElementType>;

InsertionTypeIdentifier insertionTestType() {
  return store_test_support::loadedDocumentPalette().elementTypes().at(1).identifier;
}

struct InsertionHandlerFixture : GestureHandlersFixture {
  std::shared_ptr<UUIDGenerator> uuidGenerator = std::make_shared<test_support::CountingUUIDGenerator>("new-");

  InsertionHandlerFixture() {
    makeGesture = [this](const EventHandlerInput& input) -> std::shared_ptr<EventHandler> {
      const auto* entered = eventAs<DraggingEnteredEvent>(*input.event);
      if (entered == nullptr) return nullptr;
      return std::make_shared<ElementInsertionEventHandler>(entered->payload().elementTypeIdentifier(), *entered,
                                                            uuidGenerator);
    };
  }

  void enter(Point at) { harness.handleEvent(DraggingEnteredEvent(at, DragPayload::insertElement(insertionTestType()))); }
  void dragTo(Point at) { harness.handleEvent(DraggingUpdatedEvent(at)); }
  void exit(Point at) { harness.handleEvent(DraggingExitedEvent(at)); }
  void drop(Point at) { harness.handleEvent(DraggingPerformedEvent(at)); }

  const ElementInsertionSession* session() const {
    return state().interactionState.currentSessionAs<ElementInsertionSession>();
  }
};

TEST(ElementInsertionHandler, EnteringBeginsADragSessionAtTheGridCentreOfTheEnteredPoint) {
  struct Case {
    std::string name;
    Point at;
    GridPoint expected;
  };
  const std::vector<Case> cases = {
      {"inside a cell", Point(100.5, 200), GridPoint(6, 11)},
      {"halves round to even", Point(9, 27), GridPoint(0, 2)},
      {"left of and above the origin", Point(-40, -9), GridPoint(-2, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InsertionHandlerFixture f;
    f.enter(c.at);
    EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementInsertionSession.begin"}));
    const auto begin = f.lastAction<ElementInsertionSessionAction, ElementInsertionSessionAction::Begin>();
    ASSERT_TRUE(begin.has_value());
    EXPECT_EQ(*begin, (ElementInsertionSessionAction::Begin{
                          true, ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::existing(insertionTestType()),
                          c.expected}));
    ASSERT_NE(f.session(), nullptr);
    EXPECT_EQ(f.session()->state.centerPoint, c.expected);
  }
}

TEST(ElementInsertionHandler, UpdatesFollowOnlyChangesOfTheCentre) {
  InsertionHandlerFixture f;
  f.enter(Point(100, 100));  // (6, 6)
  f.newActionNames();

  f.dragTo(Point(104, 96));  // still (6, 5.33 → 5)
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementInsertionSession.updatePositionViaDrag"}));
  f.dragTo(Point(105, 97));  // (5.83, 5.39): the same centre
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  f.dragTo(Point(200, 300));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementInsertionSession.updatePositionViaDrag"}));
  EXPECT_EQ((f.lastAction<ElementInsertionSessionAction, ElementInsertionSessionAction::UpdatePositionViaDrag>()
                 ->centerPoint),
            GridPoint(11, 17));
  EXPECT_EQ(f.session()->state.centerPoint, GridPoint(11, 17));
}

TEST(ElementInsertionHandler, LeavingTheCanvasFinishesAndInsertsNothing) {
  InsertionHandlerFixture f;
  const std::size_t stepsBefore = f.undoStepCount();
  f.enter(Point(100, 200));
  f.dragTo(Point(150, 200));
  f.newActionNames();
  f.log->clear();

  f.exit(Point(-5, 200));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementInsertionSession.finish"}));
  EXPECT_EQ(f.session(), nullptr);
  EXPECT_EQ(f.state().diagram.elementIndices().size(), 3u);
  EXPECT_EQ(f.undoStepCount(), stepsBefore);
  EXPECT_EQ(f.defaultHandled(), std::vector<std::string>{});

  // Re-entering starts a new handler and session.
  f.enter(Point(300, 200));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementInsertionSession.begin"}));
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(DraggingEnteredEvent)"}));
  EXPECT_EQ(f.session()->state.centerPoint, GridPoint(17, 11));
}

TEST(ElementInsertionHandler, TheDropInsertsAnUncaptionedElementAtTheLastCentreSent) {
  for (const bool dragsFirst : {false, true}) {
    SCOPED_TRACE(dragsFirst ? "after a drag" : "right after entering");
    InsertionHandlerFixture f;
    const std::size_t stepsBefore = f.undoStepCount();
    f.enter(Point(100, 200));  // (6, 11)
    if (dragsFirst) f.dragTo(Point(200, 300));  // (11, 17)
    const GridPoint expected = dragsFirst ? GridPoint(11, 17) : GridPoint(6, 11);
    f.newActionNames();

    // The drop position is not read.
    f.drop(Point(400, 400));
    EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementInsertionSession.finish", "undoable.elementInsertion",
                                                            "elementCaptionEditSession.begin"}));
    const std::optional<ElementInsertionAction> insertion = f.lastUndoable<ElementInsertionAction>();
    ASSERT_TRUE(insertion.has_value());
    EXPECT_EQ(insertion->elementIdentifier, toolwerk::IdentifierOf<plexa_model::Element>("new-1"));
    EXPECT_EQ(insertion->typeIdentifier, insertionTestType());
    EXPECT_EQ(insertion->centerPoint, expected);
    EXPECT_EQ(insertion->caption, plexa_model::ElementCaption::empty());
    EXPECT_FALSE(insertion->isSample);

    ASSERT_TRUE(f.state().diagram.containsElement(insertion->elementIdentifier));
    const plexa_model::Element& element = f.state().diagram.loadElement(insertion->elementIdentifier);
    EXPECT_EQ(element.typeIdentifier, insertionTestType());
    EXPECT_EQ(element.caption, plexa_model::ElementCaption::empty());
    EXPECT_EQ(f.session(), nullptr);
    EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
    EXPECT_EQ(f.document.errors->errors().size(), 0u);
  }
}

TEST(ElementInsertionHandler, TheDropOpensTheCaptionWithNothingSelectedAndItsFirstCaptionUndoesWithTheElement) {
  InsertionHandlerFixture f;
  const std::size_t stepsBefore = f.undoStepCount();
  f.enter(Point(100, 200));
  f.drop(Point(100, 200));
  const auto begin = f.lastAction<ElementCaptionEditSessionAction, ElementCaptionEditSessionAction::Begin>();
  ASSERT_TRUE(begin.has_value());
  const toolwerk::IdentifierOf<plexa_model::Element> inserted("new-1");
  EXPECT_EQ(*begin, (ElementCaptionEditSessionAction::Begin{inserted, plexa_model::ElementCaption::empty(), true}));
  EXPECT_EQ(gesture_handlers_test_support::lastEditorShowSelection(f.harness.uiRequests()),
            TextEditorSelectionRequest::none());
  f.newActionNames();

  // The user types a caption and commits it.
  f.harness.handleEvent(TextEditWillChangeEvent(gesture_handlers_test_support::gestureTypedText("Start")));
  f.harness.handleEvent(TextEditDidChangeEvent(gesture_handlers_test_support::gestureTypedText("Start")));
  f.harness.handleEvent(TextEditCommitEvent());
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementCaptionEditSession.update",
                                                          "elementCaptionEditSession.finish",
                                                          "undoable.elementCaptionEdit"}));
  EXPECT_EQ(f.state().diagram.loadElement(inserted).caption, plexa_model::ElementCaption("Start"));
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_EQ(f.document.errors->errors().size(), 0u);

  // One undo takes both the caption and the element.
  f.document.store->dispatch(DocumentAction::undo());
  EXPECT_FALSE(f.state().diagram.containsElement(inserted));
  EXPECT_EQ(f.undoStepCount(), stepsBefore);
}

TEST(ElementInsertionHandler, FollowsTheDragSessionWithoutTrackingAndSupportsAutoscroll) {
  const ElementInsertionEventHandler handler(
      insertionTestType(), DraggingEnteredEvent(Point(0, 0), DragPayload::insertElement(insertionTestType())),
      std::make_shared<test_support::CountingUUIDGenerator>());
  EXPECT_FALSE(handler.requiresContinuousTracking());
  EXPECT_TRUE(handler.supportsAutoscroll());
}

}  // namespace
}  // namespace plexa_core
