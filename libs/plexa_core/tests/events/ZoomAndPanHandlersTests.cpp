#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/PanEventHandlers.h"
#include "plexa_core/events/RelationshipInsertionViaKeyHoverEventHandler.h"
#include "plexa_core/events/ZoomEventHandler.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"

// The pinch and the space-bar pan through the dispatcher. Scripted default handlers hand over as
// the real ones do: the primary one to the open hand on a space key-down, the secondary one to
// the zoom handler on a magnification, to the parking handler on the pan's activation and to the
// relationship insertion hover when shift alone goes down. The loaded document's elements lie at
// canvas (0, 0)-(108, 72), (144, 0)-(252, 72) and (288, 0)-(396, 72) (grid spacing 18, zoom 1).
namespace plexa_core {
namespace {

using events_test_support::LabelledTimerEvent;
using events_test_support::scriptedHandler;
using events_test_support::transitionOutput;
using store_test_support::storeTestElement;
using test_support::ScriptedEventHandler;
using vellox::Point;
using vellox::Vector;

const ModifierFlags zoomPanNoFlags;
const ModifierFlags zoomPanShiftFlag = ModifierFlags::shift;
const ModifierFlags zoomPanShiftAndOption{ModifierFlags::shift, ModifierFlags::option};

std::string zoomPanActionName(const DocumentAction& action) {
  return std::string(action.isRegular() ? action.regular().caseName() : action.caseName());
}

template <class A>
bool zoomPanRegularActionEquals(const DocumentAction& action, const A& expected) {
  return action.isRegular() && action.regular().template is<A>() && action.regular().template as<A>() == expected;
}

// Whether `actual` holds exactly the expected regular actions, in order.
template <class... A>
testing::AssertionResult zoomPanActionsAre(const std::vector<DocumentAction>& actual, const A&... expected) {
  std::optional<std::size_t> mismatch;
  if (actual.size() == sizeof...(A)) {
    std::size_t index = 0;
    ((mismatch = mismatch ? mismatch
                          : (zoomPanRegularActionEquals(actual[index], expected) ? std::nullopt
                                                                                 : std::optional<std::size_t>(index)),
      ++index),
     ...);
    if (!mismatch) return testing::AssertionSuccess();
  }
  testing::AssertionResult result = testing::AssertionFailure();
  if (mismatch) result << "action " << *mismatch << " differs;";
  result << " got " << actual.size() << " of " << sizeof...(A) << ":";
  for (const DocumentAction& action : actual) result << " " << zoomPanActionName(action);
  return result;
}

struct ZoomAndPanFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<ScriptedEventHandler> primary = scriptedHandler("Primary", log);
  std::shared_ptr<ScriptedEventHandler> secondary = scriptedHandler("Secondary", log);
  test_support::EventHandlingHarness harness{*document.store, ErrorContext(document.errors),
                                             {primary, secondary, std::nullopt, true}};
  std::size_t seenActions = 0;
  std::size_t seenRequests = 0;
  // The labels of the hover-menu timer events that fired.
  std::vector<std::string> firedTimers;

  ZoomAndPanFixture() {
    primary->onEvent = [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (const auto* key = eventAs<KeyDownEvent>(*input.event); key != nullptr && key->key() == Key::space)
        return transitionOutput(EventHandlerTransition::to(
            std::make_shared<PanHoverEventHandler>(PanHoverEventHandlerEnterMode::regular())));
      return std::nullopt;
    };
    secondary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      const Event& event = *input.event;
      if (eventIs<MagnificationEvent>(event))
        return transitionOutput(
            EventHandlerTransition::to(std::make_shared<ZoomEventHandler>(ZoomEventHandlerLeaveMode::regular)));
      if (const auto* pan = eventAs<PanSyncEvent>(event); pan != nullptr && pan->caseValue() == PanSyncEvent::Case::activate)
        return transitionOutput(EventHandlerTransition::to(std::make_shared<PanSecondaryLoopEventHandler>()));
      if (const auto* modifiers = eventAs<ModifierFlagsChangedEvent>(event);
          modifiers != nullptr && modifiers->modifierFlags() == ModifierFlags::shift)
        return transitionOutput(EventHandlerTransition::to(
            std::make_shared<RelationshipInsertionViaKeyHoverEventHandler>(input.event), input.event));
      if (const auto* moved = eventAs<MouseMovedEvent>(event)) {
        // Stands in for the hover-menu timer the real handler schedules on every move.
        EventHandlerOutput output;
        output.setTimerRequest(TimerRequest{
            TimerIdentifier::updateHoverMenuDisplayState,
            TimerRequestKind::schedule(0.2, std::make_shared<LabelledTimerEvent>(std::to_string(int(moved->position().x))))});
        return output;
      }
      if (const auto* timer = eventAs<LabelledTimerEvent>(event)) firedTimers.push_back(timer->label());
      return std::nullopt;
    };
  }

  const DocumentState& state() const { return document.state(); }
  const EventHandler& primaryHandler() { return *harness.dispatcher().primaryLoop().currentHandler(); }
  const EventHandler& secondaryHandler() { return *harness.dispatcher().secondaryLoop().currentHandler(); }
  std::string_view primaryName() { return primaryHandler().typeName(); }
  std::string_view secondaryName() { return secondaryHandler().typeName(); }

  void pinch(MagnificationPhase phase, float magnification = 0, Point at = Point(50, 200),
             ModifierFlags flags = zoomPanNoFlags) {
    harness.handleEvent(MagnificationEvent(at, flags, magnification, phase));
  }
  void keyDown(Key key) { harness.handleEvent(KeyDownEvent(key, zoomPanNoFlags)); }
  void keyUp(Key key) { harness.handleEvent(KeyUpEvent(key, zoomPanNoFlags)); }
  void press(Point at) { harness.handleEvent(LeftMouseDownEvent(at, zoomPanNoFlags, 1)); }
  void drag(Point to) { harness.handleEvent(LeftMouseDraggedEvent(to, zoomPanNoFlags)); }
  void release(Point at) { harness.handleEvent(LeftMouseUpEvent(at, zoomPanNoFlags)); }
  void move(Point to, ModifierFlags flags = zoomPanNoFlags) { harness.handleEvent(MouseMovedEvent(to, flags)); }
  void changeModifiers(Point at, ModifierFlags flags) { harness.handleEvent(ModifierFlagsChangedEvent(at, flags)); }
  void advance(double seconds) { mainQueue.scheduler().advance(reactive::DateScheduler::Interval(seconds)); }

  std::vector<DocumentAction> newActions() {
    std::vector<DocumentAction> actions;
    const std::vector<DocumentTaggedAction>& dispatched = harness.dispatchedActions();
    for (; seenActions < dispatched.size(); ++seenActions) actions.push_back(dispatched[seenActions].action);
    return actions;
  }
  std::vector<UIRequestPointer> newRequests() {
    const std::vector<UIRequestPointer>& requests = harness.uiRequests();
    std::vector<UIRequestPointer> result(requests.begin() + static_cast<std::ptrdiff_t>(seenRequests), requests.end());
    seenRequests = requests.size();
    return result;
  }
  // The scroll deltas of the requests since the last call; any other request fails the test.
  std::vector<Vector> newScrolls() {
    std::vector<Vector> deltas;
    for (const UIRequestPointer& request : newRequests()) {
      const auto* scroll = requestAs<ScrollUIRequest>(*request);
      EXPECT_NE(scroll, nullptr) << request->typeName();
      if (scroll != nullptr) deltas.push_back(scroll->delta);
    }
    return deltas;
  }
  std::vector<std::string> logSince(std::size_t index) const {
    return std::vector<std::string>(log->begin() + static_cast<std::ptrdiff_t>(index), log->end());
  }
};

// --- Zoom --------------------------------------------------------------------------------------

TEST(ZoomEventHandler, ActivationClearsHoverAndMenuHidesThePaletteAndCancelsTheHoverMenuTimer) {
  ZoomAndPanFixture f;
  f.document.store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e0")})).wrapped());
  f.move(Point(40, 40));  // schedules the hover-menu timer
  f.newActions();

  f.pinch(MagnificationPhase::began);

  EXPECT_EQ(f.secondaryName(), ZoomEventHandler::debugTypeName);
  EXPECT_TRUE(zoomPanActionsAre(f.newActions(), HoverAction::clear(), HoverMenuDisplayAction::clear()));
  const std::vector<UIRequestPointer> requests = f.newRequests();
  ASSERT_EQ(requests.size(), 1u);
  const auto* palette = requestAs<PaletteUIRequest>(*requests[0]);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(*palette, PaletteUIRequest::hide());
  EXPECT_TRUE(f.state().canvasState.hover.isNone());
  f.advance(1);
  EXPECT_TRUE(f.firedTimers.empty());
  EXPECT_TRUE(f.primaryHandler().supportsAutoscroll());
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(ZoomEventHandler, EveryMoreThanAQuarterOfAccumulatedMagnificationStepsOneLevelAtThePointer) {
  struct Case {
    std::string name;
    std::vector<float> magnifications;
    // "in" or "out" per event, "" where no step is taken.
    std::vector<std::string> steps;
  };
  const std::vector<Case> cases = {
      {"three tenths step in at the third", {0.1f, 0.1f, 0.1f}, {"", "", "in"}},
      {"minus 0.3 at once steps out", {-0.3f}, {"out"}},
      {"exactly a quarter is not enough", {0.125f, 0.125f}, {"", ""}},
      {"the sum is signed", {0.2f, -0.1f, 0.2f}, {"", "", "in"}},
      {"the remainder is dropped with the step", {0.2f, 0.1f, 0.2f, 0.1f}, {"", "in", "", "in"}},
      {"a large step is still one level", {1.5f, -0.9f}, {"in", "out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomAndPanFixture f;
    f.pinch(MagnificationPhase::began);
    f.newActions();
    for (std::size_t i = 0; i < c.magnifications.size(); ++i) {
      const Point at(10.0f * static_cast<float>(i + 1), 30);
      f.pinch(MagnificationPhase::changed, c.magnifications[i], at);
      const std::vector<DocumentAction> actions = f.newActions();
      if (c.steps[i] == "in")
        EXPECT_TRUE(zoomPanActionsAre(actions, ZoomAction::zoomIn(at))) << "event " << i;
      else if (c.steps[i] == "out")
        EXPECT_TRUE(zoomPanActionsAre(actions, ZoomAction::zoomOut(at))) << "event " << i;
      else
        EXPECT_TRUE(zoomPanActionsAre(actions)) << "event " << i;
    }
    EXPECT_EQ(f.secondaryName(), ZoomEventHandler::debugTypeName);
  }
}

TEST(ZoomEventHandler, ZoomStepsReachTheDocumentAndStopAtTheScalesEnds) {
  ZoomAndPanFixture f;
  const float initialFactor = f.state().canvasState.scale.zoomFactor();
  f.pinch(MagnificationPhase::began);
  f.pinch(MagnificationPhase::changed, 0.3f);
  const float zoomedIn = f.state().canvasState.scale.zoomFactor();
  EXPECT_GT(zoomedIn, initialFactor);
  f.pinch(MagnificationPhase::changed, -0.3f);
  EXPECT_EQ(f.state().canvasState.scale.zoomFactor(), initialFactor);
  for (int i = 0; i < 12; ++i) f.pinch(MagnificationPhase::changed, -0.3f);
  EXPECT_FLOAT_EQ(f.state().canvasState.scale.zoomFactor(), 0.5f);
  for (int i = 0; i < 12; ++i) f.pinch(MagnificationPhase::changed, 0.3f);
  EXPECT_FLOAT_EQ(f.state().canvasState.scale.zoomFactor(), 3.5f);
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(ZoomEventHandler, BeganAndUnknownPhasesAndOtherEventsChangeNothing) {
  ZoomAndPanFixture f;
  f.pinch(MagnificationPhase::began, 0.9f);
  f.newActions();
  f.newRequests();
  f.pinch(MagnificationPhase::unknown, 0.9f);
  f.pinch(MagnificationPhase::began, -0.9f);
  f.move(Point(20, 20));
  f.changeModifiers(Point(20, 20), ModifierFlags::option);
  EXPECT_TRUE(f.newActions().empty());
  EXPECT_TRUE(f.newRequests().empty());
  EXPECT_EQ(f.secondaryName(), ZoomEventHandler::debugTypeName);
  // The ignored magnifications were not summed either.
  f.pinch(MagnificationPhase::changed, 0.2f);
  EXPECT_TRUE(f.newActions().empty());
}

TEST(ZoomEventHandler, AnEndedOrCancelledPinchLeavesForTheDefaultHandler) {
  for (MagnificationPhase phase : {MagnificationPhase::ended, MagnificationPhase::cancelled}) {
    ZoomAndPanFixture f;
    f.pinch(MagnificationPhase::began);
    f.pinch(MagnificationPhase::changed, 0.2f);
    f.newActions();
    const std::size_t logged = f.log->size();
    // Shift alone does not matter outside the relationship insertion hover.
    f.pinch(phase, 0, Point(40, 40), zoomPanShiftFlag);
    EXPECT_EQ(&f.secondaryHandler(), f.secondary.get());
    // Nothing forwarded: the default handler only activates.
    EXPECT_EQ(f.logSince(logged), std::vector<std::string>{"Secondary.activate"});
    EXPECT_TRUE(f.newActions().empty());
  }
}

TEST(ZoomEventHandler, APinchFromTheViaKeyHoverHandsBackToANewHoverOnlyWithShiftAloneHeld) {
  struct Case {
    std::string name;
    MagnificationPhase phase;
    ModifierFlags flags;
    bool backToHover;
  };
  const std::vector<Case> cases = {
      {"ended with shift", MagnificationPhase::ended, zoomPanShiftFlag, true},
      {"cancelled with shift", MagnificationPhase::cancelled, zoomPanShiftFlag, true},
      {"ended with shift and option", MagnificationPhase::ended, zoomPanShiftAndOption, false},
      {"ended with nothing held", MagnificationPhase::ended, zoomPanNoFlags, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomAndPanFixture f;
    f.changeModifiers(Point(300, 200), zoomPanShiftFlag);
    ASSERT_EQ(f.secondaryName(), RelationshipInsertionViaKeyHoverEventHandler::debugTypeName);
    f.pinch(MagnificationPhase::began, 0, Point(300, 200), zoomPanShiftFlag);
    ASSERT_EQ(f.secondaryName(), ZoomEventHandler::debugTypeName);
    EXPECT_EQ(static_cast<const ZoomEventHandler&>(f.secondaryHandler()).leaveMode(),
              ZoomEventHandlerLeaveMode::relationshipInsertionViaKeyHover);
    f.newActions();

    // Ends over the first element's centre anchor: only the forwarded event's hover update hovers
    // the anchor, the activation never does.
    const auto ending = std::make_shared<const MagnificationEvent>(Point(54, 36), c.flags, 0.0f, c.phase);
    f.harness.handleEvent(EventPointer(ending));

    if (!c.backToHover) {
      EXPECT_EQ(&f.secondaryHandler(), f.secondary.get());
      EXPECT_TRUE(f.newActions().empty());
      continue;
    }
    ASSERT_EQ(f.secondaryName(), RelationshipInsertionViaKeyHoverEventHandler::debugTypeName);
    const auto& hover = static_cast<const RelationshipInsertionViaKeyHoverEventHandler&>(f.secondaryHandler());
    EXPECT_EQ(hover.initialEvent().get(), ending.get());
    EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, Cursor::crosshairRouteHead());
    const ElementAttachmentDisplayState& display = f.state().canvasState.elementAttachmentDisplayState;
    ASSERT_TRUE(display.overlayDisplayState.is<ElementAttachmentOverlayDisplayState::Shown>());
    EXPECT_EQ(display.overlayDisplayState.as<ElementAttachmentOverlayDisplayState::Shown>().target.elementIdentifier,
              storeTestElement("e0"));
    EXPECT_EQ(f.state().canvasState.hover,
              CanvasHover::elementInteractiveAnchor(ElementInteractiveAnchorHover{plexa_model::ElementInteractiveAnchorPointer{
                  storeTestElement("e0"), plexa_model::ElementInteractiveAnchor::center()}}));
  }
}

TEST(ZoomEventHandler, APanStartedDuringAPinchTakesTheSecondaryLoopThroughItsDefaultHandler) {
  ZoomAndPanFixture f;
  f.pinch(MagnificationPhase::began);
  f.pinch(MagnificationPhase::changed, 0.1f);
  const std::size_t logged = f.log->size();

  f.keyDown(Key::space);

  EXPECT_EQ(f.secondaryName(), PanSecondaryLoopEventHandler::debugTypeName);
  EXPECT_EQ(f.primaryName(), PanHoverEventHandler::debugTypeName);
  const std::vector<std::string> expectedLog{"Primary.handle(KeyDownEvent)", "Primary.deactivate", "Secondary.activate",
                                             "Secondary.handle(PanSyncEvent)", "Secondary.deactivate"};
  EXPECT_EQ(f.logSince(logged), expectedLog);
}

// --- Pan ---------------------------------------------------------------------------------------

TEST(PanHandlers, SpaceDownShowsTheOpenHandAndParksTheSecondaryLoop) {
  ZoomAndPanFixture f;
  f.document.store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
  f.newActions();

  f.keyDown(Key::space);

  EXPECT_EQ(f.primaryName(), PanHoverEventHandler::debugTypeName);
  EXPECT_EQ(f.secondaryName(), PanSecondaryLoopEventHandler::debugTypeName);
  EXPECT_TRUE(zoomPanActionsAre(f.newActions(), HoverAction::clear(), HoverMenuDisplayAction::clear(),
                                CursorAction::setBase(Cursor::openHand())));
  EXPECT_EQ(f.state().canvasState.cursorState.effectiveCursor(), Cursor::openHand());
  EXPECT_TRUE(f.harness.dispatcher().isAutoscrollSupported());

  // Parked: pointer moves, modifier changes and pinches reach no handler that acts on them.
  const std::size_t logged = f.log->size();
  f.move(Point(160, 30));
  f.changeModifiers(Point(160, 30), zoomPanShiftFlag);
  f.pinch(MagnificationPhase::began, 0.5f);
  f.pinch(MagnificationPhase::changed, 0.5f);
  EXPECT_EQ(f.secondaryName(), PanSecondaryLoopEventHandler::debugTypeName);
  EXPECT_EQ(f.logSince(logged), std::vector<std::string>{});
  EXPECT_TRUE(f.newActions().empty());
  EXPECT_TRUE(f.newRequests().empty());
  f.advance(1);
  EXPECT_TRUE(f.firedTimers.empty());
}

TEST(PanHandlers, ADragScrollsByTheNegatedPointerMovementMeasuredFromTheGrabPoint) {
  ZoomAndPanFixture f;
  f.keyDown(Key::space);
  f.newActions();

  f.press(Point(100, 100));
  EXPECT_EQ(f.primaryName(), PanDragEventHandler::debugTypeName);
  // The open hand's base goes with its handler; the closed hand is momentary over the arrow.
  EXPECT_TRUE(zoomPanActionsAre(f.newActions(), CursorAction::resetBase(),
                                CursorAction::setMomentary(Cursor::closedHand())));
  EXPECT_EQ(f.state().canvasState.cursorState.effectiveCursor(), Cursor::closedHand());
  EXPECT_FALSE(f.harness.dispatcher().isAutoscrollSupported());

  f.drag(Point(110, 95));
  f.drag(Point(130, 90));
  f.drag(Point(100, 100));
  f.drag(Point(80.5f, 140));
  EXPECT_EQ(f.newScrolls(), (std::vector<Vector>{Vector(-10, 5), Vector(-30, 10), Vector(0, 0), Vector(19.5f, -40)}));
  EXPECT_TRUE(f.newActions().empty());
}

TEST(PanHandlers, ASpaceReleaseDuringTheDragEndsPanningAtTheMouseUp) {
  ZoomAndPanFixture f;
  f.keyDown(Key::space);
  f.press(Point(100, 100));
  f.drag(Point(120, 100));
  f.keyUp(Key::space);
  EXPECT_EQ(f.primaryName(), PanDragEventHandler::debugTypeName);
  f.newActions();
  const std::size_t logged = f.log->size();

  f.release(Point(120, 100));

  EXPECT_EQ(f.primaryHandler().typeName(), "Primary");
  EXPECT_EQ(&f.secondaryHandler(), f.secondary.get());
  // The closed hand goes with the drag, the open hand with the hover.
  EXPECT_TRUE(zoomPanActionsAre(f.newActions(), CursorAction::resetMomentary(), HoverAction::clear(),
                                HoverMenuDisplayAction::clear(), CursorAction::setBase(Cursor::openHand()),
                                CursorAction::resetBase()));
  EXPECT_EQ(f.state().canvasState.cursorState, CursorState::initial());
  // The secondary loop is back before the primary loop's default handler takes over.
  EXPECT_EQ(f.logSince(logged), (std::vector<std::string>{"Secondary.activate", "Primary.activate"}));
  EXPECT_TRUE(f.harness.dispatcher().isAutoscrollSupported());
}

TEST(PanHandlers, WithoutASpaceReleasePanningGoesOnOpenHandedUntilTheSpaceKeyUp) {
  ZoomAndPanFixture f;
  f.keyDown(Key::space);
  f.press(Point(100, 100));
  // Key repeats and other keys during the drag change nothing.
  f.keyUp(Key::escape);
  f.keyDown(Key::space);
  f.release(Point(100, 100));

  EXPECT_EQ(f.primaryName(), PanHoverEventHandler::debugTypeName);
  EXPECT_EQ(static_cast<const PanHoverEventHandler&>(f.primaryHandler()).enterMode(),
            PanHoverEventHandlerEnterMode::afterDrag(true));
  EXPECT_EQ(f.secondaryName(), PanSecondaryLoopEventHandler::debugTypeName);
  EXPECT_EQ(f.state().canvasState.cursorState.effectiveCursor(), Cursor::openHand());
  EXPECT_TRUE(f.harness.dispatcher().isAutoscrollSupported());

  f.keyUp(Key::escape);
  f.release(Point(100, 100));
  EXPECT_EQ(f.primaryName(), PanHoverEventHandler::debugTypeName);

  const std::size_t logged = f.log->size();
  f.keyUp(Key::space);
  EXPECT_EQ(f.primaryHandler().typeName(), "Primary");
  EXPECT_EQ(&f.secondaryHandler(), f.secondary.get());
  EXPECT_EQ(f.logSince(logged), (std::vector<std::string>{"Secondary.activate", "Primary.activate"}));
  EXPECT_EQ(f.state().canvasState.cursorState, CursorState::initial());
}

TEST(PanHandlers, ASecondPressStartsANewDragFromItsOwnPosition) {
  ZoomAndPanFixture f;
  f.keyDown(Key::space);
  f.press(Point(100, 100));
  f.drag(Point(150, 100));
  f.release(Point(150, 100));
  f.newScrolls();

  f.press(Point(300, 300));
  EXPECT_EQ(f.primaryName(), PanDragEventHandler::debugTypeName);
  EXPECT_EQ(static_cast<const PanDragEventHandler&>(f.primaryHandler()).recentPosition(), Point(300, 300));
  f.drag(Point(310, 290));
  EXPECT_EQ(f.newScrolls(), std::vector<Vector>{Vector(-10, 10)});
}

TEST(PanHandlers, TheParkingHandlerLeavesOnlyOnThePansDeactivation) {
  ZoomAndPanFixture f;
  auto parking = std::make_shared<PanSecondaryLoopEventHandler>();
  const DocumentState& state = f.state();
  const EventHandlingContext context{state, f.harness.canvas()};
  const std::vector<EventPointer> ignored = {
      std::make_shared<const PanSyncEvent>(PanSyncEvent::activate()),
      std::make_shared<const MagnificationEvent>(Point(), zoomPanNoFlags, 0.5f, MagnificationPhase::began),
      std::make_shared<const MouseMovedEvent>(Point(), zoomPanNoFlags),
      std::make_shared<const RelationshipInsertionViaKeyDeactivateHoverSyncEvent>(
          EventHandlingLoopIdentifierSet{EventHandlingLoopIdentifier::secondary}),
  };
  for (const EventPointer& event : ignored)
    EXPECT_FALSE(parking->handleEvent(EventHandlerInput{event, context})) << event->typeName();
  const std::optional<EventHandlerOutput> output = parking->handleEvent(
      EventHandlerInput{std::make_shared<const PanSyncEvent>(PanSyncEvent::deactivate()), context});
  ASSERT_TRUE(output);
  ASSERT_TRUE(output->transition);
  EXPECT_TRUE(output->transition->isToDefault());
  EXPECT_EQ(output->transition->forwardedEvent(), nullptr);
  EXPECT_TRUE(output->actions.empty());
}

}  // namespace
}  // namespace plexa_core
