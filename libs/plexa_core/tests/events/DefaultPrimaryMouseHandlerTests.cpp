// The default primary handler's left button, edit triggers, palette drags and termination,
// through the harness and the real store: each row presses, drags or releases on a named part of
// the loaded document and states, as debug text, what the handler answered to each event it was
// given (a gesture it hands over to takes the rest). "{p}" in an expected text stands for the
// position of the row's step.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "events/DefaultPrimaryMouseTestSupport.h"
#include "plexa_core/events/DragPayload.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {
namespace {

using default_primary_mouse_test_support::DefaultPrimaryMouseFixture;
using default_primary_mouse_test_support::mouseTestPoint;
using vellox::Point;

const ModifierFlags mouseNoFlags;
const ModifierFlags mouseCommand = ModifierFlags::command;
const ModifierFlags mouseOption = ModifierFlags::option;
const ModifierFlags mouseShift = ModifierFlags::shift;

struct MouseStep {
  enum class Kind { press, drag, release };
  Kind kind;
  std::string target;
  ModifierFlags flags = mouseNoFlags;
  std::int64_t clickCount = 1;
};

MouseStep pressOn(std::string target, ModifierFlags flags = mouseNoFlags, std::int64_t clickCount = 1) {
  return {MouseStep::Kind::press, std::move(target), flags, clickCount};
}
MouseStep dragOn(std::string target, ModifierFlags flags = mouseNoFlags) {
  return {MouseStep::Kind::drag, std::move(target), flags};
}
MouseStep releaseOn(std::string target, ModifierFlags flags = mouseNoFlags) {
  return {MouseStep::Kind::release, std::move(target), flags};
}

struct MouseCase {
  std::string name;
  std::vector<std::string> selection;
  std::vector<MouseStep> steps;
  // The handler's answer to each event it received, in order.
  std::vector<std::string> expected;
  // The selection after the last step, when the row says.
  std::optional<std::string> selectionAfter = std::nullopt;
};

std::string mouseExpanded(std::string text, const Point& point) {
  const std::string placeholder = "{p}";
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
    text.replace(at, placeholder.size(), mouseTestPoint(point));
  return text;
}

void runMouseCase(const MouseCase& c) {
  SCOPED_TRACE(c.name);
  DefaultPrimaryMouseFixture f;
  f.select(c.selection);
  std::vector<Point> points;
  for (const MouseStep& step : c.steps) {
    const Point at = f.pointOn(step.target);
    points.push_back(at);
    switch (step.kind) {
      case MouseStep::Kind::press: f.harness.handleEvent(LeftMouseDownEvent(at, step.flags, step.clickCount)); break;
      case MouseStep::Kind::drag: f.harness.handleEvent(LeftMouseDraggedEvent(at, step.flags)); break;
      case MouseStep::Kind::release: f.harness.handleEvent(LeftMouseUpEvent(at, step.flags)); break;
    }
  }
  std::vector<std::string> expected;
  for (std::size_t index = 0; index < c.expected.size(); ++index)
    expected.push_back(mouseExpanded(c.expected[index], points.at(index)));
  EXPECT_EQ(f.primary->outputs, expected);
  EXPECT_TRUE(f.document.errors->errors().empty());
  if (c.selectionAfter) {
    EXPECT_EQ(default_primary_mouse_test_support::mouseTestSelectionText(f.state().canvasState.selection),
              *c.selectionAfter);
  }
}

TEST(DefaultPrimaryMouseHandler, ElementPressesDragsAndReleases) {
  const std::vector<MouseCase> cases = {
      {"a plain press selects an unselected element and its first drag starts the movement check",
       {},
       {pressOn("e0"), dragOn("e0")},
       {"actions[selection.set(e0), hoverMenuDisplay.clear, hover.set(element(e0))] timer(cancel)",
        "to(MovementThresholdCheckEventHandler e0)"}},
      {"a press on one of three selected objects keeps them; the release narrows to it with its menu",
       {"e0", "e1", "r0"},
       {pressOn("e0"), releaseOn("e0")},
       {"actions[hoverMenuDisplay.clear, hover.set(element(e0))] timer(cancel)",
        "actions[hoverMenuDisplay.set(e0,direct), selection.set(e0)]"},
       "e0"},
      {"a drag over an element not selected starts nothing",
       {"e1"},
       {dragOn("e0")},
       {"none"}},
      {"a command-press deselects a selected element and every drag of that gesture does nothing",
       {"e0", "e1"},
       {pressOn("e0", mouseCommand), dragOn("e0", mouseCommand), dragOn("e0", mouseCommand),
        releaseOn("e0", mouseCommand)},
       {"actions[selection.set(e1), hoverMenuDisplay.clear, hover.set(element(e0))] timer(cancel)", "none", "none",
        "actions[hoverMenuDisplay.clear]"},
       "e1"},
      {"a command-press adds an unselected element",
       {"e1"},
       {pressOn("e0", mouseCommand)},
       {"actions[selection.set(e0,e1), hoverMenuDisplay.clear, hover.set(element(e0))] timer(cancel)"}},
      {"an option-press hands over to duplication, forwarding the press",
       {},
       {pressOn("e0", mouseOption)},
       {"actions[selection.set(e0), hoverMenuDisplay.clear, hover.set(element(e0))] timer(cancel) "
        "to(DuplicationInitiationEventHandler element e0, forwarding LeftMouseDownEvent)"}},
      {"a release with option shows no menu",
       {"e0"},
       {releaseOn("e0", mouseOption)},
       {"actions[hoverMenuDisplay.clear]"}},
      {"a release on an unselected element shows its menu and leaves the selection",
       {"e1"},
       {releaseOn("e0")},
       {"actions[hoverMenuDisplay.set(e0,direct)]"},
       "e1"},
      {"a double click opens the caption editor at the click, whatever the flags",
       {},
       {pressOn("e0", mouseCommand, 2)},
       {"to(ElementCaptionEditEventHandler caption(e0) clickSequence)"}},
  };
  for (const MouseCase& c : cases) runMouseCase(c);
}

TEST(DefaultPrimaryMouseHandler, RelationshipAndLabelPressesDragsAndReleases) {
  const std::vector<MouseCase> cases = {
      {"a plain press on a segment adjusts the route and leaves the selection",
       {"e0"},
       {pressOn("r0 segment")},
       {"actions[hoverMenuDisplay.clear] timer(cancel) to(RelationshipRouteAdjustmentEventHandler r0 segment)"}},
      {"a plain press on an end point reattaches that end",
       {},
       {pressOn("r0 target")},
       {"actions[hoverMenuDisplay.clear] timer(cancel) to(RelationshipReattachmentEventHandler r0 target)"}},
      {"the source end likewise",
       {"r0"},
       {pressOn("r0 source")},
       {"actions[hoverMenuDisplay.clear] timer(cancel) to(RelationshipReattachmentEventHandler r0 source)"}},
      {"an option-press on a route part duplicates the whole relationship",
       {},
       {pressOn("r0 segment", mouseOption)},
       {"actions[selection.set(r0), hoverMenuDisplay.clear] timer(cancel) "
        "to(DuplicationInitiationEventHandler relationship r0, forwarding LeftMouseDownEvent)"}},
      {"a command-press on a route part toggles the relationship off",
       {"r0", "e2"},
       {pressOn("r0 segment", mouseCommand)},
       {"actions[selection.set(e2), hoverMenuDisplay.clear] timer(cancel)"},
       "e2"},
      {"a drag over a relationship does nothing",
       {"r0"},
       {dragOn("r0 segment")},
       {"none"}},
      {"a release on a selected relationship narrows the selection to it",
       {"r0", "e0"},
       {releaseOn("r0 segment")},
       {"actions[selection.set(r0)]"},
       "r0"},
      {"a release with command changes nothing",
       {"r0", "e0"},
       {releaseOn("r0 segment", mouseCommand)},
       {"empty"}},
      {"a release on an unselected relationship changes nothing",
       {"e0"},
       {releaseOn("r0 segment")},
       {"empty"}},
      {"a double click on a relationship with a body label edits it with all text selected",
       {},
       {pressOn("r0 segment", mouseNoFlags, 2)},
       {"to(RelationshipLabelCaptionEditEventHandler label(l0) selectAll)"}},
      {"a double click on a relationship without a label starts a new body label",
       {},
       {pressOn("r1 segment", mouseNoFlags, 2)},
       {"to(RelationshipLabelInsertionEventHandler new label on r1 at body none)"}},
      {"a press on a label selects its relationship; the first drag starts the label movement check",
       {"e0"},
       {pressOn("l0"), dragOn("l0")},
       {"actions[selection.set(r0)]", "to(RelationshipLabelMovementThresholdCheckEventHandler r0 l0)"}},
      {"a press on the label of a selected relationship keeps the selection; the release narrows it",
       {"r0", "e1"},
       {pressOn("l0"), releaseOn("l0")},
       {"empty", "actions[selection.set(r0)]"},
       "r0"},
      {"a double click on a label edits it from the click",
       {},
       {pressOn("l0", mouseNoFlags, 2)},
       {"to(RelationshipLabelCaptionEditEventHandler label(l0) clickSequence)"}},
  };
  for (const MouseCase& c : cases) runMouseCase(c);
}

TEST(DefaultPrimaryMouseHandler, HoverMenuButtonsEmptyCanvasAndModifiers) {
  const std::vector<MouseCase> cases = {
      {"the left resize button", {}, {pressOn("e1 resize left")}, {"to(ElementResizeEventHandler e1 left)"}},
      {"the right resize button, with option and a double click alike",
       {},
       {pressOn("e1 resize right", mouseOption, 2)},
       {"to(ElementResizeEventHandler e1 right)"}},
      {"the create-relationship button starts the target selection from the element's centre",
       {"e0"},
       {pressOn("e1 create")},
       {"to(RelationshipInsertionTargetSelectionEventHandler e1 center button)"}},
      {"drags and releases over a button do nothing",
       {},
       {dragOn("e1 resize left"), releaseOn("e1 create")},
       {"none", "none"}},
      {"a press on empty canvas starts the rubber band check",
       {"e0"},
       {pressOn("canvas")},
       {"actions[hoverMenuDisplay.clear] to(SelectionThresholdCheckEventHandler replace)"}},
      {"with command the band toggles",
       {},
       {pressOn("canvas", mouseCommand)},
       {"actions[hoverMenuDisplay.clear] to(SelectionThresholdCheckEventHandler extendByToggling)"}},
      {"a plain double click on empty canvas opens the palette there without scrolling",
       {},
       {pressOn("canvas", mouseNoFlags, 2)},
       {"requests[palette.show(elementType,add,canvas{p},scroll=false)]"}},
      {"a double click with command, drags and a release over empty canvas",
       {"e0"},
       {pressOn("canvas", mouseCommand, 2), dragOn("canvas"), releaseOn("canvas")},
       {"none", "none", "actions[pasteLocation.changeAfterClick{p}]"},
       "e0"},
      {"triple clicks on anything do nothing",
       {},
       {pressOn("e0", mouseNoFlags, 3), pressOn("r0 segment", mouseNoFlags, 3), pressOn("l0", mouseNoFlags, 3),
        pressOn("canvas", mouseNoFlags, 3), pressOn("e0", mouseNoFlags, 0)},
       {"none", "none", "none", "none", "none"}},
      {"a shift-press on empty canvas selects a source via the key, without a hit test",
       {},
       {pressOn("canvas", mouseShift)},
       {"to(RelationshipInsertionViaKeySourceSelectionEventHandler, forwarding LeftMouseDownEvent)"}},
      {"a shift-command-press on an element alike",
       {"e1"},
       {pressOn("e0", ModifierFlags{ModifierFlags::shift, ModifierFlags::command})},
       {"to(RelationshipInsertionViaKeySourceSelectionEventHandler, forwarding LeftMouseDownEvent)"},
       "e1"},
      {"drags and releases with shift go to the hit test",
       {"e0"},
       {releaseOn("e0", mouseShift)},
       {"actions[hoverMenuDisplay.set(e0,direct), selection.set(e0)]"}},
  };
  for (const MouseCase& c : cases) runMouseCase(c);
}

TEST(DefaultPrimaryMouseHandler, ControlPressOpensTheContextMenuBeforeShift) {
  DefaultPrimaryMouseFixture f;
  f.select(std::vector<std::string>{"e1"});
  const Point at = f.pointOn("e0");
  f.harness.handleEvent(LeftMouseDownEvent(at, ModifierFlags{ModifierFlags::control, ModifierFlags::shift}, 1));
  EXPECT_EQ(f.lastOutput(), mouseExpanded("actions[selection.set(e0), contextMenuPosition{p}, hover.clear, "
                                          "hoverMenuDisplay.clear] requests[contextMenu{p} singleElement] "
                                          "sync[RelationshipInsertionViaKeyDeactivateHoverSyncEvent->secondary]",
                                          at));
  EXPECT_EQ(f.currentPrimaryHandler(), DefaultPrimaryLoopEventHandler::debugTypeName);
}

TEST(DefaultPrimaryMouseHandler, TerminationClearsTheMenuAndEndsTheViaKeyHoverInTheSecondaryLoopOnly) {
  for (const TerminateInteractionEvent& event : {TerminateInteractionEvent::commit(), TerminateInteractionEvent::abort()}) {
    SCOPED_TRACE(event.caseName());
    DefaultPrimaryMouseFixture f;
    f.showHoverMenu("e1");
    f.log->clear();
    f.harness.handleEvent(event);
    EXPECT_EQ(f.primary->outputs,
              std::vector<std::string>{"actions[hoverMenuDisplay.clear] "
                                       "sync[RelationshipInsertionViaKeyDeactivateHoverSyncEvent->secondary]"});
    EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, CanvasHoverMenuDisplayState::initial());
    EXPECT_EQ(f.primary->handledEvents, std::vector<std::string>{"TerminateInteractionEvent"});
    EXPECT_EQ(*f.log, test_support::EventHandlerCallLog{"Secondary.handle(RelationshipInsertionViaKeyDeactivateHoverSyncEvent)"});
  }
}

TEST(DefaultPrimaryMouseHandler, APaletteDragStartsAnInsertionOnlyForATypeOfThisDiagram) {
  DefaultPrimaryMouseFixture f;
  const auto ownType = *plexa_model::allElementTypeIdentifiers(f.state().diagram).begin();
  const Point at(40, 200);

  // A type of another document's palette: nothing to preview or insert here.
  f.harness.handleEvent(DraggingEnteredEvent(
      at, DragPayload::insertElement(toolwerk::IdentifierOf<plexa_model::ElementType>("another-documents-type"))));
  f.harness.handleEvent(DraggingUpdatedEvent(at));
  EXPECT_EQ(f.primary->outputs, (std::vector<std::string>{"none", "none"}));
  EXPECT_EQ(f.currentPrimaryHandler(), DefaultPrimaryLoopEventHandler::debugTypeName);
  EXPECT_TRUE(f.harness.uiRequests().empty());

  f.harness.handleEvent(DraggingEnteredEvent(at, DragPayload::insertElement(ownType)));
  EXPECT_EQ(f.lastOutput(), "requests[palette.hide] to(ElementInsertionEventHandler " + ownType.rawIdentifier() + ")");
  EXPECT_EQ(f.currentPrimaryHandler(), ElementInsertionEventHandler::debugTypeName);
  EXPECT_TRUE(f.document.errors->errors().empty());
}

TEST(DefaultPrimaryMouseHandler, RecentEventIsEveryCallsEventAlsoWhenTheCallThrows) {
  DefaultPrimaryMouseFixture f;
  EXPECT_EQ(f.handler->recentEvent(), nullptr);
  const Point onButton = f.pointOn("e1 resize left");

  // The canvas shows e1's menu, but the state handed over has no such element: the resize
  // handler cannot be made.
  const DocumentState empty(store_test_support::storeTestConfiguration());
  const EventPointer press = std::make_shared<const LeftMouseDownEvent>(onButton, mouseNoFlags, 1);
  EXPECT_ANY_THROW(f.handler->handleEvent(EventHandlerInput{press, EventHandlingContext{empty, f.harness.canvas()}}));
  EXPECT_EQ(f.handler->recentEvent(), press);

  // A call with output, and one with none, are remembered alike.
  const EventPointer release = std::make_shared<const LeftMouseUpEvent>(Point(10, 200), mouseNoFlags);
  const EventPointer unknown = std::make_shared<const events_test_support::PlainTestEvent>();
  for (const EventPointer& event : {release, unknown}) {
    f.handler->handleEvent(EventHandlerInput{event, EventHandlingContext{f.state(), f.harness.canvas()}});
    EXPECT_EQ(f.handler->recentEvent(), event);
  }
}

}  // namespace
}  // namespace plexa_core
