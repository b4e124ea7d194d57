#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/MovementEventHandler.h"
#include "plexa_core/events/SelectionEventHandler.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/interaction/MovementSession.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"
#include "vellox/scene/CanvasController.h"

// The rubber band and the element drag through the dispatcher, started by a scripted default
// handler that hands over as the real one does. The loaded document's elements lie at canvas
// (0, 0)-(108, 72), (144, 0)-(252, 72) and (288, 0)-(396, 72) (grid spacing 18, zoom 1); below
// y = 80 there is empty canvas.
namespace plexa_core {
namespace {

using store_test_support::LoadedDocumentFixture;
using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;
using test_support::ScriptedEventHandler;
using vellox::Point;
using vellox::Rect;

const ModifierFlags noFlags;
const ModifierFlags commandFlag = ModifierFlags::command;

// "selection.set", "selectionRect.update", "movementSession.begin", "undoable.movement", ...
std::string handlersTestActionName(const DocumentAction& action) {
  if (action.isUndoable()) return "undoable." + std::string(action.undoable().caseName());
  if (!action.isRegular()) return std::string(action.caseName());
  const DocumentRegularAction& regular = action.regular();
  std::string name(regular.caseName());
  if (regular.is<SelectionAction>()) {
    const SelectionAction& selection = regular.as<SelectionAction>();
    return name + (selection.is<SelectionAction::Set>() ? ".set" : selection.is<SelectionAction::Clear>() ? ".clear" : ".other");
  }
  if (regular.is<SelectionRectAction>()) {
    const SelectionRectAction& rect = regular.as<SelectionRectAction>();
    return name + (rect.is<SelectionRectAction::Insert>() ? ".insert" : rect.is<SelectionRectAction::Update>() ? ".update" : ".remove");
  }
  if (regular.is<MovementSessionAction>()) {
    const MovementSessionAction& movement = regular.as<MovementSessionAction>();
    return name + (movement.is<MovementSessionAction::Begin>()    ? ".begin"
                   : movement.is<MovementSessionAction::Update>() ? ".update"
                                                                  : ".finish");
  }
  return name;
}

CanvasSelection handlersTestSelection(const std::vector<std::string>& elements,
                                      const std::vector<std::string>& relationships = {}) {
  std::vector<CanvasSelection::ElementIdentifier> elementIdentifiers;
  for (const std::string& name : elements) elementIdentifiers.push_back(storeTestElement(name));
  std::vector<CanvasSelection::RelationshipIdentifier> relationshipIdentifiers;
  for (const std::string& name : relationships) relationshipIdentifiers.push_back(storeTestRelationship(name));
  return CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers);
}

// The loaded document behind the harness. The scripted default handler starts the rubber band
// on a press (as on empty canvas) and, when `draggedElement` is set, the movement check on the
// first drag (as on a selected element).
struct HandlersFixture {
  test_support::ManualMainQueue mainQueue;
  LoadedDocumentFixture document;
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<ScriptedEventHandler> primary = events_test_support::scriptedHandler("Default", log);
  std::shared_ptr<ScriptedEventHandler> secondary = events_test_support::scriptedHandler("Secondary", log);
  test_support::EventHandlingHarness harness{*document.store, ErrorContext(document.errors),
                                             {primary, secondary, std::nullopt, true}};
  std::optional<std::string> draggedElement;
  std::size_t seenActions = 0;

  HandlersFixture() {
    primary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      const CanvasSelection& selection = input.context.documentState.canvasState.selection;
      if (const auto* press = eventAs<LeftMouseDownEvent>(*input.event)) {
        if (draggedElement) return std::nullopt;
        return events_test_support::transitionOutput(EventHandlerTransition::to(
            std::make_shared<SelectionThresholdCheckEventHandler>(
                *press, selection,
                press->modifierFlags().contains(ModifierFlags::command) ? CanvasSelectionAdjustmentMode::extendByToggling
                                                                         : CanvasSelectionAdjustmentMode::replace)));
      }
      if (const auto* drag = eventAs<LeftMouseDraggedEvent>(*input.event); drag != nullptr && draggedElement) {
        return events_test_support::transitionOutput(EventHandlerTransition::to(
            std::make_shared<MovementThresholdCheckEventHandler>(*drag, selection, storeTestElement(*draggedElement))));
      }
      return std::nullopt;
    };
  }

  const DocumentState& state() const { return document.state(); }
  // The events the default handler handled, leaving out its activations and deactivations.
  std::vector<std::string> defaultHandled() const {
    std::vector<std::string> handled;
    for (const std::string& entry : *log)
      if (entry.starts_with("Default.handle(")) handled.push_back(entry);
    return handled;
  }
  void select(const CanvasSelection& selection) { document.store->dispatch(SelectionAction::set(selection).wrapped()); }

  void press(Point at, ModifierFlags flags = noFlags) { harness.handleEvent(LeftMouseDownEvent(at, flags, 1)); }
  void drag(Point to, ModifierFlags flags = noFlags) { harness.handleEvent(LeftMouseDraggedEvent(to, flags)); }
  void release(Point at, ModifierFlags flags = noFlags) { harness.handleEvent(LeftMouseUpEvent(at, flags)); }
  void changeModifiers(Point at, ModifierFlags flags) { harness.handleEvent(ModifierFlagsChangedEvent(at, flags)); }

  // The actions dispatched since the last call, by name.
  std::vector<std::string> newActionNames() {
    std::vector<std::string> names;
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (; seenActions < actions.size(); ++seenActions) names.push_back(handlersTestActionName(actions[seenActions].action));
    return names;
  }
  // The payload of the last dispatched regular action of type A and case C.
  template <class A, class C>
  std::optional<C> lastAction() const {
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
      if (!it->action.isRegular() || !it->action.regular().is<A>()) continue;
      const A& action = it->action.regular().as<A>();
      if (action.template is<C>()) return action.template as<C>();
    }
    return std::nullopt;
  }
  std::optional<plexa_model::GridVector> lastMovementDelta() const {
    if (auto update = lastAction<MovementSessionAction, MovementSessionAction::Update>()) return update->delta;
    return std::nullopt;
  }
  std::optional<Rect> lastBand() const {
    if (auto update = lastAction<SelectionRectAction, SelectionRectAction::Update>()) return update->rect;
    if (auto insert = lastAction<SelectionRectAction, SelectionRectAction::Insert>()) return insert->rect;
    return std::nullopt;
  }
  bool bandShown() const { return state().canvasContent.containsObject(canvas_object_identifier::selectionRect()); }
};

// --- Rubber band ---------------------------------------------------------------------------

TEST(SelectionHandlers, TheBandSpansTheRoundedPressAndPointerWithSidesOfAtLeastOne) {
  struct Case {
    std::string name;
    Point press;
    Point to;
    Rect expected;
  };
  const std::vector<Case> cases = {
      {"up and left of the press", Point(10.5, 20.5), Point(4.4, 30.6), Rect(4, 20, 6, 11)},
      {"back onto the press", Point(10.5, 20.5), Point(10.5, 20.5), Rect(10, 20, 1, 1)},
      {"right to left and bottom to top", Point(200, 300), Point(150.2, 250.7), Rect(150, 251, 50, 49)},
      {"a flat band", Point(100, 300), Point(140, 300.4), Rect(100, 300, 40, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandlersFixture f;
    f.press(c.press);
    // Past the threshold first, so that the band exists whatever the final position.
    f.drag(Point(c.press.x + 50, c.press.y + 50));
    f.drag(c.to);
    EXPECT_EQ(f.lastBand(), c.expected);
  }
}

TEST(SelectionHandlers, AReleaseWithinTheThresholdIsAClickForTheDefaultHandler) {
  HandlersFixture f;
  f.press(Point(50, 150));
  f.drag(Point(52, 152));   // 2.83 from the press
  f.drag(Point(53, 150));   // exactly 3.0
  f.release(Point(53, 150));

  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_TRUE(f.harness.uiRequests().empty());
  EXPECT_EQ(f.defaultHandled(),
            (std::vector<std::string>{"Default.handle(LeftMouseDownEvent)", "Default.handle(LeftMouseUpEvent)"}));
  EXPECT_FALSE(f.bandShown());
}

TEST(SelectionHandlers, ADragBeyondTheThresholdStartsTheBandAndDisablesForceClick) {
  HandlersFixture f;
  f.press(Point(50, 150));
  f.drag(Point(53.1, 150));

  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selectionRect.insert", "selectionRect.update"}));
  ASSERT_EQ(f.harness.uiRequests().size(), 1u);
  const auto* trackpad = requestAs<TrackpadUIRequest>(*f.harness.uiRequests()[0]);
  ASSERT_NE(trackpad, nullptr);
  EXPECT_EQ(*trackpad, TrackpadUIRequest::disableForceClick());
  EXPECT_TRUE(f.bandShown());

  // The release ends the band without forwarding it: the default handler sees no release.
  f.release(Point(53.1, 150));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selectionRect.remove"}));
  EXPECT_FALSE(f.bandShown());
  EXPECT_EQ(f.defaultHandled().back(), "Default.handle(LeftMouseDownEvent)");
}

TEST(SelectionHandlers, APlainPressClearsTheSelectionAndTheBandSelectsWhatItCovers) {
  HandlersFixture f;
  f.select(handlersTestSelection({"e2"}, {"r0"}));
  f.newActionNames();

  f.press(Point(50, 150));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selection.clear"}));
  EXPECT_TRUE(f.state().canvasState.selection.items.empty());

  f.drag(Point(60, 60));  // over e0
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selectionRect.insert", "selectionRect.update", "selection.set"}));
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e0"}));

  // Still only e0 under the band: the rectangle moves, the selection is not sent again.
  f.drag(Point(61, 61));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selectionRect.update"}));

  f.drag(Point(300, 60));  // over e0, e1 and e2
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selectionRect.update", "selection.set"}));
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e0", "e1", "e2"}));

  f.drag(Point(60, 200));  // nothing under the band
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selectionRect.update", "selection.set"}));
  EXPECT_TRUE(f.state().canvasState.selection.items.empty());
}

TEST(SelectionHandlers, ACommandPressTogglesTheCoveredObjectsAgainstTheSelectionAtThePress) {
  HandlersFixture f;
  f.select(handlersTestSelection({"e0"}, {"r1"}));
  f.newActionNames();

  f.press(Point(50, 150), commandFlag);
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});  // the selection is kept

  f.drag(Point(60, 60), commandFlag);  // covers the selected e0: deselected
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({}, {"r1"}));

  f.drag(Point(300, 60), commandFlag);  // covers e0, e1 and e2: e1 and e2 added
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e1", "e2"}, {"r1"}));

  // Command released mid-drag: the band replaces the selection.
  f.drag(Point(300, 61), noFlags);
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e0", "e1", "e2"}));

  // A modifier change alone toggles again, without moving the band.
  const std::optional<Rect> bandBefore = f.lastBand();
  f.newActionNames();
  f.changeModifiers(Point(300, 61), commandFlag);
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selection.set"}));
  EXPECT_EQ(f.lastBand(), bandBefore);
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e1", "e2"}, {"r1"}));

  // A change that leaves the toggled set as it is sends nothing.
  f.changeModifiers(Point(300, 61), ModifierFlags{ModifierFlags::command, ModifierFlags::option});
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
}

TEST(SelectionHandlers, WithoutACommandPressHoldingCommandDoesNotToggle) {
  HandlersFixture f;
  f.select(handlersTestSelection({"e0"}));
  f.press(Point(50, 150));
  f.drag(Point(60, 60), commandFlag);
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e0"}));
  f.drag(Point(300, 60), commandFlag);
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e0", "e1", "e2"}));
}

TEST(SelectionHandlers, AModifierChangeBeforeTheThresholdStartsTheBandAtOnceWithoutMovingIt) {
  HandlersFixture f;
  f.press(Point(50.4, 150.6));
  f.newActionNames();
  // The pointer has moved over e0 without passing the threshold check's notice.
  f.changeModifiers(Point(60, 60), ModifierFlags::shift);

  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"selectionRect.insert", "selection.set"}));
  EXPECT_EQ(f.lastBand(), Rect(50, 151, 1, 1));
  EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e0"}));
  ASSERT_EQ(f.harness.uiRequests().size(), 1u);
  EXPECT_NE(requestAs<TrackpadUIRequest>(*f.harness.uiRequests()[0]), nullptr);
}

TEST(SelectionHandlers, AForceClickBeforeTheBandAsksForTheElementPaletteAtThePressure) {
  HandlersFixture f;
  f.press(Point(50, 150));
  for (PressureStage stage : {PressureStage::idle, PressureStage::click})
    f.harness.handleEvent(PressureEvent(Point(51, 151), noFlags, 0.5f, stage));
  EXPECT_TRUE(f.harness.uiRequests().empty());

  f.harness.handleEvent(PressureEvent(Point(51, 151), noFlags, 1.0f, PressureStage::forceClick));
  ASSERT_EQ(f.harness.uiRequests().size(), 1u);
  const auto* palette = requestAs<PaletteUIRequest>(*f.harness.uiRequests()[0]);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(*palette, PaletteUIRequest::show(PaletteConfiguration(plexa_model::ObjectTypeKind::elementType,
                                                                  PalettePurpose::add,
                                                                  PaletteLocation::canvas(Point(51, 151), false))));
  EXPECT_FALSE(f.bandShown());

  // Once the band runs, pressure asks for nothing.
  f.drag(Point(80, 180));
  f.harness.handleEvent(PressureEvent(Point(80, 180), noFlags, 1.0f, PressureStage::forceClick));
  EXPECT_EQ(f.harness.uiRequests().size(), 2u);  // the palette, then disableForceClick
  EXPECT_NE(requestAs<TrackpadUIRequest>(*f.harness.uiRequests()[1]), nullptr);
}

// --- Movement ------------------------------------------------------------------------------

// e0 dragged with the selection, by default e0, e1 and r1; the first drag is at (50, 36).
struct MovementHandlersFixture : HandlersFixture {
  explicit MovementHandlersFixture(const CanvasSelection& selection = handlersTestSelection({"e0", "e1"}, {"r1"})) {
    draggedElement = "e0";
    select(selection);
    press(Point(50, 36));
    drag(Point(50, 36));
    newActionNames();
  }
  std::int64_t elementX(const std::string& name) const {
    return state().diagram.loadElement(storeTestElement(name)).geometry.frame.x().value;
  }
};

TEST(MovementHandlers, TheMovementStartsWithAWholeGridStepMeasuredFromTheFirstDrag) {
  MovementHandlersFixture f;
  // 8 and 9 canvas units are less than and exactly half a grid unit: both round to zero.
  f.drag(Point(58, 36));
  f.drag(Point(59, 27));
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_EQ(f.state().interactionState.currentSessionAs<MovementSession>(), nullptr);

  f.drag(Point(60, 36));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"movementSession.begin", "movementSession.update"}));
  const auto begin = f.lastAction<MovementSessionAction, MovementSessionAction::Begin>();
  ASSERT_TRUE(begin.has_value());
  EXPECT_EQ(begin->identifierOfDraggedElement, storeTestElement("e0"));
  EXPECT_EQ(begin->elementIdentifiers, (std::unordered_set{storeTestElement("e0"), storeTestElement("e1")}));
  EXPECT_EQ(f.lastMovementDelta(), plexa_model::GridVector(1, 0));
}

TEST(MovementHandlers, UpdatesAreSentOnlyWhenTheGridDeltaChanges) {
  MovementHandlersFixture f;
  f.drag(Point(60, 36));
  f.newActionNames();

  f.drag(Point(62, 40));  // still (1, 0)
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});

  f.drag(Point(77, 36));  // 27 / 18 = 1.5: ties to even, 2
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"movementSession.update"}));
  EXPECT_EQ(f.lastMovementDelta(), plexa_model::GridVector(2, 0));

  f.drag(Point(50, 72));  // back on the x of the first drag, two rows down
  EXPECT_EQ(f.lastMovementDelta(), plexa_model::GridVector(0, 2));
}

TEST(MovementHandlers, TheReleaseOrACommitMovesAsOneUndoStepAndRestoresTheWholeSelection) {
  // A commit mid-drag (before a save, say) keeps the move shown so far, as the release does.
  struct EndingCase {
    std::string name;
    std::function<void(MovementHandlersFixture&)> end;
  };
  const std::vector<EndingCase> endings{
      {"release", [](MovementHandlersFixture& f) { f.release(Point(86, 36)); }},
      {"commit", [](MovementHandlersFixture& f) { f.harness.handleEvent(TerminateInteractionEvent::commit()); }},
  };
  for (const EndingCase& ending : endings) {
    SCOPED_TRACE(ending.name);
    MovementHandlersFixture f;
    f.drag(Point(60, 36));
    f.drag(Point(86, 36));  // 36 / 18: two grid units
    // An abort is not a commit: the drag goes on.
    f.harness.handleEvent(TerminateInteractionEvent::abort());
    EXPECT_NE(f.state().interactionState.currentSession, nullptr);
    f.newActionNames();
    f.log->clear();

    ending.end(f);
    EXPECT_EQ(f.newActionNames(),
              (std::vector<std::string>{"movementSession.finish", "selection.set", "undoable.movement"}));
    EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
    EXPECT_EQ(f.elementX("e0"), 2);
    EXPECT_EQ(f.elementX("e1"), 10);
    EXPECT_EQ(f.elementX("e2"), 16);
    EXPECT_EQ(f.state().canvasState.selection, handlersTestSelection({"e0", "e1"}, {"r1"}));
    EXPECT_EQ(f.document.errors->errors().size(), 0u);

    // Back to the default handler, nothing forwarded: the next event is its own.
    EXPECT_EQ(f.defaultHandled(), std::vector<std::string>{});
    f.drag(Point(90, 36));
    EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));

    f.document.store->dispatch(DocumentAction::undo());
    EXPECT_EQ(f.elementX("e0"), 0);
    EXPECT_EQ(f.elementX("e1"), 8);
  }
}

TEST(MovementHandlers, AReleaseBeforeTheFirstGridStepGoesBackToTheDefaultHandler) {
  MovementHandlersFixture f;
  f.drag(Point(55, 36));
  f.log->clear();
  f.release(Point(55, 36));
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseUpEvent)"}));
  EXPECT_EQ(f.elementX("e0"), 0);
}

TEST(MovementHandlers, DraggingBackToTheFirstDragStillCommitsAZeroMovement) {
  MovementHandlersFixture f;
  f.drag(Point(80, 36));
  f.drag(Point(50, 36));
  EXPECT_EQ(f.lastMovementDelta(), plexa_model::GridVector(0, 0));
  f.newActionNames();
  f.release(Point(50, 36));
  EXPECT_EQ(f.newActionNames(),
            (std::vector<std::string>{"movementSession.finish", "selection.set", "undoable.movement"}));
  EXPECT_EQ(f.elementX("e0"), 0);
}

TEST(MovementHandlers, AMovementThatCannotBeBuiltStillEndsTheGestureAndReportsItsErrorOnce) {
  MovementHandlersFixture f(handlersTestSelection({"e0", "e2"}));
  f.drag(Point(60, 36));
  // e2 (and r1 with it) disappears under the running session: the backward movement cannot be
  // computed.
  f.select(handlersTestSelection({"e2"}));
  std::optional<RemovalAction> removal = makeRemovalAction(RemovalActionIntent::delete_, f.state());
  ASSERT_TRUE(removal.has_value());
  f.document.store->dispatch(removal->wrapped());
  ASSERT_NE(f.state().interactionState.currentSessionAs<MovementSession>(), nullptr);
  const std::size_t errorsBefore = f.document.errors->errors().size();
  f.newActionNames();
  f.log->clear();

  f.release(Point(60, 36));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"movementSession.finish", "selection.set"}));
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.document.errors->errors().size(), errorsBefore + 1);
  EXPECT_EQ(f.elementX("e0"), 0);

  f.drag(Point(70, 36));
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));
}

TEST(MovementHandlers, AReleaseWithoutAMovementSessionEmitsOnlyTheFinishAndTheSelectionRestore) {
  LoadedDocumentFixture document;
  vellox::CanvasController controller(vellox::CanvasBackground(std::nullopt, std::nullopt));
  controller.setContent(document.state().canvasContent);
  const vellox::Canvas canvas = controller.currentCanvas();
  const CanvasSelection selection = handlersTestSelection({"e0"}, {"r0"});
  MovementEventHandler handler(LeftMouseDraggedEvent(Point(10, 10), noFlags), selection, storeTestElement("e0"));

  const std::optional<EventHandlerOutput> output = handler.handleEvent(
      {std::make_shared<LeftMouseUpEvent>(Point(40, 10), noFlags), EventHandlingContext{document.state(), canvas}});
  ASSERT_TRUE(output.has_value());
  ASSERT_EQ(output->actions.size(), 2u);
  EXPECT_EQ(handlersTestActionName(output->actions[0]), "movementSession.finish");
  ASSERT_EQ(handlersTestActionName(output->actions[1]), "selection.set");
  EXPECT_EQ(output->actions[1].regular().as<SelectionAction>(), SelectionAction::set(selection));
  EXPECT_FALSE(output->errorToReport);
  ASSERT_TRUE(output->transition.has_value());
  EXPECT_TRUE(output->transition->isToDefault());
  EXPECT_EQ(output->transition->forwardedEvent(), nullptr);
}

TEST(MovementHandlers, AllFourHandlersTrackContinuouslyAndSupportAutoscroll) {
  const LeftMouseDownEvent press(Point(0, 0), noFlags, 1);
  const LeftMouseDraggedEvent drag(Point(0, 0), noFlags);
  const std::vector<std::shared_ptr<EventHandler>> handlers = {
      std::make_shared<SelectionThresholdCheckEventHandler>(press, CanvasSelection(), CanvasSelectionAdjustmentMode::replace),
      std::make_shared<SelectionEventHandler>(press, CanvasSelectionAdjustmentMode::replace, CanvasSelection(), CanvasSelection()),
      std::make_shared<MovementThresholdCheckEventHandler>(drag, CanvasSelection(), storeTestElement("e0")),
      std::make_shared<MovementEventHandler>(drag, CanvasSelection(), storeTestElement("e0")),
  };
  for (const auto& handler : handlers) {
    SCOPED_TRACE(std::string(handler->typeName()));
    EXPECT_TRUE(handler->requiresContinuousTracking());
    EXPECT_TRUE(handler->supportsAutoscroll());
  }
}

}  // namespace
}  // namespace plexa_core
