#include "plexa_core/events/InputEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/DragPayload.h"

namespace plexa_core {
namespace {

using vellox::Point;
using vellox::Vector;

const ModifierFlags shiftAndCommand{ModifierFlags::shift, ModifierFlags::command};

// Every positioned input event at (1, 2), with fields other than the position that are not their
// defaults, and the same fields read back from any event of its type.
struct PositionedEventCase {
  std::string name;
  EventPointer event;
  std::function<std::string(const Event&)> otherFields;
};

template <class E>
std::string flagsText(const Event& event) {
  return eventAs<E>(event)->modifierFlags().debugDescription();
}

std::vector<PositionedEventCase> positionedEventCases() {
  const Point at(1, 2);
  const DragPayload payload = DragPayload::insertElement("type-1");
  return {
      {"LeftMouseDown", std::make_shared<LeftMouseDownEvent>(at, shiftAndCommand, 2),
       [](const Event& e) {
         return flagsText<LeftMouseDownEvent>(e) + std::to_string(eventAs<LeftMouseDownEvent>(e)->clickCount());
       }},
      {"LeftMouseDragged", std::make_shared<LeftMouseDraggedEvent>(at, shiftAndCommand), flagsText<LeftMouseDraggedEvent>},
      {"LeftMouseUp", std::make_shared<LeftMouseUpEvent>(at, shiftAndCommand), flagsText<LeftMouseUpEvent>},
      {"RightMouseDown", std::make_shared<RightMouseDownEvent>(at, shiftAndCommand, 3),
       [](const Event& e) {
         return flagsText<RightMouseDownEvent>(e) + std::to_string(eventAs<RightMouseDownEvent>(e)->clickCount());
       }},
      {"RightMouseDragged", std::make_shared<RightMouseDraggedEvent>(at, shiftAndCommand), flagsText<RightMouseDraggedEvent>},
      {"RightMouseUp", std::make_shared<RightMouseUpEvent>(at, shiftAndCommand), flagsText<RightMouseUpEvent>},
      {"MouseMoved", std::make_shared<MouseMovedEvent>(at, shiftAndCommand), flagsText<MouseMovedEvent>},
      {"MouseEntered", std::make_shared<MouseEnteredEvent>(at), [](const Event&) { return std::string(); }},
      {"MouseExited", std::make_shared<MouseExitedEvent>(at), [](const Event&) { return std::string(); }},
      {"ModifierFlagsChanged", std::make_shared<ModifierFlagsChangedEvent>(at, shiftAndCommand),
       flagsText<ModifierFlagsChangedEvent>},
      {"ScrollWillStart", std::make_shared<ScrollWillStartEvent>(at, shiftAndCommand), flagsText<ScrollWillStartEvent>},
      {"ScrollDidEnd", std::make_shared<ScrollDidEndEvent>(at, shiftAndCommand), flagsText<ScrollDidEndEvent>},
      {"Magnification", std::make_shared<MagnificationEvent>(at, shiftAndCommand, 0.125f, MagnificationPhase::changed),
       [](const Event& e) {
         const auto* m = eventAs<MagnificationEvent>(e);
         return flagsText<MagnificationEvent>(e) + std::to_string(m->magnification()) + std::string(toString(m->phase()));
       }},
      {"Pressure", std::make_shared<PressureEvent>(at, shiftAndCommand, 0.5f, PressureStage::forceClick),
       [](const Event& e) {
         const auto* p = eventAs<PressureEvent>(e);
         return flagsText<PressureEvent>(e) + std::to_string(p->pressure()) + std::string(toString(p->stage()));
       }},
      {"DraggingEntered", std::make_shared<DraggingEnteredEvent>(at, payload),
       [](const Event& e) { return eventAs<DraggingEnteredEvent>(e)->payload().debugDescription(); }},
      {"DraggingUpdated", std::make_shared<DraggingUpdatedEvent>(at), [](const Event&) { return std::string(); }},
      {"DraggingExited", std::make_shared<DraggingExitedEvent>(at), [](const Event&) { return std::string(); }},
      {"DraggingPerformed", std::make_shared<DraggingPerformedEvent>(at), [](const Event&) { return std::string(); }},
  };
}

TEST(InputEventsTests, translationMovesOnlyThePositionAndKeepsTheType) {
  for (const PositionedEventCase& testCase : positionedEventCases()) {
    SCOPED_TRACE(testCase.name);
    const EventPointer moved = testCase.event->translatedEvent(Vector(10, -5));
    ASSERT_NE(eventAs<PositionedEvent>(*moved), nullptr);
    EXPECT_EQ(eventAs<PositionedEvent>(*moved)->position(), Point(11, -3));
    EXPECT_EQ(moved->typeName(), testCase.event->typeName());
    EXPECT_EQ(testCase.otherFields(*moved), testCase.otherFields(*testCase.event));
    // The original is a value: untouched.
    EXPECT_EQ(eventAs<PositionedEvent>(*testCase.event)->position(), Point(1, 2));
  }
}

TEST(InputEventsTests, aMouseEnteredEventTranslatedByTenMinusFiveMovesByThatVector) {
  const MouseEnteredEvent moved = MouseEnteredEvent(Point(3, 4)).translated(Vector(10, -5));
  EXPECT_EQ(moved.position(), Point(13, -1));
}

TEST(InputEventsTests, keyEventsAreUnchangedByAnyTranslation) {
  for (const Vector& vector : {Vector(0, 0), Vector(10, -5), Vector(-1e6f, 3.5f)}) {
    const KeyDownEvent down = KeyDownEvent(Key::arrow(Key::Arrow::up), ModifierFlags::option).translated(vector);
    EXPECT_EQ(down.key(), Key::arrow(Key::Arrow::up));
    EXPECT_EQ(down.modifierFlags(), ModifierFlags::option);
    const EventPointer up = KeyUpEvent(Key::space, shiftAndCommand).translatedEvent(vector);
    ASSERT_NE(eventAs<KeyUpEvent>(*up), nullptr);
    EXPECT_EQ(eventAs<KeyUpEvent>(*up)->key(), Key::space);
    EXPECT_EQ(eventAs<KeyUpEvent>(*up)->modifierFlags(), shiftAndCommand);
  }
}

TEST(InputEventsTests, eventsWithoutPositionAreUnchangedByTranslation) {
  const events_test_support::PlainTestEvent plain(7);
  EXPECT_EQ(plain.translated(Vector(4, 4)).number(), 7);
  const EventPointer pan = PanSyncEvent::deactivate().translatedEvent(Vector(4, 4));
  ASSERT_NE(eventAs<PanSyncEvent>(*pan), nullptr);
  EXPECT_EQ(*eventAs<PanSyncEvent>(*pan), PanSyncEvent::deactivate());
  EXPECT_EQ(TerminateInteractionEvent::abort().translated(Vector(1, 1)), TerminateInteractionEvent::abort());
}

TEST(InputEventsTests, withPositionOfARightMouseDownKeepsClickCountAndFlags) {
  const RightMouseDownEvent event(Point(1, 1), shiftAndCommand, 2);
  const RightMouseDownEvent moved = event.withPosition(Point(-7, 9));
  EXPECT_EQ(moved.position(), Point(-7, 9));
  EXPECT_EQ(moved.clickCount(), 2);
  EXPECT_EQ(moved.modifierFlags(), shiftAndCommand);
}

TEST(InputEventsTests, refinementsTellEventFamiliesApart) {
  const LeftMouseDownEvent leftDown{Point(), ModifierFlags(), 1};
  const RightMouseUpEvent rightUp{Point(), ModifierFlags()};
  const MouseMovedEvent moved{Point(), ModifierFlags()};
  const ScrollDidEndEvent scrollEnd{Point(), ModifierFlags()};
  const KeyDownEvent keyDown{Key::tab, ModifierFlags()};
  const DraggingExitedEvent draggingExited{Point()};

  EXPECT_TRUE(eventIs<LeftMouseEvent>(leftDown) && eventIs<MouseDownEvent>(leftDown) && eventIs<MouseEvent>(leftDown));
  EXPECT_FALSE(eventIs<RightMouseEvent>(leftDown) || eventIs<MouseUpEvent>(leftDown));
  EXPECT_TRUE(eventIs<RightMouseEvent>(rightUp) && eventIs<MouseUpEvent>(rightUp));
  EXPECT_FALSE(eventIs<LeftMouseEvent>(rightUp) || eventIs<MouseTrackingEvent>(rightUp));
  // Pointer movement is tracking, with flags, but no mouse-button event.
  EXPECT_TRUE(eventIs<MouseTrackingEvent>(moved) && eventIs<ModifierFlagsEvent>(moved));
  EXPECT_FALSE(eventIs<MouseEvent>(moved));
  EXPECT_TRUE(eventIs<ScrollEvent>(scrollEnd) && eventIs<PositionedEvent>(scrollEnd));
  EXPECT_TRUE(eventIs<KeyEvent>(keyDown) && eventIs<ModifierFlagsEvent>(keyDown));
  EXPECT_FALSE(eventIs<PositionedEvent>(keyDown));
  EXPECT_TRUE(eventIs<DraggingEvent>(draggingExited));
  EXPECT_FALSE(eventIs<ModifierFlagsEvent>(draggingExited) || eventIs<SyncEvent>(draggingExited));
}

TEST(InputEventsTests, containsFlagNeedsEveryMember) {
  const MouseMovedEvent shiftOnly(Point(), ModifierFlags::shift);
  EXPECT_TRUE(shiftOnly.containsFlag(ModifierFlags()));
  EXPECT_TRUE(shiftOnly.containsFlag(ModifierFlags::shift));
  EXPECT_FALSE(shiftOnly.containsFlag(shiftAndCommand));
  EXPECT_TRUE(KeyDownEvent(Key::other, shiftAndCommand).containsFlag(shiftAndCommand));
}

TEST(InputEventsTests, keysCompareByCaseAndArrowDirection) {
  EXPECT_NE(Key::arrow(Key::Arrow::left), Key::arrow(Key::Arrow::right));
  EXPECT_EQ(Key::arrow(Key::Arrow::down), Key::arrow(Key::Arrow::down));
  EXPECT_EQ(Key::other, Key::other);
  EXPECT_NE(Key::return_, Key::enter);
  EXPECT_NE(Key::delete_, Key::forwardDelete);
  EXPECT_NE(Key::arrow(Key::Arrow::left), Key::other);
  EXPECT_EQ(Key::return_.caseName(), "return");
  EXPECT_EQ(Key::arrow(Key::Arrow::up).caseName(), "arrow(up)");
}

TEST(InputEventsTests, platformGesturePhasesAndPressureStagesMapToTheirValues) {
  const struct {
    GesturePhase platform;
    MagnificationPhase expected;
  } phases[] = {
      {GesturePhase::began, MagnificationPhase::began},
      {GesturePhase::changed, MagnificationPhase::changed},
      {GesturePhase::ended, MagnificationPhase::ended},
      {GesturePhase::cancelled, MagnificationPhase::cancelled},
      {GesturePhase::stationary, MagnificationPhase::unknown},
      {GesturePhase::mayBegin, MagnificationPhase::unknown},
      {GesturePhase(), MagnificationPhase::unknown},
      // The first bit in the order began, changed, ended, cancelled wins.
      {GesturePhase{GesturePhase::changed, GesturePhase::began}, MagnificationPhase::began},
      {GesturePhase{GesturePhase::cancelled, GesturePhase::ended}, MagnificationPhase::ended},
  };
  for (const auto& phase : phases) EXPECT_EQ(magnificationPhase(phase.platform), phase.expected) << phase.platform.rawValue();

  EXPECT_EQ(pressureStage(0), PressureStage::idle);
  EXPECT_EQ(pressureStage(1), PressureStage::click);
  EXPECT_EQ(pressureStage(2), PressureStage::forceClick);
  EXPECT_EQ(pressureStage(3), PressureStage::idle);
  EXPECT_EQ(pressureStage(-1), PressureStage::idle);
}

TEST(InputEventsTests, debugDescriptionsNameTypeAndFieldsInOrder) {
  EXPECT_EQ(LeftMouseDownEvent(Point(1, 2), shiftAndCommand, 2).debugDescription(),
            "LeftMouseDownEvent(position=" + Point(1, 2).debugDescription() +
                ", modifierFlags=[shift,command], clickCount=2)");
  EXPECT_EQ(KeyUpEvent(Key::escape, ModifierFlags()).debugDescription(),
            "KeyUpEvent(key=Key.escape, modifierFlags=[])");
  EXPECT_EQ(MouseExitedEvent(Point(0, 0)).debugDescription(),
            "MouseExitedEvent(position=" + Point(0, 0).debugDescription() + ")");
  EXPECT_EQ(MouseExitedEvent(Point(0, 0)).typeName(), "MouseExitedEvent");
}

TEST(InputEventsTests, dragPayloadsCompareByElementType) {
  EXPECT_EQ(DragPayload::insertElement("a"), DragPayload::insertElement("a"));
  EXPECT_NE(DragPayload::insertElement("a"), DragPayload::insertElement("b"));
  EXPECT_EQ(DragPayload::insertElement("").elementTypeIdentifier().rawIdentifier(), "");
}

}  // namespace
}  // namespace plexa_core
