#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "events/GestureHandlersTestSupport.h"
#include "plexa_core/events/DuplicationEventHandlers.h"
#include "plexa_core/events/TextEditorConfiguration.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/interaction/DuplicationSession.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementUndoableActions.h"

// The option-drag duplication through the dispatcher: the scripted default handler starts the
// initiation handler on an option-press, as on an element or a relationship, forwarding the
// press. New identifiers come from a counting generator: "copy-1", "copy-2", ...
namespace plexa_core {
namespace {

using gesture_handlers_test_support::GestureHandlersFixture;
using gesture_handlers_test_support::noModifierFlags;
using gesture_handlers_test_support::optionModifierFlag;
using plexa_model::GridVector;
using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;
using vellox::Point;

const Point duplicationPressPoint(50, 36);  // on e0

CanvasSelection duplicationTestSelection(const std::vector<std::string>& elements,
                                         const std::vector<std::string>& relationships = {}) {
  std::vector<CanvasSelection::ElementIdentifier> elementIdentifiers;
  for (const std::string& name : elements) elementIdentifiers.push_back(storeTestElement(name));
  std::vector<CanvasSelection::RelationshipIdentifier> relationshipIdentifiers;
  for (const std::string& name : relationships) relationshipIdentifiers.push_back(storeTestRelationship(name));
  return CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers);
}

class FailingDuplicationUUIDGenerator final : public UUIDGenerator {
 public:
  std::string generate() override { throw std::runtime_error("no identifiers left"); }
};

struct DuplicationHandlersFixture : GestureHandlersFixture {
  std::shared_ptr<UUIDGenerator> uuidGenerator = std::make_shared<test_support::CountingUUIDGenerator>("copy-");

  // Selects `selection` and option-presses at the press point with `source` under it.
  DuplicationHandlersFixture(const CanvasSelection& selection, DuplicationDragSource source) {
    makeGesture = [this, source](const EventHandlerInput& input) -> std::shared_ptr<EventHandler> {
      const auto* press = eventAs<LeftMouseDownEvent>(*input.event);
      if (press == nullptr || !press->modifierFlags().contains(ModifierFlags::option)) return nullptr;
      return std::make_shared<DuplicationInitiationEventHandler>(source, uuidGenerator);
    };
    select(selection);
  }
  explicit DuplicationHandlersFixture(const CanvasSelection& selection = duplicationTestSelection({"e0"}))
      : DuplicationHandlersFixture(selection, DuplicationDragSource::element(storeTestElement("e0"))) {}

  void optionPress(Point at = duplicationPressPoint) {
    press(at, optionModifierFlag);
    newActionNames();
    log->clear();
  }
  std::optional<GridVector> lastDelta() const {
    if (auto update = lastAction<DuplicationSessionAction, DuplicationSessionAction::Update>()) return update->delta;
    return std::nullopt;
  }
  std::size_t beeps() const {
    std::size_t count = 0;
    for (const UIRequestPointer& request : harness.uiRequests()) count += requestAs<BeepUIRequest>(*request) != nullptr ? 1 : 0;
    return count;
  }
  bool sessionRuns() const { return state().interactionState.currentSessionAs<DuplicationSession>() != nullptr; }
  const plexa_model::Element& elementAt(std::int64_t index) const {
    return state().diagram.loadElement(state().diagram.identifierOfElementAtIndex(index));
  }
};

// --- Initiation and threshold --------------------------------------------------------------

TEST(DuplicationHandlers, APressThatCannotDuplicateBeepsOnceAndWaitsForTheRelease) {
  struct Case {
    std::string name;
    CanvasSelection selection;
    DuplicationDragSource source;
  };
  const std::vector<Case> cases = {
      {"a relationship with only relationships selected", duplicationTestSelection({}, {"r0"}),
       DuplicationDragSource::relationship(storeTestRelationship("r0"))},
      {"an element outside the selection", duplicationTestSelection({"e0"}),
       DuplicationDragSource::element(storeTestElement("e2"))},
      {"a relationship whose element is not selected", duplicationTestSelection({"e0"}, {"r1"}),
       DuplicationDragSource::relationship(storeTestRelationship("r1"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuplicationHandlersFixture f(c.selection, c.source);
    f.optionPress();
    EXPECT_EQ(f.beeps(), 1u);
    EXPECT_EQ(f.harness.uiRequests().size(), 1u);

    // Drags are ignored while it waits.
    f.drag(Point(120, 90), optionModifierFlag);
    EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
    EXPECT_FALSE(f.sessionRuns());
    EXPECT_EQ(f.beeps(), 1u);

    // The release goes back to the default handler without reaching it.
    f.release(Point(120, 90));
    EXPECT_EQ(f.defaultHandled(), std::vector<std::string>{});
    f.drag(Point(130, 90));
    EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));
    EXPECT_EQ(f.state().diagram.elementIndices().size(), 3u);
  }
}

TEST(DuplicationHandlers, AMoveOfTwoUnitsOrLessThenReleaseIsAClickForTheDefaultHandler) {
  DuplicationHandlersFixture f;
  f.optionPress();
  f.drag(Point(51, 37), optionModifierFlag);  // 1.41 from the press
  f.drag(Point(52, 36), optionModifierFlag);  // exactly 2.0
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_FALSE(f.sessionRuns());

  f.release(Point(52, 36));
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_EQ(f.beeps(), 0u);
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseUpEvent)"}));
}

TEST(DuplicationHandlers, ReleasingOptionBeforeTheThresholdAbandonsWithoutForwarding) {
  for (const bool releasesOption : {true, false}) {
    SCOPED_TRACE(releasesOption ? "option released" : "shift added, option held");
    DuplicationHandlersFixture f;
    f.optionPress();
    const ModifierFlags flags =
        releasesOption ? ModifierFlags::shift : ModifierFlags{ModifierFlags::option, ModifierFlags::shift};
    f.changeModifiers(duplicationPressPoint, flags);
    EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
    EXPECT_EQ(f.defaultHandled(), std::vector<std::string>{});

    // Abandoned, the next drag is the default handler's own; still waiting, it starts the copy.
    f.drag(Point(80, 36), flags);
    EXPECT_EQ(f.sessionRuns(), !releasesOption);
    EXPECT_EQ(f.defaultHandled(), releasesOption ? std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}
                                                 : std::vector<std::string>{});
  }
}

TEST(DuplicationHandlers, TheThresholdCheckCancelsThePendingHoverMenuUpdate) {
  // The secondary handler schedules the hover-menu update on a mouse move, as over an element.
  for (const bool canDuplicate : {true, false}) {
    SCOPED_TRACE(canDuplicate ? "the check starts" : "the press beeps");
    DuplicationHandlersFixture f(duplicationTestSelection({"e0"}),
                                 DuplicationDragSource::element(storeTestElement(canDuplicate ? "e0" : "e2")));
    f.secondary->onEvent = [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (!eventIs<MouseMovedEvent>(*input.event)) return std::nullopt;
      EventHandlerOutput output;
      output.setTimerRequest(TimerRequest{
          TimerIdentifier::updateHoverMenuDisplayState,
          TimerRequestKind::schedule(0.2, std::make_shared<events_test_support::LabelledTimerEvent>("hover"))});
      return output;
    };
    f.harness.handleEvent(MouseMovedEvent(duplicationPressPoint, noModifierFlags));
    ASSERT_EQ(*f.timerCancellations, 0u);
    f.optionPress();
    EXPECT_EQ(*f.timerCancellations, canDuplicate ? 1u : 0u);
  }
}

// --- Drag ----------------------------------------------------------------------------------

TEST(DuplicationHandlers, PassingTheThresholdBeginsTheSessionWithTheDuplicationCursor) {
  DuplicationHandlersFixture f(duplicationTestSelection({"e0", "e1"}, {"r0"}));
  f.optionPress();
  f.drag(Point(52.5, 36), optionModifierFlag);  // 2.5 from the press, under half a grid unit
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"duplicationSession.begin", "cursor.setBase"}));
  EXPECT_TRUE(f.sessionRuns());
  const auto begin = f.lastAction<DuplicationSessionAction, DuplicationSessionAction::Begin>();
  ASSERT_TRUE(begin.has_value());
  EXPECT_TRUE(begin->subDiagram.containsElement(storeTestElement("e0")));
  EXPECT_TRUE(begin->subDiagram.containsElement(storeTestElement("e1")));
  EXPECT_TRUE(begin->subDiagram.containsRelationship(storeTestRelationship("r0")));
  EXPECT_FALSE(begin->subDiagram.containsElement(storeTestElement("e2")));
  EXPECT_EQ(f.state().canvasState.cursorState.baseCursor, Cursor::pointerDuplicate(DuplicationCursor::system));
}

TEST(DuplicationHandlers, TheCursorFollowsTheDebugStatesVariant) {
  DuplicationHandlersFixture f;
  f.document.store->dispatch(DebugAction::changeDuplicationCursor(DuplicationCursor::variantA).wrapped());
  f.optionPress();
  f.drag(Point(70, 36), optionModifierFlag);
  EXPECT_EQ(f.state().canvasState.cursorState.baseCursor, Cursor::pointerDuplicate(DuplicationCursor::variantA));
}

TEST(DuplicationHandlers, UpdatesFollowTheGridDeltaFromThePressRoundedHalfToEven) {
  DuplicationHandlersFixture f;
  f.optionPress();
  f.drag(Point(59, 36), optionModifierFlag);  // 9 / 18 = 0.5: ties to even, 0
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"duplicationSession.begin", "cursor.setBase"}));

  f.drag(Point(77, 36), optionModifierFlag);  // 1.5: 2
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"duplicationSession.update"}));
  EXPECT_EQ(f.lastDelta(), GridVector(2, 0));

  f.drag(Point(80, 40), optionModifierFlag);  // still (2, 0)
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});

  // Releasing option once the copy moves changes nothing.
  f.changeModifiers(Point(80, 40), noModifierFlags);
  EXPECT_EQ(f.newActionNames(), std::vector<std::string>{});
  EXPECT_TRUE(f.sessionRuns());

  f.drag(Point(50 - 27, 36 + 45), noModifierFlags);  // (-1.5, 2.5): (-2, 2)
  EXPECT_EQ(f.lastDelta(), GridVector(-2, 2));
  const auto* session = f.state().interactionState.currentSessionAs<DuplicationSession>();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->state.delta, GridVector(-2, 2));
}

// --- Drop ----------------------------------------------------------------------------------

TEST(DuplicationHandlers, ASingleCopiedElementOpensItsCaptionWithAllTextSelected) {
  const std::vector<std::pair<std::string, CanvasSelection>> cases = {
      {"one element", duplicationTestSelection({"e0"})},
      {"one element and relationships", duplicationTestSelection({"e0"}, {"r0", "r1"})},
  };
  for (const auto& [name, selection] : cases) {
    SCOPED_TRACE(name);
    DuplicationHandlersFixture f(selection);
    const std::size_t stepsBefore = f.undoStepCount();
    f.optionPress();
    f.drag(Point(90, 36), optionModifierFlag);  // 40 / 18: two units right
    f.newActionNames();

    f.release(Point(90, 36));
    EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"duplicationSession.finish", "undoable.duplication",
                                                            "cursor.resetBase", "elementCaptionEditSession.begin"}));
    EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
    EXPECT_EQ(f.state().canvasState.cursorState.baseCursor, Cursor::arrow());
    EXPECT_EQ(f.document.errors->errors().size(), 0u);

    ASSERT_EQ(f.state().diagram.elementIndices().size(), 4u);
    const plexa_model::Element& copy = f.elementAt(3);
    EXPECT_EQ(copy.geometry.frame, f.elementAt(0).geometry.frame.withX(f.elementAt(0).geometry.frame.x() +
                                                                          plexa_model::GridScalar(2)));
    const std::optional<DuplicationAction> duplication = f.lastUndoable<DuplicationAction>();
    ASSERT_TRUE(duplication.has_value());
    EXPECT_EQ(duplication->projectedDragSource, DuplicationDragSource::element(copy.identifier));

    // The copy's caption opens, all of it selected, as an edit of an existing element.
    const auto begin = f.lastAction<ElementCaptionEditSessionAction, ElementCaptionEditSessionAction::Begin>();
    ASSERT_TRUE(begin.has_value());
    EXPECT_EQ(begin->elementIdentifier, copy.identifier);
    EXPECT_FALSE(begin->isInsertion);
    EXPECT_EQ(gesture_handlers_test_support::lastEditorShowSelection(f.harness.uiRequests()),
              TextEditorSelectionRequest::selectAll());
  }
}

TEST(DuplicationHandlers, TwoElementsDropAsOneUndoStepAndReturnToTheDefaultHandler) {
  DuplicationHandlersFixture f(duplicationTestSelection({"e0", "e1"}, {"r0"}),
                               DuplicationDragSource::element(storeTestElement("e1")));
  const std::size_t stepsBefore = f.undoStepCount();
  f.optionPress(Point(200, 36));
  f.drag(Point(200, 36 + 90), optionModifierFlag);  // five rows down
  f.newActionNames();
  f.log->clear();

  f.release(Point(200, 36 + 90));
  EXPECT_EQ(f.newActionNames(),
            (std::vector<std::string>{"duplicationSession.finish", "undoable.duplication", "cursor.resetBase"}));
  EXPECT_FALSE(f.sessionRuns());
  EXPECT_EQ(f.state().canvasState.cursorState.baseCursor, Cursor::arrow());
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_EQ(f.document.errors->errors().size(), 0u);

  // The copies follow the originals, in their order, under new identifiers, five rows down.
  ASSERT_EQ(f.state().diagram.elementIndices().size(), 5u);
  const plexa_model::Element& copyOfE0 = f.elementAt(3);
  const plexa_model::Element& copyOfE1 = f.elementAt(4);
  for (const plexa_model::Element* copy : {&copyOfE0, &copyOfE1}) EXPECT_TRUE(copy->identifier.rawIdentifier().starts_with("copy-"));
  EXPECT_EQ(copyOfE0.geometry.frame,
            f.state().diagram.loadElement(storeTestElement("e0")).geometry.frame.withY(
                f.state().diagram.loadElement(storeTestElement("e0")).geometry.frame.y() + plexa_model::GridScalar(5)));
  EXPECT_EQ(copyOfE1.geometry.frame,
            f.state().diagram.loadElement(storeTestElement("e1")).geometry.frame.withY(
                f.state().diagram.loadElement(storeTestElement("e1")).geometry.frame.y() + plexa_model::GridScalar(5)));
  EXPECT_EQ(f.state().diagram.relationshipIndices().size(), 3u);

  // The projected drag source is the copy of the pressed e1.
  const std::optional<DuplicationAction> duplication = f.lastUndoable<DuplicationAction>();
  ASSERT_TRUE(duplication.has_value());
  EXPECT_EQ(duplication->projectedDragSource, DuplicationDragSource::element(copyOfE1.identifier));

  // Back to the default handler, nothing forwarded.
  EXPECT_EQ(f.defaultHandled(), std::vector<std::string>{});
  f.drag(Point(300, 300));
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));

  f.document.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(f.state().diagram.elementIndices().size(), 3u);
  EXPECT_EQ(f.state().diagram.relationshipIndices().size(), 2u);
}

TEST(DuplicationHandlers, ARelationshipSourceProjectsOntoItsCopy) {
  DuplicationHandlersFixture f(duplicationTestSelection({"e0", "e1", "e2"}, {"r0", "r1"}),
                               DuplicationDragSource::relationship(storeTestRelationship("r1")));
  f.optionPress(Point(270, 36));
  f.drag(Point(270, 36 + 36), optionModifierFlag);
  f.release(Point(270, 36 + 36));
  const std::optional<DuplicationAction> duplication = f.lastUndoable<DuplicationAction>();
  ASSERT_TRUE(duplication.has_value());
  // r1 is the second relationship of the sub-diagram; its copy the fourth of the diagram.
  EXPECT_EQ(duplication->projectedDragSource,
            DuplicationDragSource::relationship(f.state().diagram.identifierOfRelationshipAtIndex(3)));
  EXPECT_NE(f.state().diagram.identifierOfRelationshipAtIndex(3), storeTestRelationship("r1"));
}

TEST(DuplicationHandlers, ADropAtZeroDeltaLandsOnTheOriginal) {
  DuplicationHandlersFixture f(duplicationTestSelection({"e0", "e1"}));
  f.optionPress();
  f.drag(Point(55, 36), optionModifierFlag);  // past the threshold, no grid step
  f.release(Point(55, 36));
  EXPECT_EQ(f.lastDelta(), std::nullopt);
  ASSERT_EQ(f.state().diagram.elementIndices().size(), 5u);
  EXPECT_EQ(f.elementAt(3).geometry.frame, f.elementAt(0).geometry.frame);
  EXPECT_EQ(f.elementAt(4).geometry.frame, f.elementAt(1).geometry.frame);
}

TEST(DuplicationHandlers, ADropThatCannotBeBuiltStillEndsTheGestureAndReportsOnce) {
  DuplicationHandlersFixture f;
  f.uuidGenerator = std::make_shared<FailingDuplicationUUIDGenerator>();
  const std::size_t stepsBefore = f.undoStepCount();
  f.optionPress();
  f.drag(Point(90, 36), optionModifierFlag);
  f.newActionNames();
  f.log->clear();

  f.release(Point(90, 36));
  EXPECT_EQ(f.newActionNames(), (std::vector<std::string>{"duplicationSession.finish", "cursor.resetBase"}));
  EXPECT_FALSE(f.sessionRuns());
  EXPECT_EQ(f.undoStepCount(), stepsBefore);
  EXPECT_EQ(f.document.errors->errors().size(), 1u);
  EXPECT_EQ(f.state().diagram.elementIndices().size(), 3u);
  f.drag(Point(300, 300));
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));
}

TEST(DuplicationHandlers, AllThreeTrackContinuouslyAndSupportAutoscroll) {
  const LeftMouseDownEvent press(Point(0, 0), optionModifierFlag, 1);
  const DuplicationDragSource source = DuplicationDragSource::element(storeTestElement("e0"));
  const auto subDiagram = std::make_shared<const plexa_model::Diagram>(store_test_support::loadedDocumentPalette());
  const auto generator = std::make_shared<test_support::CountingUUIDGenerator>();
  const std::vector<std::shared_ptr<EventHandler>> handlers = {
      std::make_shared<DuplicationInitiationEventHandler>(source, generator),
      std::make_shared<DuplicationThresholdCheckEventHandler>(press, source, subDiagram, generator),
      std::make_shared<DuplicationEventHandler>(press, source, subDiagram, generator),
  };
  for (const auto& handler : handlers) {
    SCOPED_TRACE(std::string(handler->typeName()));
    EXPECT_TRUE(handler->requiresContinuousTracking());
    EXPECT_TRUE(handler->supportsAutoscroll());
  }
}

}  // namespace
}  // namespace plexa_core
