#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../store/DocumentStoreTestSupport.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/interaction/ElementCaptionEditSession.h"
#include "plexa_core/presenters/canvas/CanvasGestureTracking.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;

// The store's small document (the chain e0 –r0– e1 –r1– e2, label l0 on r0) with a lone element
// "d" of e0's type at frame origin (3, 20).
plexa_model::Diagram editCommandsTestDiagram() {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  Diagram diagram(palette);
  ObjectsInsertionSpecification insertion = store_test_support::storeTestInsertion();
  insertion.elementSpecifications.emplace_back(storeTestElement("d"), palette.elementTypes().at(0).identifier,
                                               ElementCaption("D"),
                                               ElementGeometry(GridRect(3, 20, 6, 4), SubGridSize(2, 1)),
                                               InsertionMode::append());
  insertObjects(diagram, insertion);
  return diagram;
}

struct EditCommandsFixture {
  test_support::ManualMainQueue mainQueue;
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentStore> store;
  reactive::Pipe<DocumentTaggedAction> dispatched = reactive::Signal<DocumentTaggedAction>::pipe();
  reactive::Disposable dispatchedFeed;
  std::vector<DocumentTaggedAction> dispatches;
  std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider =
      std::make_shared<CanvasViewScrollRectProvider>([] { return vellox::Rect(0, 0, 1000, 700); });
  std::shared_ptr<CanvasViewPresenter> presenter;

  // Each open document's presenter draws from the application's one generator; a prefix of its own
  // stands in for that here, so two fixtures never hand out the same identifier.
  explicit EditCommandsFixture(bool loaded = true, const std::string& identifierPrefix = "uuid-") {
    auto reducer = std::make_shared<DocumentReducer>(
        store_test_support::storeTestStrings(), ErrorContext(errors),
        std::make_shared<test_support::CountingUUIDGenerator>("token-"),
        std::make_shared<test_support::FakeTextMeasurer>());
    store = makeDocumentStore(reducer, DocumentState(store_test_support::storeTestConfiguration()));
    dispatchedFeed = store->observeDispatched([this](const DocumentStore::Dispatched& action) {
      dispatches.push_back(action.action);
      dispatched.input.send(action.action);
    });
    if (loaded) store->dispatch(DocumentTaggedAction{DocumentLoadAction{plexa_model::DocumentContent(editCommandsTestDiagram())}});
    presenter = CanvasViewPresenter::make(store, dispatched.output, ErrorContext(errors),
                                          std::make_shared<test_support::CountingUUIDGenerator>(identifierPrefix),
                                          TimerFactory::ofType<test_support::ManualTimer>(), scrollRectProvider);
    mainQueue.scheduler().run();
    dispatches.clear();
  }
  ~EditCommandsFixture() {
    presenter.reset();
    dispatchedFeed.dispose();
  }

  const DocumentState& state() const { return store->state(); }

  void select(const std::vector<std::string>& elements, const std::vector<std::string>& relationships = {}) {
    std::vector<plexa_model::Diagram::ElementIdentifier> elementIdentifiers;
    for (const std::string& raw : elements) elementIdentifiers.push_back(storeTestElement(raw));
    std::vector<plexa_model::Diagram::RelationshipIdentifier> relationshipIdentifiers;
    for (const std::string& raw : relationships) relationshipIdentifiers.push_back(storeTestRelationship(raw));
    store->dispatch(DocumentTaggedAction{
        SelectionAction::set(CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers))});
    dispatches.clear();
  }

  std::vector<std::string> selectedElements() const {
    std::vector<std::string> names;
    for (const auto& identifier : state().canvasState.selection.elementIdentifiers()) names.push_back(identifier.rawIdentifier());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> selectedRelationships() const {
    std::vector<std::string> names;
    for (const auto& identifier : state().canvasState.selection.relationshipIdentifiers())
      names.push_back(identifier.rawIdentifier());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The frame of the one selected element (a paste selects what it inserted).
  plexa_model::GridRect selectedElementFrame() const {
    auto identifiers = state().canvasState.selection.elementIdentifiers();
    EXPECT_EQ(identifiers.size(), 1u);
    return state().diagram.loadElement(*identifiers.begin()).geometry.frame;
  }

  void expectAllDispatchesAreCommands() const {
    for (const DocumentTaggedAction& action : dispatches) EXPECT_EQ(action.tag, DocumentActionSource::command);
  }
};

// --- Clipboard

TEST(CanvasViewPresenterClipboardTests, OnlyRelationshipsSelectedEnableNothingAndCopyNothing) {
  EditCommandsFixture fixture;
  fixture.select({}, {"r0"});
  EXPECT_FALSE(fixture.presenter->canCut());
  EXPECT_FALSE(fixture.presenter->canCopy());
  EXPECT_FALSE(fixture.presenter->canDuplicate());
  EXPECT_FALSE(fixture.presenter->copy().has_value());
  EXPECT_FALSE(fixture.presenter->cut().has_value());
  fixture.presenter->duplicate();
  EXPECT_TRUE(fixture.dispatches.empty());
  EXPECT_EQ(fixture.state().diagram.elementIndices().size(), 4);
}

TEST(CanvasViewPresenterClipboardTests, CopyTakesSelectedObjectsAndUsedTypesOnly) {
  EditCommandsFixture fixture;
  fixture.select({"e0"});
  ASSERT_TRUE(fixture.presenter->canCopy());
  std::optional<ClipboardSubDiagramPayload> payload = fixture.presenter->copy();
  ASSERT_TRUE(payload);
  const plexa_model::Diagram& copied = payload->subDiagram();
  EXPECT_TRUE(copied.containsElement(storeTestElement("e0")));
  EXPECT_EQ(copied.elementIndices().size(), 1);
  EXPECT_TRUE(copied.allRelationshipIdentifiers().empty());
  EXPECT_EQ(plexa_model::allObjectTypes(copied, plexa_model::ObjectKind::element).size(), 1u);
  EXPECT_TRUE(plexa_model::allObjectTypes(copied, plexa_model::ObjectKind::relationship).empty());
  // The paste location moved next to the copy; the diagram and history did not change.
  EXPECT_EQ(fixture.state().canvasState.pasteLocationState.currentRule,
            PasteLocationRule::recentCopyOrPaste(plexa_model::GridRect(0, 0, 6, 4)));
  EXPECT_FALSE(fixture.presenter->canUndo());
  fixture.expectAllDispatchesAreCommands();

  fixture.select({"e0", "e1"}, {"r0"});
  std::optional<ClipboardSubDiagramPayload> withRelationship = fixture.presenter->copy();
  ASSERT_TRUE(withRelationship);
  EXPECT_TRUE(withRelationship->subDiagram().containsRelationship(storeTestRelationship("r0")));
}

TEST(CanvasViewPresenterClipboardTests, PayloadIdentifiersDifferPerCopyAndDocumentIdentifierPerPresenter) {
  EditCommandsFixture fixture;
  fixture.select({"e0"});
  std::optional<ClipboardSubDiagramPayload> first = fixture.presenter->copy();
  std::optional<ClipboardSubDiagramPayload> second = fixture.presenter->copy();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->payloadIdentifier(), second->payloadIdentifier());
  EXPECT_EQ(first->sourceDocumentIdentifier(), second->sourceDocumentIdentifier());
  EXPECT_EQ(first->sourceDocumentIdentifier(), fixture.presenter->clipboardDocumentIdentifier());

  // Another open document (or this one reopened) has its own identifier.
  EditCommandsFixture other(true, "other-uuid-");
  other.select({"e0"});
  std::optional<ClipboardSubDiagramPayload> otherPayload = other.presenter->copy();
  ASSERT_TRUE(otherPayload);
  EXPECT_NE(otherPayload->sourceDocumentIdentifier(), first->sourceDocumentIdentifier());
}

TEST(CanvasViewPresenterClipboardTests, RepeatedPastesLandOffsetFromThePreviousOneEachOneUndoStep) {
  EditCommandsFixture fixture;
  fixture.select({"d"});
  std::optional<ClipboardSubDiagramPayload> payload = fixture.presenter->copy();
  ASSERT_TRUE(payload);
  ASSERT_TRUE(fixture.presenter->canPaste(*payload));

  fixture.presenter->paste(*payload);
  EXPECT_EQ(fixture.selectedElementFrame(), plexa_model::GridRect(4, 21, 6, 4));
  fixture.presenter->paste(*payload);
  EXPECT_EQ(fixture.selectedElementFrame(), plexa_model::GridRect(5, 22, 6, 4));
  EXPECT_EQ(fixture.state().diagram.elementIndices().size(), 6);
  EXPECT_EQ(fixture.state().undoState.undoSteps().size(), 2u);
  fixture.expectAllDispatchesAreCommands();

  fixture.presenter->undo();
  EXPECT_EQ(fixture.state().diagram.elementIndices().size(), 5);
}

TEST(CanvasViewPresenterClipboardTests, DuplicateTwicePlacesTheSecondCopyRelativeToTheFirst) {
  EditCommandsFixture fixture;
  fixture.select({"d"});
  ASSERT_TRUE(fixture.presenter->canDuplicate());
  fixture.presenter->duplicate();
  EXPECT_EQ(fixture.selectedElementFrame(), plexa_model::GridRect(4, 21, 6, 4));
  fixture.presenter->duplicate();
  EXPECT_EQ(fixture.selectedElementFrame(), plexa_model::GridRect(5, 22, 6, 4));
  EXPECT_EQ(fixture.state().undoState.undoSteps().size(), 2u);
}

TEST(CanvasViewPresenterClipboardTests, PayloadWithConflictingTypeValuesIsNeitherPasteableNorPasted) {
  EditCommandsFixture fixture;
  fixture.select({"e0"});
  std::optional<ClipboardSubDiagramPayload> payload = fixture.presenter->copy();
  ASSERT_TRUE(payload);
  // The copied type keeps its identifier but looks different, as in another document.
  plexa_model::Diagram foreign = payload->subDiagram();
  const plexa_model::ElementTypeIdentifier typeIdentifier =
      fixture.state().diagram.loadElement(storeTestElement("e0")).typeIdentifier;
  plexa_model::ElementTypeValues values = plexa_model::loadElementType(foreign, typeIdentifier).values;
  values.title = "Renamed elsewhere";
  plexa_model::replaceElementTypeValues(foreign, values, typeIdentifier);
  ClipboardSubDiagramPayload conflicting("foreign-payload", "foreign-document", std::move(foreign), payload->theme());
  fixture.dispatches.clear();

  EXPECT_FALSE(fixture.presenter->canPaste(conflicting));
  fixture.presenter->paste(conflicting);
  EXPECT_TRUE(fixture.dispatches.empty());
  EXPECT_EQ(fixture.state().diagram.elementIndices().size(), 4);
  EXPECT_FALSE(fixture.presenter->canUndo());
}

TEST(CanvasViewPresenterClipboardTests, ActivationResetsOnceForAForeignPayloadAndNeverForAnOwnOne) {
  EditCommandsFixture fixture;
  fixture.select({"e0"});
  std::optional<ClipboardSubDiagramPayload> own = fixture.presenter->copy();
  ASSERT_TRUE(own);
  ClipboardSubDiagramPayload foreign("foreign-payload", "foreign-document", own->subDiagram(), own->theme());
  fixture.dispatches.clear();

  fixture.presenter->resetPasteLocationOnDocumentActivationIfNecessary(*own);
  EXPECT_TRUE(fixture.dispatches.empty());

  fixture.presenter->resetPasteLocationOnDocumentActivationIfNecessary(foreign);
  fixture.presenter->resetPasteLocationOnDocumentActivationIfNecessary(foreign);
  ASSERT_EQ(fixture.dispatches.size(), 1u);
  EXPECT_EQ(fixture.state().canvasState.pasteLocationState.currentRule, PasteLocationRule::currentScrollRect());
  EXPECT_EQ(fixture.state().canvasState.pasteLocationState.recentResetPayloadIdentifier,
            std::optional<std::string>("foreign-payload"));
}

TEST(CanvasViewPresenterClipboardTests, CutRemovesTheSelectionAndUndoRestoresItButNotThePasteLocation) {
  EditCommandsFixture fixture;
  fixture.select({"e0", "e1"}, {"r0"});
  std::optional<ClipboardSubDiagramPayload> payload = fixture.presenter->cut();
  ASSERT_TRUE(payload);
  EXPECT_TRUE(payload->subDiagram().containsRelationship(storeTestRelationship("r0")));
  EXPECT_FALSE(fixture.state().diagram.containsElement(storeTestElement("e0")));
  EXPECT_FALSE(fixture.state().diagram.containsElement(storeTestElement("e1")));
  PasteLocationRule afterCut = fixture.state().canvasState.pasteLocationState.currentRule;
  EXPECT_TRUE(afterCut.is<PasteLocationRule::RecentCopyOrPaste>());

  fixture.presenter->undo();
  EXPECT_TRUE(fixture.state().diagram.containsElement(storeTestElement("e0")));
  EXPECT_TRUE(fixture.state().diagram.containsRelationship(storeTestRelationship("r0")));
  EXPECT_EQ(fixture.state().canvasState.pasteLocationState.currentRule, afterCut);
  fixture.expectAllDispatchesAreCommands();
}

// --- Selection

TEST(CanvasViewPresenterSelectionCommandsTests, SelectAllAndConnectedObjects) {
  EditCommandsFixture fixture;
  EXPECT_TRUE(fixture.presenter->canSelectAll());
  EXPECT_FALSE(fixture.presenter->canSelectConnectedObjects());

  fixture.select({"e0"});
  ASSERT_TRUE(fixture.presenter->canSelectConnectedObjects());
  fixture.presenter->selectConnectedObjects();
  EXPECT_EQ(fixture.selectedElements(), (std::vector<std::string>{"e0", "e1", "e2"}));
  EXPECT_EQ(fixture.selectedRelationships(), (std::vector<std::string>{"r0", "r1"}));

  fixture.presenter->selectAll();
  EXPECT_EQ(fixture.selectedElements(), (std::vector<std::string>{"d", "e0", "e1", "e2"}));
  fixture.expectAllDispatchesAreCommands();

  EditCommandsFixture empty(/*loaded=*/false);
  EXPECT_FALSE(empty.presenter->canSelectAll());
}

TEST(CanvasViewPresenterSelectionCommandsTests, SameTypeNeedsExactlyOneObject) {
  EditCommandsFixture fixture;
  fixture.select({"e0", "d"});  // both of one type
  EXPECT_FALSE(fixture.presenter->canSelectObjectsOfSameType());
  fixture.presenter->selectObjectsOfSameType();
  EXPECT_TRUE(fixture.dispatches.empty());

  fixture.select({"e0"});
  ASSERT_TRUE(fixture.presenter->canSelectObjectsOfSameType());
  fixture.presenter->selectObjectsOfSameType();
  EXPECT_EQ(fixture.selectedElements(), (std::vector<std::string>{"d", "e0"}));
  EXPECT_TRUE(fixture.selectedRelationships().empty());

  fixture.select({}, {"r1"});
  fixture.presenter->selectObjectsOfSameType();
  EXPECT_TRUE(fixture.selectedElements().empty());
  EXPECT_EQ(fixture.selectedRelationships(), (std::vector<std::string>{"r1"}));
}

// --- Deletion

TEST(CanvasViewPresenterSelectionCommandsTests, DeleteTitlesFollowTheSelection) {
  struct Case {
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    DeleteCommandTitle title;
    std::string_view english;
  };
  const std::vector<Case> cases = {
      {{"e0", "e1", "e2"}, {}, DeleteCommandTitle::deleteElement(true), "Delete Elements"},
      {{"e0"}, {}, DeleteCommandTitle::deleteElement(false), "Delete Element"},
      {{}, {"r0"}, DeleteCommandTitle::deleteRelationship(false), "Delete Relationship"},
      {{}, {"r0", "r1"}, DeleteCommandTitle::deleteRelationship(true), "Delete Relationships"},
      {{"e0"}, {"r0"}, DeleteCommandTitle::deleteObjects(), "Delete Objects"},
      {{}, {}, DeleteCommandTitle::delete_(), "Delete"},
  };
  for (const Case& c : cases) {
    EditCommandsFixture fixture;
    fixture.select(c.elements, c.relationships);
    SCOPED_TRACE(std::string(c.english));
    EXPECT_EQ(fixture.presenter->deleteCommandTitle(), c.title);
    EXPECT_EQ(fixture.presenter->deleteCommandTitle().englishText(), c.english);
    EXPECT_EQ(fixture.presenter->canDelete(), !(c.elements.empty() && c.relationships.empty()));
  }
  EXPECT_EQ(DeleteCommandTitle::deleteElement(true).key(), "commandTitle.document.deleteElement.plural");
  EXPECT_EQ(DeleteCommandTitle::default_(), DeleteCommandTitle::delete_());
}

TEST(CanvasViewPresenterSelectionCommandsTests, RelationshipLabelCommands) {
  EditCommandsFixture fixture;
  EXPECT_FALSE(fixture.presenter->canDeleteRelationshipLabels());
  EXPECT_TRUE(fixture.presenter->deleteRelationshipLabelsCommandTitle().isPlural);

  fixture.select({"e0", "e1"});
  EXPECT_FALSE(fixture.presenter->canDeleteRelationshipLabels());
  EXPECT_TRUE(fixture.presenter->deleteRelationshipLabelsCommandTitle().isPlural);

  fixture.select({}, {"r1"});  // no label
  EXPECT_FALSE(fixture.presenter->canDeleteRelationshipLabels());
  EXPECT_FALSE(fixture.presenter->deleteRelationshipLabelsCommandTitle().isPlural);

  fixture.select({}, {"r0", "r1"});  // one label in all: still plural
  ASSERT_TRUE(fixture.presenter->canDeleteRelationshipLabels());
  EXPECT_TRUE(fixture.presenter->deleteRelationshipLabelsCommandTitle().isPlural);
  fixture.presenter->deleteRelationshipLabels();
  EXPECT_TRUE(fixture.state().diagram.identifiersOfLabelsAttachedToRelationship(storeTestRelationship("r0")).empty());
  EXPECT_TRUE(fixture.presenter->canUndo());
  EXPECT_FALSE(fixture.presenter->canDeleteRelationshipLabels());
}

TEST(CanvasViewPresenterSelectionCommandsTests, DeleteIsOneUndoStepWithItsTitle) {
  EditCommandsFixture fixture;
  EXPECT_EQ(fixture.presenter->makeUndoContinuationForTextEditing(), CanvasUndoContinuation::none());
  EXPECT_FALSE(fixture.presenter->canUndo());
  fixture.presenter->delete_();  // nothing selected: nothing to remove
  EXPECT_TRUE(fixture.dispatches.empty());

  fixture.select({"e2"});
  fixture.presenter->delete_();
  EXPECT_FALSE(fixture.state().diagram.containsElement(storeTestElement("e2")));
  ASSERT_TRUE(fixture.presenter->canUndo());
  EXPECT_EQ(fixture.presenter->undoMenuItemTitle().actionTitle, std::optional(DocumentUndoableActionTitle::deleteElement(false)));
  EXPECT_EQ(fixture.presenter->makeUndoContinuationForTextEditing(),
            CanvasUndoContinuation::withActionTitled(DocumentUndoableActionTitle::deleteElement(false)));

  fixture.dispatches.clear();
  fixture.presenter->undo();
  EXPECT_EQ(fixture.dispatches.size(), 1u);
  EXPECT_TRUE(fixture.state().diagram.containsElement(storeTestElement("e2")));
  EXPECT_TRUE(fixture.state().diagram.containsRelationship(storeTestRelationship("r1")));
  ASSERT_TRUE(fixture.presenter->canRedo());
  EXPECT_EQ(fixture.presenter->redoMenuItemTitle().actionTitle, std::optional(DocumentUndoableActionTitle::deleteElement(false)));
  fixture.presenter->redo();
  EXPECT_FALSE(fixture.state().diagram.containsElement(storeTestElement("e2")));
  fixture.expectAllDispatchesAreCommands();
}

// --- Commands while a gesture holds the pointer

// Drags "d" (frame (3, 20, 6, 4), grid spacing 18) by whole grid units through the presenter's
// real dispatcher; `release` false leaves the drag running.
void dragElementD(EditCommandsFixture& fixture, std::int64_t startUnits, std::int64_t units, bool release) {
  const vellox::Point origin = fixture.presenter->currentGeometryProperty().value().boundingRectOrigin;
  const auto at = [&origin](float x, float y) { return vellox::Point(origin.x + x, origin.y + y); };
  const float x = 18.0f * static_cast<float>(startUnits) + 108;
  // The pointer arrives over "d" first, so the hover follows it after an undo moved things.
  fixture.presenter->handleEvent(MouseMovedEvent(at(x, 396), ModifierFlags()));
  fixture.presenter->handleEvent(LeftMouseDownEvent(at(x, 396), ModifierFlags(), 1));
  fixture.presenter->handleEvent(LeftMouseDraggedEvent(at(x + 2, 396), ModifierFlags()));
  const float end = x + 18.0f * static_cast<float>(units);
  fixture.presenter->handleEvent(LeftMouseDraggedEvent(at(end, 396), ModifierFlags()));
  if (release) fixture.presenter->handleEvent(LeftMouseUpEvent(at(end, 396), ModifierFlags()));
  fixture.mainQueue.scheduler().run();
}

TEST(CanvasViewPresenterGestureTests, UndoDuringAMovementDragWaitsForTheReleaseAndTheHistoryStaysWhole) {
  EditCommandsFixture fixture;
  const auto frameOfD = [&fixture] {
    return fixture.state().diagram.loadElement(storeTestElement("d")).geometry.frame;
  };
  dragElementD(fixture, 0, 2, true);
  ASSERT_EQ(frameOfD(), plexa_model::GridRect(5, 20, 6, 4));
  ASSERT_FALSE(isGestureTrackingPointer(fixture.presenter->eventDispatcher()));
  ASSERT_TRUE(fixture.presenter->canUndo());

  dragElementD(fixture, 2, 3, false);
  ASSERT_TRUE(isGestureTrackingPointer(fixture.presenter->eventDispatcher()));
  EXPECT_FALSE(fixture.presenter->canUndo());
  fixture.dispatches.clear();
  fixture.presenter->undo();
  fixture.presenter->redo();
  EXPECT_TRUE(fixture.dispatches.empty());
  EXPECT_EQ(frameOfD(), plexa_model::GridRect(5, 20, 6, 4));

  const vellox::Point origin = fixture.presenter->currentGeometryProperty().value().boundingRectOrigin;
  // Released where the running drag last was: three units right of where it started.
  fixture.presenter->handleEvent(
      LeftMouseUpEvent(vellox::Point(origin.x + 36 + 108 + 54, origin.y + 396), ModifierFlags()));
  fixture.mainQueue.scheduler().run();
  EXPECT_FALSE(isGestureTrackingPointer(fixture.presenter->eventDispatcher()));
  EXPECT_EQ(frameOfD(), plexa_model::GridRect(8, 20, 6, 4));
  EXPECT_EQ(fixture.state().undoState.undoSteps().size(), 2u);
  EXPECT_EQ(fixture.state().undoState.redoSteps().size(), 0u);
  // Undo and redo walk both moves as if the refused undo had never been asked for.
  fixture.presenter->undo();
  EXPECT_EQ(frameOfD(), plexa_model::GridRect(5, 20, 6, 4));
  fixture.presenter->undo();
  EXPECT_EQ(frameOfD(), plexa_model::GridRect(3, 20, 6, 4));
  fixture.presenter->redo();
  EXPECT_EQ(frameOfD(), plexa_model::GridRect(5, 20, 6, 4));
  EXPECT_TRUE(fixture.errors->errors().empty());
}

TEST(CanvasViewPresenterGestureTests, DocumentCommandsAreRefusedWhileTheDragRunsAndComeBackAfterTheRelease) {
  EditCommandsFixture fixture;
  CanvasViewPresenter& p = *fixture.presenter;
  const auto frameOfD = [&fixture] {
    return fixture.state().diagram.loadElement(storeTestElement("d")).geometry.frame;
  };
  // Two moves, one undone: both undo and redo have a step to offer.
  dragElementD(fixture, 0, 2, true);
  dragElementD(fixture, 2, 2, true);
  p.undo();
  fixture.mainQueue.scheduler().run();
  ASSERT_EQ(frameOfD(), plexa_model::GridRect(5, 20, 6, 4));
  fixture.select({"d"}, {"r0"});
  std::optional<ClipboardSubDiagramPayload> payload = p.copy();
  ASSERT_TRUE(payload);

  struct Getter {
    const char* name;
    std::function<bool()> can;
  };
  const Getter getters[] = {
      {"undo", [&p] { return p.canUndo(); }},
      {"redo", [&p] { return p.canRedo(); }},
      {"cut", [&p] { return p.canCut(); }},
      {"paste", [&p, &payload] { return p.canPaste(*payload); }},
      {"duplicate", [&p] { return p.canDuplicate(); }},
      {"delete", [&p] { return p.canDelete(); }},
      {"delete labels", [&p] { return p.canDeleteRelationshipLabels(); }},
      {"set element type", [&p] { return p.canSetElementType(); }},
      {"set relationship type", [&p] { return p.canSetRelationshipType(); }},
      {"reverse", [&p] { return p.canReverseRelationships(); }},
      {"reset routes", [&p] { return p.canResetRelationshipRoutes(); }},
      {"lock or unlock one end", [&p] { return p.canLockOrUnlockSingleEndOfSingleSelectedRelationship(); }},
      {"lock or unlock ends",
       [&p] { return p.canLockEndsOfSelectedRelationships() || p.canUnlockEndsOfSelectedRelationships(); }},
  };
  const auto expectGetters = [&getters](bool expected, const std::string& except = {}) {
    for (const Getter& getter : getters)
      if (getter.name != except) {
        EXPECT_EQ(getter.can(), expected) << getter.name;
      }
  };
  expectGetters(true);

  // Pressed on "d" and dragged one unit without a release. The movement shows no selection while
  // it runs; "d" and r0 are selected again so that only the gesture can be what refuses.
  dragElementD(fixture, 2, 1, false);
  ASSERT_TRUE(isGestureTrackingPointer(p.eventDispatcher()));
  fixture.select({"d"}, {"r0"});
  fixture.mainQueue.scheduler().run();
  ASSERT_TRUE(isGestureTrackingPointer(p.eventDispatcher()));
  expectGetters(false);
  // Copying changes nothing and stays possible.
  EXPECT_TRUE(p.canCopy());

  fixture.dispatches.clear();
  EXPECT_FALSE(p.cut().has_value());
  p.undo();
  p.redo();
  p.paste(*payload);
  p.duplicate();
  p.delete_();
  p.deleteRelationshipLabels();
  p.addNewElement(CanvasCommandSource::mainMenu);
  p.setElementType(CanvasCommandSource::mainMenu);
  p.setRelationshipType(CanvasCommandSource::mainMenu);
  p.renameObject();
  p.reverseRelationships();
  p.resetRelationshipRoutes();
  p.lockOrUnlockSourceEndOfSingleSelectedRelationship();
  p.lockEndsOfSelectedRelationships();
  p.unlockEndsOfSelectedRelationships();
  fixture.mainQueue.scheduler().run();
  EXPECT_TRUE(fixture.dispatches.empty());
  // Nothing reached the store: the diagram holds what it held.
  EXPECT_EQ(fixture.state().diagram.elementIndices().size(), 4);
  EXPECT_TRUE(fixture.state().diagram.containsRelationship(storeTestRelationship("r0")));
  EXPECT_EQ(frameOfD(), plexa_model::GridRect(5, 20, 6, 4));
  EXPECT_EQ(fixture.state().undoState.undoSteps().size(), 1u);
  EXPECT_EQ(fixture.state().undoState.redoSteps().size(), 1u);

  // Escape reaches the gesture as before (a movement ignores it); the release then lands the move
  // as if nothing had been asked meanwhile, and the commands come back. The new move drops the
  // redo step, as every edit does.
  p.handleEvent(KeyDownEvent(Key::escape, ModifierFlags()));
  fixture.mainQueue.scheduler().run();
  ASSERT_TRUE(isGestureTrackingPointer(p.eventDispatcher()));
  const vellox::Point origin = p.currentGeometryProperty().value().boundingRectOrigin;
  p.handleEvent(LeftMouseUpEvent(vellox::Point(origin.x + 36 + 108 + 18, origin.y + 396), ModifierFlags()));
  fixture.mainQueue.scheduler().run();
  EXPECT_FALSE(isGestureTrackingPointer(p.eventDispatcher()));
  EXPECT_EQ(frameOfD(), plexa_model::GridRect(6, 20, 6, 4));
  EXPECT_EQ(fixture.state().undoState.undoSteps().size(), 2u);
  EXPECT_EQ(fixture.state().undoState.redoSteps().size(), 0u);
  fixture.select({"d"}, {"r0"});
  expectGetters(true, "redo");
  p.undo();
  EXPECT_EQ(frameOfD(), plexa_model::GridRect(5, 20, 6, 4));
  EXPECT_TRUE(p.canRedo());
  EXPECT_TRUE(fixture.errors->errors().empty());
}

// --- Zoom

TEST(CanvasViewPresenterSelectionCommandsTests, ZoomCommandsStayWithinTheLevels) {
  EditCommandsFixture fixture;
  const std::int64_t count = static_cast<std::int64_t>(CanvasZoomLevelScale::default_().zoomLevels().size());
  const std::int64_t base = CanvasZoomLevelScale::default_().baseZoomLevel().index;
  auto current = [&] { return fixture.state().canvasState.scale.zoom.currentLevel.index; };
  ASSERT_EQ(current(), base);
  EXPECT_FALSE(fixture.presenter->canZoomToBase());
  EXPECT_FALSE(fixture.presenter->canZoomToLevel(-1));
  EXPECT_FALSE(fixture.presenter->canZoomToLevel(count));
  EXPECT_FALSE(fixture.presenter->canZoomToLevel(base));
  EXPECT_TRUE(fixture.presenter->canZoomToLevel(base + 1));

  fixture.presenter->zoomToLevel(count - 1);
  EXPECT_EQ(current(), count - 1);
  EXPECT_FALSE(fixture.presenter->canZoomIn());
  fixture.dispatches.clear();
  fixture.presenter->zoomIn(vellox::Point(10, 10));
  EXPECT_TRUE(fixture.dispatches.empty());

  fixture.presenter->zoomOut(vellox::Point(10, 10));
  EXPECT_EQ(current(), count - 2);
  EXPECT_EQ(fixture.state().canvasState.scale.zoom.currentFocusPoint, std::optional<vellox::Point>(vellox::Point(10, 10)));
  ASSERT_TRUE(fixture.presenter->canZoomToBase());
  fixture.presenter->zoomToBase();
  EXPECT_EQ(current(), base);

  fixture.presenter->zoomToLevel(0);
  EXPECT_FALSE(fixture.presenter->canZoomOut());
  fixture.dispatches.clear();
  fixture.presenter->zoomOut(std::nullopt);
  EXPECT_TRUE(fixture.dispatches.empty());
  fixture.presenter->zoomIn(std::nullopt);
  EXPECT_EQ(current(), 1);
  fixture.expectAllDispatchesAreCommands();
}

// --- Zoom during an in-place caption edit

vellox::Text captionEditTyped(const std::string& string) {
  return vellox::Text(string, vellox::TextStyle{vellox::Font(vellox::FontName("F"), 13, std::nullopt, {}),
                                                vellox::TextAlignment::left, vellox::Color::black, std::nullopt,
                                                vellox::UnderlineStyle::none, std::nullopt,
                                                vellox::TextLineHeight::automatic()});
}

// Types each string in turn into the running edit, as the editor reports it.
void typeIntoCaptionEdit(EditCommandsFixture& fixture, std::initializer_list<const char*> typed) {
  for (const char* string : typed) {
    fixture.presenter->handleEvent(TextEditWillChangeEvent(captionEditTyped(string)));
    fixture.presenter->handleEvent(TextEditDidChangeEvent(captionEditTyped(string)));
  }
}

// Types the rest of "Dock" after a zoom during the edit, presses Return and checks that every
// character reached the caption with no error on the way.
void finishCaptionEditAsDock(EditCommandsFixture& fixture) {
  typeIntoCaptionEdit(fixture, {"Doc", "Dock"});
  fixture.presenter->handleEvent(TextEditCommitEvent());
  fixture.mainQueue.scheduler().run();
  EXPECT_EQ(fixture.state().diagram.loadElement(storeTestElement("d")).caption, plexa_model::ElementCaption("Dock"));
  EXPECT_EQ(fixture.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);
  EXPECT_EQ(fixture.errors->messages(), std::vector<std::string>{});
}

TEST(CanvasViewPresenterCaptionEditTests, AZoomDuringACaptionEditKeepsTheEditAndEveryTypedCharacter) {
  struct ZoomCase {
    const char* name;
    // Zooms before the edit starts, then during it.
    std::function<void(CanvasViewPresenter&)> before;
    std::function<void(CanvasViewPresenter&)> during;
  };
  const std::vector<ZoomCase> cases{
      {"zoom in", {}, [](CanvasViewPresenter& p) { p.zoomIn(std::nullopt); }},
      {"zoom in twice at a point", {},
       [](CanvasViewPresenter& p) {
         p.zoomIn(vellox::Point(60, 500));
         p.zoomIn(vellox::Point(60, 500));
       }},
      {"zoom out", {}, [](CanvasViewPresenter& p) { p.zoomOut(std::nullopt); }},
      // The new scale was shown before, without the edit.
      {"back to a scale shown before",
       [](CanvasViewPresenter& p) {
         p.zoomIn(std::nullopt);
         p.zoomToBase();
       },
       [](CanvasViewPresenter& p) { p.zoomIn(std::nullopt); }},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditCommandsFixture fixture;
    std::vector<std::shared_ptr<const TextEditorUIRequest>> editorRequests;
    reactive::ScopedDisposable observation(fixture.presenter->didProduceTextEditorUIRequestSignal().observe(
        [&](const std::shared_ptr<const TextEditorUIRequest>& request) { editorRequests.push_back(request); }));
    if (c.before) c.before(*fixture.presenter);
    fixture.select({"d"});
    fixture.presenter->renameObject();
    fixture.mainQueue.scheduler().run();
    ASSERT_NE(fixture.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);

    typeIntoCaptionEdit(fixture, {"D", "Do"});
    editorRequests.clear();
    c.during(*fixture.presenter);
    fixture.mainQueue.scheduler().run();
    // Still editing, the editor told of the new scale and never hidden.
    ASSERT_NE(fixture.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);
    EXPECT_FALSE(editorRequests.empty());
    for (const auto& request : editorRequests) EXPECT_FALSE(request->is<TextEditorUIRequest::Hide>());
    finishCaptionEditAsDock(fixture);
  }
}

// Shift held over "d" shows its anchors as sources of a new relationship and highlights it as one;
// the caption edit begun meanwhile must outlast the end of that highlight.
TEST(CanvasViewPresenterCaptionEditTests, AnEditBegunUnderTheShiftHoverKeepsItsTextThroughAZoom) {
  struct HoverCase {
    const char* name;
    // Ends the shift hover's highlight of "d" during the edit.
    std::function<void(EditCommandsFixture&, vellox::Point)> endHover;
  };
  const std::vector<HoverCase> cases{
      {"shift released",
       [](EditCommandsFixture& f, vellox::Point at) {
         f.presenter->handleEvent(ModifierFlagsChangedEvent(at, ModifierFlags()));
       }},
      {"pointer moved to empty canvas",
       [](EditCommandsFixture& f, vellox::Point at) {
         f.presenter->handleEvent(MouseMovedEvent(vellox::Point(at.x, at.y - 200), ModifierFlags::shift));
       }},
      {"pointer left the view",
       [](EditCommandsFixture& f, vellox::Point at) { f.presenter->handleEvent(MouseExitedEvent(at)); }},
  };
  for (const HoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditCommandsFixture fixture;
    const vellox::Point origin = fixture.presenter->currentGeometryProperty().value().boundingRectOrigin;
    // Inside "d" (frame (3, 20, 6, 4), grid spacing 18).
    const vellox::Point overD(origin.x + 108, origin.y + 396);
    fixture.presenter->handleEvent(MouseMovedEvent(overD, ModifierFlags()));
    fixture.presenter->handleEvent(ModifierFlagsChangedEvent(overD, ModifierFlags::shift));
    fixture.mainQueue.scheduler().run();
    ASSERT_TRUE(fixture.state().canvasState.elementAttachmentDisplayState.highlightScope.has_value());
    fixture.select({"d"});
    fixture.presenter->renameObject();
    fixture.mainQueue.scheduler().run();
    ASSERT_NE(fixture.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);

    typeIntoCaptionEdit(fixture, {"Do"});
    c.endHover(fixture, overD);
    fixture.mainQueue.scheduler().run();
    EXPECT_FALSE(fixture.state().canvasState.elementAttachmentDisplayState.highlightScope.has_value());
    fixture.presenter->zoomIn(std::nullopt);
    fixture.mainQueue.scheduler().run();
    // The edit goes on at the new scale.
    ASSERT_NE(fixture.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);
    finishCaptionEditAsDock(fixture);
  }
}

}  // namespace
}  // namespace plexa_core
