// The canvas context menu: the descriptor of the selection it acts on, the request's
// translation, and the default primary handler's right and control clicks through the harness
// and the real store ("{p}" in an expected text stands for the click's position).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events/DefaultPrimaryMouseTestSupport.h"
#include "plexa_core/events/CanvasContextMenu.h"
#include "plexa_core/events/UIRequests.h"

namespace plexa_core {
namespace {

using default_primary_mouse_test_support::DefaultPrimaryMouseFixture;
using default_primary_mouse_test_support::mouseTestPoint;
using store_test_support::storeTestElement;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;
using vellox::Point;

std::string contextMenuExpanded(std::string text, const Point& point) {
  const std::string placeholder = "{p}";
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
    text.replace(at, placeholder.size(), mouseTestPoint(point));
  return text;
}

CanvasSelection contextMenuSelection(std::vector<std::string> elements, std::vector<std::string> relationships) {
  std::vector<CanvasSelection::ElementIdentifier> elementIdentifiers;
  for (const std::string& name : elements) elementIdentifiers.push_back(storeTestElement(name));
  std::vector<CanvasSelection::RelationshipIdentifier> relationshipIdentifiers;
  for (const std::string& name : relationships) relationshipIdentifiers.push_back(storeTestRelationship(name));
  return CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers);
}

TEST(CanvasContextMenuDescriptor, CountsTheElementsAndRelationshipsOfTheSelectionItActsOn) {
  struct Case {
    std::string name;
    std::optional<CanvasSelection> newSelection;
    std::optional<std::string> label;
    CanvasContextMenuDescriptor expected;
  };
  const std::vector<Case> cases = {
      {"nothing", CanvasSelection::empty(), std::nullopt, CanvasContextMenuDescriptor::canvas()},
      {"nothing, a label given", CanvasSelection::empty(), "l0", CanvasContextMenuDescriptor::canvas()},
      {"one element", contextMenuSelection({"e0"}, {}), std::nullopt, CanvasContextMenuDescriptor::singleElement()},
      {"three elements", contextMenuSelection({"e0", "e1", "e2"}, {}), std::nullopt,
       CanvasContextMenuDescriptor::multipleElements()},
      {"one relationship", contextMenuSelection({}, {"r0"}), std::nullopt,
       CanvasContextMenuDescriptor::singleRelationship(CanvasContextMenuSingleRelationshipTarget::body())},
      {"one relationship, on its label", contextMenuSelection({}, {"r0"}), "l0",
       CanvasContextMenuDescriptor::singleRelationship(CanvasContextMenuSingleRelationshipTarget::label(storeTestLabel("l0")))},
      {"two relationships drop the label", contextMenuSelection({}, {"r0", "r1"}), "l0",
       CanvasContextMenuDescriptor::multipleRelationships()},
      {"an element and a relationship", contextMenuSelection({"e2"}, {"r0"}), "l0",
       CanvasContextMenuDescriptor::multipleObjects()},
      {"no new selection: the state's (e0 and e1)", std::nullopt, std::nullopt,
       CanvasContextMenuDescriptor::multipleElements()},
  };
  DefaultPrimaryMouseFixture f;
  f.select(std::vector<std::string>{"e0", "e1"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>> label =
        c.label ? std::optional(storeTestLabel(*c.label)) : std::nullopt;
    EXPECT_EQ(CanvasContextMenuDescriptor::forSelection(c.newSelection, label, f.state()), c.expected);
  }
}

TEST(CanvasContextMenuDescriptor, EqualityAndDebugTextTellTheLabelsApart) {
  const auto onLabel = [](const std::string& label) {
    return CanvasContextMenuDescriptor::singleRelationship(CanvasContextMenuSingleRelationshipTarget::label(storeTestLabel(label)));
  };
  EXPECT_EQ(onLabel("l0"), onLabel("l0"));
  EXPECT_NE(onLabel("l0"), onLabel("l1"));
  EXPECT_NE(onLabel("l0"), CanvasContextMenuDescriptor::singleRelationship(CanvasContextMenuSingleRelationshipTarget::body()));
  EXPECT_NE(CanvasContextMenuDescriptor::multipleElements(), CanvasContextMenuDescriptor::multipleObjects());
  EXPECT_EQ(onLabel("l0").debugDescription(), "singleRelationship(label(l0))");
  EXPECT_EQ(CanvasContextMenuDescriptor::singleRelationship(CanvasContextMenuSingleRelationshipTarget::body()).debugDescription(),
            "singleRelationship(body)");
  EXPECT_EQ(CanvasContextMenuDescriptor::multipleRelationships().debugDescription(), "multipleRelationships");
}

TEST(ContextMenuUIRequest, TranslationMovesOnlyThePosition) {
  const ContextMenuUIRequest request(
      Point(10, 20), CanvasContextMenuDescriptor::singleRelationship(CanvasContextMenuSingleRelationshipTarget::label(storeTestLabel("l0"))));
  const UIRequestPointer translated = request.translatedRequest(vellox::Vector(-4, 30.5));
  const auto* moved = requestAs<ContextMenuUIRequest>(*translated);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->position(), Point(6, 50.5));
  EXPECT_EQ(moved->descriptor(), request.descriptor());
  EXPECT_EQ(*moved, ContextMenuUIRequest(Point(6, 50.5), request.descriptor()));
}

// A right press on a named target, with a selection: the handler's whole answer.
TEST(CanvasContextMenuHandling, ARightPressMatchesTheSelectionToWhatWasClicked) {
  struct Case {
    std::string name;
    std::vector<std::string> selection;
    std::string target;
    ModifierFlags flags;
    std::string expected;
    std::string selectionAfter;
  };
  const std::string closing = "sync[RelationshipInsertionViaKeyDeactivateHoverSyncEvent->secondary]";
  const std::vector<Case> cases = {
      {"empty canvas with a selection clears it and moves the paste location", {"e0", "r1"}, "canvas", {},
       "actions[selection.set(), pasteLocation.changeAfterClick{p}, contextMenuPosition{p}, hover.clear, "
       "hoverMenuDisplay.clear] requests[contextMenu{p} canvas] " + closing,
       ""},
      {"an unselected element while two others are selected becomes the selection", {"e1", "e2"}, "e0", {},
       "actions[selection.set(e0), contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] "
       "requests[contextMenu{p} singleElement] " + closing,
       "e0"},
      {"one of two selected elements keeps the selection", {"e0", "e1"}, "e0", {},
       "actions[contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] requests[contextMenu{p} multipleElements] " +
           closing,
       "e0,e1"},
      {"a command-right-click on an unselected element replaces the selection like a plain one", {"e1"}, "e0",
       ModifierFlags::command,
       "actions[selection.set(e0), contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] "
       "requests[contextMenu{p} singleElement] " + closing,
       "e0"},
      {"the label of the only selected relationship", {"r0"}, "l0", {},
       "actions[contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] "
       "requests[contextMenu{p} singleRelationship(label(l0))] " + closing,
       "r0"},
      {"the label of an unselected relationship selects it", {"e0"}, "l0", ModifierFlags::shift,
       "actions[selection.set(r0), contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] "
       "requests[contextMenu{p} singleRelationship(label(l0))] " + closing,
       "r0"},
      {"the body of the only selected relationship", {"r0"}, "r0 segment", {},
       "actions[contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] "
       "requests[contextMenu{p} singleRelationship(body)] " + closing,
       "r0"},
      {"an end point of an unselected relationship", {}, "r1 target", {},
       "actions[selection.set(r1), contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] "
       "requests[contextMenu{p} singleRelationship(body)] " + closing,
       "r1"},
      {"a label of one of two selected relationships", {"r0", "r1"}, "l0", {},
       "actions[contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] "
       "requests[contextMenu{p} multipleRelationships] " + closing,
       "r0,r1"},
      {"an element of a mixed selection", {"e0", "r0"}, "e0", {},
       "actions[contextMenuPosition{p}, hover.clear, hoverMenuDisplay.clear] "
       "requests[contextMenu{p} multipleObjects] " + closing,
       "e0,r0"},
      {"a hover-menu button opens nothing", {"e0"}, "e1 resize right", {}, "none", "e0"},
  };
  for (const bool viaControlClick : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + (viaControlClick ? " (control-click)" : " (right press)"));
      DefaultPrimaryMouseFixture f;
      f.select(c.selection);
      const Point at = f.pointOn(c.target);
      f.log->clear();
      if (viaControlClick)
        f.harness.handleEvent(LeftMouseDownEvent(at, c.flags.union_(ModifierFlags::control), 1));
      else
        f.harness.handleEvent(RightMouseDownEvent(at, c.flags, 2));
      EXPECT_EQ(f.primary->outputs, std::vector<std::string>{contextMenuExpanded(c.expected, at)});
      EXPECT_EQ(default_primary_mouse_test_support::mouseTestSelectionText(f.state().canvasState.selection),
                c.selectionAfter);
      // The default handler stays current while the menu is open; the synchronisation event
      // reaches the secondary loop alone.
      EXPECT_EQ(f.currentPrimaryHandler(), DefaultPrimaryLoopEventHandler::debugTypeName);
      EXPECT_EQ(f.primary->handledEvents.size(), 1U);
      const bool opened = c.expected != "none";
      EXPECT_EQ(*f.log, opened ? test_support::EventHandlerCallLog{"Secondary.handle(RelationshipInsertionViaKeyDeactivateHoverSyncEvent)"}
                               : test_support::EventHandlerCallLog{});
      EXPECT_EQ(f.state().canvasState.recentContextMenuPosition, opened ? std::optional(at) : std::nullopt);
      EXPECT_EQ(f.harness.uiRequests().size(), opened ? 1U : 0U);
    }
  }
}

TEST(CanvasContextMenuHandling, RightDragsAndReleasesGiveNoOutput) {
  DefaultPrimaryMouseFixture f;
  f.select(std::vector<std::string>{"e0"});
  const Point at = f.pointOn("e0");
  f.harness.handleEvent(RightMouseDraggedEvent(at, ModifierFlags()));
  f.harness.handleEvent(RightMouseUpEvent(at, ModifierFlags::control));
  EXPECT_EQ(f.primary->outputs, (std::vector<std::string>{"none", "none"}));
  EXPECT_TRUE(f.harness.uiRequests().empty());
}

TEST(CanvasContextMenuHandling, TheMenuPositionOnEmptyCanvasIsWherePastingGoes) {
  DefaultPrimaryMouseFixture f;
  const Point at(30, 250);
  f.harness.handleEvent(RightMouseDownEvent(at, ModifierFlags(), 1));
  EXPECT_EQ(f.state().canvasState.recentContextMenuPosition, at);
  EXPECT_EQ(f.state().canvasState.pasteLocationState.currentRule, PasteLocationRule::recentClick(at))
      << "the paste location follows a context click on empty canvas";
}

}  // namespace
}  // namespace plexa_core
