// The default secondary-loop handler: its outputs for each kind of event, straight from the
// handler over the loaded document's state and canvas, and the hover and hover-menu timer through
// the dispatcher and the real store. The loaded document's elements lie at canvas (0, 0)-(108, 72),
// (144, 0)-(252, 72) and (288, 0)-(396, 72) (grid spacing 18, zoom 1); r0 runs from e0's right
// edge (108, 36) to e1's left edge (144, 36) with its label l0 above the line; below y = 120
// there is empty canvas.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuComponent.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/DefaultSecondaryLoopEventHandler.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/PanEventHandlers.h"
#include "plexa_core/events/RelationshipInsertionViaKeyHoverEventHandler.h"
#include "plexa_core/events/ZoomEventHandler.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {
namespace {

using store_test_support::storeTestElement;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;
using vellox::Point;

const ModifierFlags secondaryNoFlags;
const Point secondaryInsideE0(54, 36);
const Point secondaryElsewhereInE0(30, 50);
const Point secondaryEmptyCanvas(200, 400);
const Point secondaryOnR0(126, 36);

// A manual timer that keeps count of the timers alive and of those whose closure ran.
struct SecondaryTimerCounts {
  int live = 0;
  int made = 0;
  int cancelled = 0;
  std::vector<double> intervals;
};

class SecondaryCountingTimer final : public Timer {
 public:
  SecondaryCountingTimer(double interval, std::function<void()> closure, std::shared_ptr<SecondaryTimerCounts> counts)
      : timer_(interval, std::move(closure)), counts_(std::move(counts)) {
    ++counts_->live;
    ++counts_->made;
    counts_->intervals.push_back(interval);
  }
  ~SecondaryCountingTimer() override { --counts_->live; }
  void cancel() override {
    ++counts_->cancelled;
    timer_.cancel();
  }

 private:
  test_support::ManualTimer timer_;
  std::shared_ptr<SecondaryTimerCounts> counts_;
};

// "schedule(0.2, element e0)", "schedule(0.2, none)", "cancel" or "none".
std::string secondaryTimerText(const std::optional<TimerRequest>& request) {
  if (!request) return "none";
  EXPECT_EQ(request->identifier, TimerIdentifier::updateHoverMenuDisplayState);
  if (request->kind.is<TimerRequestKind::Cancel>()) return "cancel";
  const TimerRequestKind::Schedule& schedule = request->kind.as<TimerRequestKind::Schedule>();
  const auto* event = eventAs<HoverMenuDisplayStateUpdateTimerEvent>(*schedule.event);
  if (event == nullptr) return "schedule(other event)";
  EXPECT_EQ(event->newState().trigger, CanvasHoverMenuTrigger::timer);
  const CanvasHoverMenuTarget& target = event->newState().target;
  std::string text = "schedule(" + std::to_string(schedule.interval).substr(0, 3) + ", ";
  text += target.is<CanvasHoverMenuTarget::Element>()
              ? "element " + target.as<CanvasHoverMenuTarget::Element>().identifier.rawIdentifier()
              : std::string("none");
  return text + ")";
}

// The hover a hover action of the output sets, when the output holds exactly that one action.
std::optional<CanvasHover> secondaryOnlyHover(const EventHandlerOutput& output) {
  if (output.actions.size() != 1 || !output.actions[0].isRegular() || !output.actions[0].regular().is<HoverAction>())
    return std::nullopt;
  return output.actions[0].regular().as<HoverAction>().newHover();
}

CanvasHover secondaryElementHover(const char* element) {
  return CanvasHover::element(ElementHover{storeTestElement(element)});
}

CanvasHoverMenuDisplayState secondaryMenuOf(const char* element, CanvasHoverMenuTrigger trigger) {
  return CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(storeTestElement(element)), trigger};
}

struct SecondaryHandlerFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<test_support::ScriptedEventHandler> primary = events_test_support::scriptedHandler("Primary", log);
  std::vector<TimerIdentifier> askedIntervals;
  std::shared_ptr<DefaultSecondaryLoopEventHandler> secondary =
      std::make_shared<DefaultSecondaryLoopEventHandler>([this](TimerIdentifier identifier) {
        askedIntervals.push_back(identifier);
        return document.state().canvasState.constants.hoverMenuTimerInterval;
      });
  std::shared_ptr<SecondaryTimerCounts> timers = std::make_shared<SecondaryTimerCounts>();
  test_support::EventHandlingHarness harness{
      *document.store, ErrorContext(document.errors),
      {primary, secondary,
       TimerFactory([counts = timers](double interval, std::function<void()> closure) {
         return std::unique_ptr<Timer>(std::make_unique<SecondaryCountingTimer>(interval, std::move(closure), counts));
       }),
       true}};
  std::size_t seenActions = 0;

  const DocumentState& state() const { return document.state(); }

  // The handler's own answer for the current state and canvas, without dispatching anything.
  template <class E>
  std::optional<EventHandlerOutput> answer(E event) {
    return secondary->handleEvent(
        EventHandlerInput{std::make_shared<const E>(std::move(event)), EventHandlingContext{state(), harness.canvas()}});
  }
  // The handler's answer, which must exist, and then the event through the dispatcher, so that
  // the store reduces what it asked for (the handler keeps no state of its own).
  template <class E>
  EventHandlerOutput step(E event) {
    std::optional<EventHandlerOutput> output = answer(event);
    EXPECT_TRUE(output.has_value()) << event.debugDescription();
    harness.handleEvent(std::move(event));
    return output.value_or(EventHandlerOutput());
  }
  EventHandlerOutput move(Point to, ModifierFlags flags = secondaryNoFlags) { return step(MouseMovedEvent(to, flags)); }

  void setHover(CanvasHover hover) { document.store->dispatch(HoverAction::set(std::move(hover)).wrapped()); }
  void showMenu(CanvasHoverMenuDisplayState state) {
    document.store->dispatch(HoverMenuDisplayAction::set(std::move(state)).wrapped());
    harness.handleEvent(HoverMenuDisplayStateDidChangeEvent(document.state().canvasState.hoverMenuDisplayState));
  }
  void advance(double seconds) { mainQueue.scheduler().advance(reactive::DateScheduler::Interval(seconds)); }

  // The first point of a 2-point grid around the element whose menu is shown that lies in the
  // menu's active area and on nothing the pointer interacts with.
  std::optional<Point> pointInShownMenuOffObjects() const {
    for (float y = -60; y <= 140; y += 2)
      for (float x = -60; x <= 460; x += 2) {
        const Point point(x, y);
        const std::optional<vellox::AnyHitArea> menu =
            vellox::hitTest(harness.canvas(), point, hit_test_constraint::elementHoverMenuOnly());
        if (!menu || !menu->is<ElementHoverMenuHitArea>()) continue;
        if (!vellox::hitTest(harness.canvas(), point, hit_test_constraint::pointerInteraction())) return point;
      }
    return std::nullopt;
  }
  // A point over a button of the shown menu.
  std::optional<std::pair<Point, ElementHoverMenuButton>> pointOnShownMenuButton() const {
    for (float y = -60; y <= 140; y += 2)
      for (float x = -60; x <= 460; x += 2) {
        const std::optional<vellox::AnyHitArea> hit =
            vellox::hitTest(harness.canvas(), Point(x, y), hit_test_constraint::pointerInteraction());
        if (hit && hit->is<ElementHoverMenuButtonHitArea>())
          return std::pair(Point(x, y), hit->getIf<ElementHoverMenuButtonHitArea>()->button);
      }
    return std::nullopt;
  }
  std::vector<DocumentAction> newActions() {
    std::vector<DocumentAction> actions;
    const std::vector<DocumentTaggedAction>& dispatched = harness.dispatchedActions();
    for (; seenActions < dispatched.size(); ++seenActions) actions.push_back(dispatched[seenActions].action);
    return actions;
  }
};

TEST(DefaultSecondaryLoopEventHandler, RestingOnAnElementShowsItsMenuOnceTheTimerFires) {
  SecondaryHandlerFixture f;
  const EventHandlerOutput first = f.move(secondaryInsideE0);
  EXPECT_EQ(secondaryOnlyHover(first), secondaryElementHover("e0"));
  EXPECT_EQ(secondaryTimerText(first.timerRequest), "schedule(0.2, element e0)");
  EXPECT_FALSE(first.transition.has_value());
  // Asked for the hover-menu timer's interval at each schedule (here by the direct answer and
  // by the dispatch alike).
  ASSERT_FALSE(f.askedIntervals.empty());
  for (const TimerIdentifier asked : f.askedIntervals) EXPECT_EQ(asked, TimerIdentifier::updateHoverMenuDisplayState);

  // Further moves over the same element only restart the delay.
  for (const Point to : {secondaryElsewhereInE0, secondaryInsideE0}) {
    const EventHandlerOutput again = f.move(to);
    EXPECT_TRUE(again.actions.empty());
    EXPECT_EQ(secondaryTimerText(again.timerRequest), "schedule(0.2, element e0)");
  }
  f.newActions();
  f.advance(0.19);
  EXPECT_TRUE(f.newActions().empty());
  f.advance(0.02);
  const std::vector<DocumentAction> fired = f.newActions();
  ASSERT_EQ(fired.size(), 1U);
  EXPECT_EQ(fired[0].regular().as<HoverMenuDisplayAction>(),
            HoverMenuDisplayAction::set(secondaryMenuOf("e0", CanvasHoverMenuTrigger::timer)));
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, secondaryMenuOf("e0", CanvasHoverMenuTrigger::timer));

  // With its menu shown, moving over the element only cancels.
  const EventHandlerOutput shown = f.move(secondaryElsewhereInE0);
  EXPECT_TRUE(shown.actions.empty());
  EXPECT_EQ(secondaryTimerText(shown.timerRequest), "cancel");
}

TEST(DefaultSecondaryLoopEventHandler, ALongHoverKeepsOneLiveTimerAndFiresOnce) {
  SecondaryHandlerFixture f;
  for (int index = 0; index < 200; ++index) {
    f.harness.handleEvent(MouseMovedEvent(Point(20 + float(index % 60), 36), secondaryNoFlags));
    f.advance(0.01);
  }
  // Every schedule released the timer it replaced at once.
  EXPECT_EQ(f.timers->made, 200);
  EXPECT_EQ(f.timers->live, 1);
  EXPECT_EQ(f.timers->cancelled, 199);
  f.newActions();
  f.advance(1.0);
  const std::vector<DocumentAction> fired = f.newActions();
  ASSERT_EQ(fired.size(), 1U);
  EXPECT_TRUE(fired[0].regular().is<HoverMenuDisplayAction>());
}

TEST(DefaultSecondaryLoopEventHandler, TheIntervalIsTheStatesAtEachSchedule) {
  SecondaryHandlerFixture f;
  f.document.store->dispatch(DebugAction::changeElementHoverMenuTimerInterval(0.5).wrapped());
  EXPECT_EQ(secondaryTimerText(f.move(secondaryInsideE0).timerRequest), "schedule(0.5, element e0)");
  f.advance(0.3);
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, CanvasHoverMenuDisplayState::initial());
  f.advance(0.25);
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, secondaryMenuOf("e0", CanvasHoverMenuTrigger::timer));
  ASSERT_FALSE(f.timers->intervals.empty());
  EXPECT_DOUBLE_EQ(f.timers->intervals.back(), 0.5);
}

TEST(DefaultSecondaryLoopEventHandler, LeavingTheElementOntoItsShownMenuKeepsTheMenu) {
  SecondaryHandlerFixture f;
  f.move(secondaryInsideE0);
  f.showMenu(secondaryMenuOf("e0", CanvasHoverMenuTrigger::direct));
  const std::optional<Point> inMenu = f.pointInShownMenuOffObjects();
  ASSERT_TRUE(inMenu.has_value());
  const EventHandlerOutput output = f.move(*inMenu);
  EXPECT_EQ(secondaryOnlyHover(output), CanvasHover::none());
  EXPECT_EQ(secondaryTimerText(output.timerRequest), "cancel");
}

TEST(DefaultSecondaryLoopEventHandler, LeavingToEmptyCanvasSchedulesTheHiding) {
  SecondaryHandlerFixture f;
  f.move(secondaryInsideE0);
  f.showMenu(secondaryMenuOf("e0", CanvasHoverMenuTrigger::direct));
  const EventHandlerOutput output = f.move(secondaryEmptyCanvas);
  EXPECT_EQ(secondaryOnlyHover(output), CanvasHover::none());
  EXPECT_EQ(secondaryTimerText(output.timerRequest), "schedule(0.2, none)");
  f.advance(0.25);
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState.target, CanvasHoverMenuTarget::none());
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState.trigger, CanvasHoverMenuTrigger::timer);
  // Resting on empty canvas with no menu: nothing to change, only a cancel.
  const EventHandlerOutput still = f.move(Point(220, 400));
  EXPECT_TRUE(still.actions.empty());
  EXPECT_EQ(secondaryTimerText(still.timerRequest), "cancel");
}

TEST(DefaultSecondaryLoopEventHandler, AHoverMenuButtonIsHoveredAndLeavesTheMenuAsItIs) {
  SecondaryHandlerFixture f;
  f.move(secondaryInsideE0);
  f.showMenu(secondaryMenuOf("e0", CanvasHoverMenuTrigger::direct));
  const auto button = f.pointOnShownMenuButton();
  ASSERT_TRUE(button.has_value());
  const EventHandlerOutput output = f.move(button->first);
  EXPECT_EQ(secondaryOnlyHover(output), CanvasHover::elementHoverMenuButton(button->second));
  EXPECT_EQ(secondaryTimerText(output.timerRequest), "cancel");
}

TEST(DefaultSecondaryLoopEventHandler, ASegmentIsHoveredWholeWhileCommandOrOptionIsHeld) {
  SecondaryHandlerFixture f;
  const std::optional<vellox::AnyHitArea> hit =
      vellox::hitTest(f.harness.canvas(), secondaryOnR0, hit_test_constraint::pointerInteraction());
  ASSERT_TRUE(hit.has_value());
  const auto* part = hit->getIf<RelationshipPartHitArea>();
  ASSERT_NE(part, nullptr) << hit->debugDescription();
  const CanvasHover whole =
      CanvasHover::relationship(RelationshipHover{storeTestRelationship("r0"), RelationshipHoverTarget::whole()});
  const CanvasHover segment = CanvasHover::relationship(
      RelationshipHover{storeTestRelationship("r0"), RelationshipHoverTarget::part(part->partPointer())});

  for (const ModifierFlags flags : {ModifierFlags::command, ModifierFlags::option}) {
    SCOPED_TRACE(flags.debugDescription());
    f.setHover(CanvasHover::none());
    const EventHandlerOutput held = f.move(secondaryOnR0, flags);
    EXPECT_EQ(secondaryOnlyHover(held), whole);
    // No menu for a relationship, and none is shown: nothing to time.
    EXPECT_EQ(secondaryTimerText(held.timerRequest), "cancel");
    // Releasing the key turns the hover into the segment's.
    const EventHandlerOutput released = f.step(ModifierFlagsChangedEvent(secondaryOnR0, secondaryNoFlags));
    EXPECT_EQ(secondaryOnlyHover(released), segment);
    EXPECT_FALSE(released.transition.has_value());
  }
  // Pressing option again over the segment makes it whole again.
  EXPECT_EQ(secondaryOnlyHover(f.step(ModifierFlagsChangedEvent(secondaryOnR0, ModifierFlags::option))), whole);
}

TEST(DefaultSecondaryLoopEventHandler, ALabelIsHoveredAndHidesTheElementsMenuAfterTheDelay) {
  SecondaryHandlerFixture f;
  f.move(secondaryInsideE0);
  f.showMenu(secondaryMenuOf("e0", CanvasHoverMenuTrigger::direct));
  // l0 sits above r0's line, between e0 and e1.
  std::optional<Point> onLabel;
  for (float y = -10; y <= 40 && !onLabel; y += 1) {
    const std::optional<vellox::AnyHitArea> hit =
        vellox::hitTest(f.harness.canvas(), Point(126, y), hit_test_constraint::pointerInteraction());
    if (hit && hit->is<RelationshipLabelHitArea>()) onLabel = Point(126, y);
  }
  ASSERT_TRUE(onLabel.has_value());
  const EventHandlerOutput output = f.move(*onLabel);
  EXPECT_EQ(secondaryOnlyHover(output), CanvasHover::relationshipLabel(RelationshipLabelHover{storeTestLabel("l0")}));
  EXPECT_EQ(secondaryTimerText(output.timerRequest), "schedule(0.2, none)");
}

TEST(DefaultSecondaryLoopEventHandler, ShiftAloneHandsOverToTheViaKeyHoverAndShiftWithAnotherFlagOnlyUpdatesTheHover) {
  SecondaryHandlerFixture f;
  const auto shiftAlone = std::make_shared<const ModifierFlagsChangedEvent>(secondaryInsideE0, ModifierFlags::shift);
  const std::optional<EventHandlerOutput> handOver =
      f.secondary->handleEvent(EventHandlerInput{shiftAlone, EventHandlingContext{f.state(), f.harness.canvas()}});
  ASSERT_TRUE(handOver.has_value());
  EXPECT_TRUE(handOver->actions.empty());
  EXPECT_FALSE(handOver->timerRequest.has_value());
  ASSERT_TRUE(handOver->transition.has_value());
  const auto* viaKey = dynamic_cast<const RelationshipInsertionViaKeyHoverEventHandler*>(
      handOver->transition->target().get());
  ASSERT_NE(viaKey, nullptr);
  EXPECT_EQ(viaKey->initialEvent(), shiftAlone);
  EXPECT_EQ(handOver->transition->forwardedEvent(), shiftAlone);

  for (const ModifierFlags flags : {ModifierFlags{ModifierFlags::shift, ModifierFlags::option},
                                    ModifierFlags{ModifierFlags::shift, ModifierFlags::command}}) {
    f.setHover(CanvasHover::none());
    const EventHandlerOutput update = f.step(ModifierFlagsChangedEvent(secondaryInsideE0, flags));
    EXPECT_FALSE(update.transition.has_value());
    EXPECT_EQ(secondaryOnlyHover(update), secondaryElementHover("e0"));
  }
  // Through the dispatcher, the loop does switch.
  f.harness.handleEvent(ModifierFlagsChangedEvent(secondaryEmptyCanvas, ModifierFlags::shift));
  EXPECT_EQ(f.harness.dispatcher().secondaryLoop().currentHandler()->typeName(),
            RelationshipInsertionViaKeyHoverEventHandler::debugTypeName);
}

TEST(DefaultSecondaryLoopEventHandler, TrackingScrollingAndMenuChangeEvents) {
  SecondaryHandlerFixture f;
  f.setHover(secondaryElementHover("e0"));
  // Exit clears the hover; enter and the start of a scroll do nothing.
  const std::optional<EventHandlerOutput> exited = f.answer(MouseExitedEvent(secondaryEmptyCanvas));
  ASSERT_TRUE(exited.has_value());
  EXPECT_EQ(secondaryOnlyHover(*exited), CanvasHover::none());
  EXPECT_EQ(exited->actions[0].regular().as<HoverAction>(), HoverAction::clear());
  EXPECT_FALSE(exited->timerRequest.has_value());
  EXPECT_FALSE(f.answer(MouseEnteredEvent(secondaryInsideE0)).has_value());
  EXPECT_FALSE(f.answer(ScrollWillStartEvent(secondaryEmptyCanvas, secondaryNoFlags)).has_value());

  // The end of a scroll recomputes the hover where the content came to rest.
  const std::optional<EventHandlerOutput> scrolled = f.answer(ScrollDidEndEvent(secondaryEmptyCanvas, secondaryNoFlags));
  ASSERT_TRUE(scrolled.has_value());
  EXPECT_EQ(secondaryOnlyHover(*scrolled), CanvasHover::none());
  EXPECT_EQ(secondaryTimerText(scrolled->timerRequest), "cancel");

  // A menu shown directly cancels the timer; one the timer showed changes nothing.
  const std::optional<EventHandlerOutput> direct =
      f.answer(HoverMenuDisplayStateDidChangeEvent(secondaryMenuOf("e1", CanvasHoverMenuTrigger::direct)));
  ASSERT_TRUE(direct.has_value());
  EXPECT_TRUE(direct->actions.empty());
  EXPECT_EQ(secondaryTimerText(direct->timerRequest), "cancel");
  EXPECT_FALSE(f.answer(HoverMenuDisplayStateDidChangeEvent(secondaryMenuOf("e1", CanvasHoverMenuTrigger::timer)))
                   .has_value());

  // Only the hover-menu timer's event counts; other timer events and keys give nothing.
  EXPECT_FALSE(f.answer(events_test_support::LabelledTimerEvent("other")).has_value());
  EXPECT_FALSE(f.answer(KeyDownEvent(Key::space, secondaryNoFlags)).has_value());
  const std::optional<EventHandlerOutput> timer =
      f.answer(HoverMenuDisplayStateUpdateTimerEvent(secondaryMenuOf("e2", CanvasHoverMenuTrigger::timer)));
  ASSERT_TRUE(timer.has_value());
  ASSERT_EQ(timer->actions.size(), 1U);
  EXPECT_EQ(timer->actions[0].regular().as<HoverMenuDisplayAction>(),
            HoverMenuDisplayAction::set(secondaryMenuOf("e2", CanvasHoverMenuTrigger::timer)));
  EXPECT_FALSE(timer->timerRequest.has_value());
}

TEST(DefaultSecondaryLoopEventHandler, APinchAndAPanHandOverWithoutForwarding) {
  SecondaryHandlerFixture f;
  for (const MagnificationPhase phase : {MagnificationPhase::began, MagnificationPhase::changed, MagnificationPhase::ended}) {
    const std::optional<EventHandlerOutput> pinch = f.answer(MagnificationEvent(secondaryInsideE0, secondaryNoFlags, 0.1f, phase));
    ASSERT_TRUE(pinch.has_value() && pinch->transition.has_value());
    EXPECT_TRUE(pinch->actions.empty());
    const auto* zoom = dynamic_cast<const ZoomEventHandler*>(pinch->transition->target().get());
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->leaveMode(), ZoomEventHandlerLeaveMode::regular);
    EXPECT_EQ(zoom->totalMagnification(), 0.0f);
    EXPECT_EQ(pinch->transition->forwardedEvent(), nullptr);
  }

  const std::optional<EventHandlerOutput> pan = f.answer(PanSyncEvent::activate());
  ASSERT_TRUE(pan.has_value() && pan->transition.has_value());
  EXPECT_NE(dynamic_cast<const PanSecondaryLoopEventHandler*>(pan->transition->target().get()), nullptr);
  EXPECT_EQ(pan->transition->forwardedEvent(), nullptr);
  EXPECT_FALSE(f.answer(PanSyncEvent::deactivate()).has_value());
  EXPECT_FALSE(f.answer(RelationshipInsertionViaKeyDeactivateHoverSyncEvent({EventHandlingLoopIdentifier::secondary}))
                   .has_value());
}

}  // namespace
}  // namespace plexa_core
