#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/GestureHandlersTestSupport.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/ElementResizeEventHandler.h"
#include "plexa_core/interaction/ElementResizeSession.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_model/diagram/DiagramError.h"

// The element resize handler through the dispatcher: the scripted default handler starts it on a
// press, as a press on a resize button of "e1"'s hover menu does. "e1" spans canvas x 144 to 252
// (grid 8 to 14, six units wide); one grid unit is 18 canvas units.
namespace plexa_core {
namespace {

using gesture_handlers_test_support::GestureHandlersFixture;
using gesture_handlers_test_support::noModifierFlags;
using gesture_handlers_test_support::optionModifierFlag;
using plexa_model::ElementResizeHandle;
using plexa_model::ElementResizeVerticalAlignment;
using plexa_model::GridScalar;
using store_test_support::storeTestElement;
using vellox::Point;

const Point resizePressPoint(252, 36);

struct ResizeHandlerFixture : GestureHandlersFixture {
  explicit ResizeHandlerFixture(ElementResizeHandle handle = ElementResizeHandle::right,
                                ModifierFlags pressFlags = noModifierFlags) {
    makeGesture = [handle](const EventHandlerInput& input) -> std::shared_ptr<EventHandler> {
      const auto* press = eventAs<LeftMouseDownEvent>(*input.event);
      if (press == nullptr) return nullptr;
      return std::make_shared<ElementResizeEventHandler>(*press, storeTestElement("e1"), handle,
                                                         input.context.documentState);
    };
    press(resizePressPoint, pressFlags);
  }

  std::optional<GridScalar> lastDelta() const {
    if (auto update = lastAction<ElementResizeSessionAction, ElementResizeSessionAction::UpdateDelta>())
      return update->delta;
    return std::nullopt;
  }
  std::optional<ElementResizeVerticalAlignment> sessionAlignment() const {
    const auto* session = state().interactionState.currentSessionAs<ElementResizeSession>();
    return session ? std::optional(session->state.alignment) : std::nullopt;
  }
  std::int64_t width(const std::string& element) const {
    return state().diagram.loadElement(storeTestElement(element)).geometry.frame.width().value;
  }
};

TEST(ElementResizeHandler, ThePressBeginsTheSessionWithTheAlignmentOfItsFlags) {
  for (const auto& [flags, alignment] : {std::pair{noModifierFlags, ElementResizeVerticalAlignment::oppositeEdge},
                                         std::pair{optionModifierFlag, ElementResizeVerticalAlignment::center}}) {
    SCOPED_TRACE(flags.debugDescription());
    ResizeHandlerFixture f(ElementResizeHandle::left, flags);
    EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementResizeSession.begin"}));
    const auto begin = f.lastAction<ElementResizeSessionAction, ElementResizeSessionAction::Begin>();
    ASSERT_TRUE(begin.has_value());
    EXPECT_EQ(*begin, (ElementResizeSessionAction::Begin{storeTestElement("e1"), ElementResizeHandle::left, alignment}));
    EXPECT_EQ(f.sessionAlignment(), alignment);
    EXPECT_EQ(f.document.errors->errors().size(), 0u);
  }
}

TEST(ElementResizeHandler, TheWidthChangeRoundsToTheSizingStepOrWithOptionToWholeUnits) {
  struct Case {
    std::string name;
    ElementResizeHandle handle;
    float dragX;
    ModifierFlags flags;
    std::int64_t expected;
  };
  const std::vector<Case> cases = {
      {"2.9 units to the right", ElementResizeHandle::right, 252 + 52.2f, noModifierFlags, 2},
      {"3.0 units to the right: 1.5 steps, halves away from zero", ElementResizeHandle::right, 252 + 54, noModifierFlags, 4},
      {"2.9 units with option", ElementResizeHandle::right, 252 + 52.2f, optionModifierFlag, 3},
      {"2.5 units with option: ties to even", ElementResizeHandle::right, 252 + 45, optionModifierFlag, 2},
      {"right handle moved left shrinks", ElementResizeHandle::right, 252 - 36, noModifierFlags, -2},
      {"left handle moved left grows", ElementResizeHandle::left, 252 - 36, noModifierFlags, 2},
      {"left handle moved right shrinks", ElementResizeHandle::left, 252 + 36, noModifierFlags, -2},
      {"only the horizontal move counts", ElementResizeHandle::right, 252 + 36, noModifierFlags, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResizeHandlerFixture f(c.handle);
    f.newActionNames();
    f.drag(Point(c.dragX, 200), c.flags);
    EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementResizeSession.updateDelta"}));
    EXPECT_EQ(f.lastDelta(), GridScalar(c.expected));
    EXPECT_EQ(f.document.errors->errors().size(), 0u);
  }
}

TEST(ElementResizeHandler, UpdatesAreSentOnlyWhenTheRoundedWidthChangeChanges) {
  ResizeHandlerFixture f;
  f.newActionNames();
  f.drag(Point(252 + 10, 36));  // 0.56 units: 0.28 steps, nothing yet
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});

  f.drag(Point(252 + 40, 36));  // 2.2 units: one step
  f.drag(Point(252 + 50, 36));  // 2.8 units: still one step
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementResizeSession.updateDelta"}));
  EXPECT_EQ(f.lastDelta(), GridScalar(2));

  // Option changes the rule at the next drag: 2.2 units are 2 whole units, as sent.
  f.drag(Point(252 + 40, 36), optionModifierFlag);
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  f.drag(Point(252 + 52.2f, 36), optionModifierFlag);
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementResizeSession.updateDelta"}));
  EXPECT_EQ(f.lastDelta(), GridScalar(3));

  // Back to the press: the delta returns to 0 and is sent.
  f.drag(resizePressPoint);
  EXPECT_EQ(f.lastDelta(), GridScalar(0));
}

TEST(ElementResizeHandler, EveryModifierChangeSendsTheAlignmentEvenWhenUnchanged) {
  ResizeHandlerFixture f;
  f.newActionNames();
  const std::vector<std::pair<ModifierFlags, ElementResizeVerticalAlignment>> changes = {
      {optionModifierFlag, ElementResizeVerticalAlignment::center},
      {ModifierFlags{ModifierFlags::option, ModifierFlags::shift}, ElementResizeVerticalAlignment::center},
      {ModifierFlags::shift, ElementResizeVerticalAlignment::oppositeEdge},
      {noModifierFlags, ElementResizeVerticalAlignment::oppositeEdge},
  };
  for (const auto& [flags, alignment] : changes) {
    SCOPED_TRACE(flags.debugDescription());
    f.changeModifiers(resizePressPoint, flags);
    EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementResizeSession.updateAlignment"}));
    EXPECT_EQ((f.lastAction<ElementResizeSessionAction, ElementResizeSessionAction::UpdateAlignment>()->alignment),
              alignment);
    EXPECT_EQ(f.sessionAlignment(), alignment);
  }
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDownEvent)"}));
}

TEST(ElementResizeHandler, AReleaseAfterAWidthChangeResizesAsOneUndoStep) {
  ResizeHandlerFixture f;
  const std::size_t stepsBefore = f.undoStepCount();
  f.drag(Point(252 + 54, 36));  // 4 units wider
  f.newActionNames();
  f.log->clear();

  f.release(Point(252 + 54, 36));
  EXPECT_EQ(f.newActionNames(),
            (std::vector<std::string>{"elementResizeSession.finish", "undoable.elementResize"}));
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.width("e1"), 10);
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_EQ(f.document.errors->errors().size(), 0u);

  // Back to the default handler, nothing forwarded.
  EXPECT_EQ(f.defaultHandled(), std::vector<std::string>{});
  f.drag(Point(300, 36));
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));

  f.document.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(f.width("e1"), 6);
}

TEST(ElementResizeHandler, ACommitMidDragResizesAsTheReleaseWouldAndAnAbortChangesNothing) {
  ResizeHandlerFixture f;
  const std::size_t stepsBefore = f.undoStepCount();
  f.drag(Point(252 + 54, 36));  // 4 units wider
  f.newActionNames();
  f.harness.handleEvent(TerminateInteractionEvent::abort());
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});

  f.harness.handleEvent(TerminateInteractionEvent::commit());
  EXPECT_EQ(f.newActionNames(),
            (std::vector<std::string>{"elementResizeSession.finish", "undoable.elementResize"}));
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.width("e1"), 10);
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
}

TEST(ElementResizeHandler, AReleaseWithoutAWidthChangeOnlyFinishes) {
  for (const bool dragsAndReturns : {false, true}) {
    SCOPED_TRACE(dragsAndReturns ? "dragged back to the press" : "never dragged");
    ResizeHandlerFixture f;
    const std::size_t stepsBefore = f.undoStepCount();
    if (dragsAndReturns) {
      f.drag(Point(252 + 54, 36));
      f.drag(Point(252 + 5, 36));
    }
    f.newActionNames();
    f.release(Point(252, 36));
    EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementResizeSession.finish"}));
    EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
    EXPECT_EQ(f.width("e1"), 6);
    EXPECT_EQ(f.undoStepCount(), stepsBefore);
    f.drag(Point(300, 36));
    EXPECT_EQ(f.defaultHandled().back(), "Default.handle(LeftMouseDraggedEvent)");
  }
}

TEST(ElementResizeHandler, MakingTheHandlerForAMissingElementFailsWithTheModelsError) {
  store_test_support::LoadedDocumentFixture document;
  try {
    ElementResizeEventHandler handler(LeftMouseDownEvent(resizePressPoint, noModifierFlags, 1), storeTestElement("gone"),
                                      ElementResizeHandle::right, document.state());
    FAIL() << "made a resize handler for a missing element";
  } catch (const plexa_model::DiagramError& error) {
    EXPECT_EQ(error, plexa_model::DiagramError::elementMissing(storeTestElement("gone")));
  }
}

TEST(ElementResizeHandler, AnElementRemovedDuringTheDragEndsTheGestureAndReportsOnce) {
  ResizeHandlerFixture f;
  f.drag(Point(252 + 54, 36));
  // A command removes e1 (and its relationships) under the running resize.
  f.select(CanvasSelection::ofElements(std::vector{storeTestElement("e1")}));
  std::optional<RemovalAction> removal = makeRemovalAction(RemovalActionIntent::delete_, f.state());
  ASSERT_TRUE(removal.has_value());
  f.document.store->dispatch(removal->wrapped());
  ASSERT_FALSE(f.state().diagram.containsElement(storeTestElement("e1")));
  const std::size_t stepsBefore = f.undoStepCount();
  const std::size_t errorsBefore = f.document.errors->errors().size();
  f.newActionNames();
  f.log->clear();

  f.release(Point(252 + 54, 36));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"elementResizeSession.finish"}));
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.undoStepCount(), stepsBefore);
  EXPECT_EQ(f.document.errors->errors().size(), errorsBefore + 1);

  f.drag(Point(300, 36));
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));
}

TEST(ElementResizeHandler, TracksContinuouslyAndSupportsAutoscroll) {
  store_test_support::LoadedDocumentFixture document;
  const ElementResizeEventHandler handler(LeftMouseDownEvent(resizePressPoint, noModifierFlags, 1), storeTestElement("e1"),
                                          ElementResizeHandle::right, document.state());
  EXPECT_TRUE(handler.requiresContinuousTracking());
  EXPECT_TRUE(handler.supportsAutoscroll());
  EXPECT_EQ(handler.sizingStep(), GridScalar(2));
  EXPECT_EQ(handler.currentDelta(), GridScalar(0));
}

}  // namespace
}  // namespace plexa_core
