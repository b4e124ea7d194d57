// Raw events through a dispatcher with both real default handlers and the real store: the
// dispatcher's own constructor, gestures from the press to the undo step, and the two loops
// working together. The loaded document's elements lie at canvas (0, 0)-(108, 72),
// (144, 0)-(252, 72) and (288, 0)-(396, 72) (grid spacing 18, zoom 1); below y = 120 there is
// empty canvas.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"
#include "plexa_core/events/DefaultSecondaryLoopEventHandler.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/RelationshipInsertionViaKeyHoverEventHandler.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"
#include "vellox/scene/CanvasController.h"

namespace plexa_core {
namespace {

using store_test_support::storeTestElement;
using vellox::Point;

const ModifierFlags endToEndNoFlags;

struct EndToEndFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::CountingUUIDGenerator> uuids = std::make_shared<test_support::CountingUUIDGenerator>();
  test_support::EventHandlingHarness harness{
      *document.store, ErrorContext(document.errors),
      {std::make_shared<DefaultPrimaryLoopEventHandler>(uuids),
       std::make_shared<DefaultSecondaryLoopEventHandler>(
           [this](TimerIdentifier) { return document.state().canvasState.constants.hoverMenuTimerInterval; }),
       std::nullopt, true}};

  const DocumentState& state() const { return document.state(); }
  EventDispatcher& dispatcher() { return harness.dispatcher(); }
  std::string_view primaryName() { return dispatcher().primaryLoop().currentHandler()->typeName(); }
  std::string_view secondaryName() { return dispatcher().secondaryLoop().currentHandler()->typeName(); }
  // The dispatched actions come back as events on the next turn, as in the application.
  void settle() { mainQueue.scheduler().advance(reactive::DateScheduler::Interval(0)); }

  void press(Point at, ModifierFlags flags = endToEndNoFlags) {
    harness.handleEvent(LeftMouseDownEvent(at, flags, 1));
    settle();
  }
  void drag(Point to, ModifierFlags flags = endToEndNoFlags) {
    harness.handleEvent(LeftMouseDraggedEvent(to, flags));
    settle();
  }
  void release(Point at, ModifierFlags flags = endToEndNoFlags) {
    harness.handleEvent(LeftMouseUpEvent(at, flags));
    settle();
  }
};

TEST(EventDispatcherConstruction, MakesBothRealDefaultHandlersWithTheGivenServices) {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  const vellox::Canvas canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), document.state().canvasContent);
  const auto uuids = std::make_shared<test_support::CountingUUIDGenerator>();
  std::vector<double> intervals;
  std::vector<TimerIdentifier> asked;
  const std::shared_ptr<EventDispatcher> dispatcher = EventDispatcher::make(
      [&] { return EventHandlingContext{document.state(), canvas}; },
      [&](TimerIdentifier identifier) {
        asked.push_back(identifier);
        return 0.75;
      },
      ErrorContext(document.errors), uuids,
      TimerFactory([&intervals](double interval, std::function<void()> closure) {
        intervals.push_back(interval);
        return std::unique_ptr<Timer>(std::make_unique<test_support::ManualTimer>(interval, std::move(closure)));
      }));

  const auto* primary = dynamic_cast<const DefaultPrimaryLoopEventHandler*>(dispatcher->primaryLoop().defaultHandler().get());
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(primary->uuidGenerator(), uuids);
  EXPECT_EQ(primary->recentEvent(), nullptr);
  EXPECT_EQ(dispatcher->primaryLoop().currentHandler(), dispatcher->primaryLoop().defaultHandler());
  EXPECT_EQ(dispatcher->primaryLoop().identifier(), EventHandlingLoopIdentifier::primary);
  EXPECT_NE(dynamic_cast<const DefaultSecondaryLoopEventHandler*>(dispatcher->secondaryLoop().defaultHandler().get()),
            nullptr);
  EXPECT_EQ(dispatcher->secondaryLoop().currentHandler(), dispatcher->secondaryLoop().defaultHandler());
  EXPECT_EQ(dispatcher->secondaryLoop().identifier(), EventHandlingLoopIdentifier::secondary);
  EXPECT_EQ(dispatcher->primaryLoop().delegate(), dispatcher.get());
  EXPECT_EQ(dispatcher->secondaryLoop().delegate(), dispatcher.get());
  EXPECT_TRUE(dispatcher->isAutoscrollSupported());

  // A move over an element: the secondary default asks the provider and the factory makes the
  // timer with its interval; the primary loop never sees the move.
  std::vector<DocumentAction> actions;
  reactive::Disposable observation =
      dispatcher->didProduceActionSignal().observe([&](const DocumentAction& action) { actions.push_back(action); });
  dispatcher->dispatchEvent(MouseMovedEvent(Point(54, 36), endToEndNoFlags));
  EXPECT_EQ(asked, std::vector<TimerIdentifier>{TimerIdentifier::updateHoverMenuDisplayState});
  EXPECT_EQ(intervals, std::vector<double>{0.75});
  ASSERT_EQ(actions.size(), 1U);
  EXPECT_TRUE(actions[0].regular().is<HoverAction>());
  EXPECT_EQ(primary->recentEvent(), nullptr);
  // A key reaches the primary default.
  dispatcher->dispatchEvent(KeyDownEvent(Key::tab, endToEndNoFlags));
  ASSERT_NE(primary->recentEvent(), nullptr);
  EXPECT_EQ(primary->recentEvent()->typeName(), KeyDownEvent::debugTypeName);
  observation.dispose();
}

TEST(EndToEndEventHandling, APressDragAndReleaseOnEmptyCanvasSelectByRubberBand) {
  EndToEndFixture f;
  f.press(Point(100, 200));
  f.drag(Point(60, 150));
  f.drag(Point(-10, -10));
  EXPECT_NE(f.primaryName(), DefaultPrimaryLoopEventHandler::debugTypeName);
  f.release(Point(-10, -10));
  // The band from (-10, -10) to (100, 200) covers e0 and reaches neither r0 nor its label.
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofElements(std::vector{storeTestElement("e0")}));
  EXPECT_EQ(f.primaryName(), DefaultPrimaryLoopEventHandler::debugTypeName);
  EXPECT_TRUE(f.document.errors->errors().empty());
  EXPECT_FALSE(f.state().undoState.canUndo());
}

TEST(EndToEndEventHandling, DraggingASelectedElementMovesItAsOneUndoStep) {
  EndToEndFixture f;
  f.document.store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e0")})).wrapped());
  f.press(Point(54, 36));
  for (const Point to : {Point(60, 40), Point(75, 45), Point(90, 54)}) f.drag(to);
  f.release(Point(90, 54));
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e0")).geometry.frame.origin, plexa_model::GridPoint(2, 1));
  EXPECT_EQ(f.state().undoState.undoSteps().size(), 1U);
  EXPECT_EQ(f.primaryName(), DefaultPrimaryLoopEventHandler::debugTypeName);
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(EndToEndEventHandling, ARightClickWithShiftHeldOpensTheMenuAndEndsTheViaKeyHover) {
  EndToEndFixture f;
  f.harness.handleEvent(ModifierFlagsChangedEvent(Point(200, 36), ModifierFlags::shift));
  ASSERT_EQ(f.secondaryName(), RelationshipInsertionViaKeyHoverEventHandler::debugTypeName);
  f.harness.handleEvent(RightMouseDownEvent(Point(200, 36), ModifierFlags::shift, 1));
  ASSERT_FALSE(f.harness.uiRequests().empty());
  EXPECT_EQ(f.harness.uiRequests().back()->typeName(), "ContextMenuUIRequest");
  EXPECT_EQ(f.secondaryName(), DefaultSecondaryLoopEventHandler::debugTypeName);
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(EndToEndEventHandling, AutoscrollIsOffOnlyDuringAPanDrag) {
  EndToEndFixture f;
  EXPECT_TRUE(f.dispatcher().isAutoscrollSupported());
  f.harness.handleEvent(KeyDownEvent(Key::space, endToEndNoFlags));
  EXPECT_TRUE(f.dispatcher().isAutoscrollSupported());
  f.press(Point(200, 200));
  EXPECT_FALSE(f.dispatcher().isAutoscrollSupported());
  f.drag(Point(180, 190));
  EXPECT_FALSE(f.dispatcher().isAutoscrollSupported());
  f.release(Point(180, 190));
  EXPECT_TRUE(f.dispatcher().isAutoscrollSupported());
  f.harness.handleEvent(KeyUpEvent(Key::space, endToEndNoFlags));
  EXPECT_TRUE(f.dispatcher().isAutoscrollSupported());
  EXPECT_EQ(f.primaryName(), DefaultPrimaryLoopEventHandler::debugTypeName);
  EXPECT_EQ(f.secondaryName(), DefaultSecondaryLoopEventHandler::debugTypeName);

  // A rubber band tracks continuously but lets the view autoscroll.
  f.press(Point(200, 200));
  f.drag(Point(150, 150));
  EXPECT_TRUE(f.dispatcher().isAutoscrollSupported());
  f.release(Point(150, 150));
}

TEST(EndToEndEventHandling, RestingOnAnElementShowsItsMenuAndAClickOnItShowsItAtOnce) {
  EndToEndFixture f;
  f.harness.handleEvent(MouseMovedEvent(Point(54, 36), endToEndNoFlags));
  f.mainQueue.scheduler().advance(reactive::DateScheduler::Interval(0.25));
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState,
            (CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(storeTestElement("e0")),
                                         CanvasHoverMenuTrigger::timer}));
  // A click on e1 shows its menu directly on release.
  f.harness.handleEvent(MouseMovedEvent(Point(198, 36), endToEndNoFlags));
  f.press(Point(198, 36));
  f.release(Point(198, 36));
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState,
            (CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(storeTestElement("e1")),
                                         CanvasHoverMenuTrigger::direct}));
  EXPECT_TRUE(f.document.errors->errors().empty());
}

}  // namespace
}  // namespace plexa_core
