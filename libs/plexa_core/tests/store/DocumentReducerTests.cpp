#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DocumentStoreTestSupport.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/store/DocumentReducer.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

struct StoreTestRecordedDispatch {
  std::string caseName;
  DocumentActionSource source;
  std::optional<store::UndoHistoryChange> change;
};

// Keeps what the store reports for each dispatch.
struct StoreTestDispatchRecorder {
  std::vector<StoreTestRecordedDispatch> dispatches;
  reactive::Disposable observation;

  explicit StoreTestDispatchRecorder(DocumentStore& store) {
    observation = store.observeDispatched([this](const DocumentStore::Dispatched& dispatched) {
      const DocumentAction& action = dispatched.action.action;
      const std::string name = action.isRegular()    ? std::string(action.regular().caseName())
                               : action.isUndoable() ? std::string(action.undoable().caseName())
                                                     : std::string(action.caseName());
      dispatches.push_back({name, dispatched.action.tag, dispatched.historyChange});
    });
  }
};

TEST(DocumentReducerCursor, BaseAndMomentaryCursorsChangeApart) {
  DocumentStoreFixture f;
  auto cursor = [&] { return f.store->state().canvasState.cursorState; };

  f.store->dispatch(CursorAction::setBase(Cursor::closedHand()));
  EXPECT_EQ(cursor().baseCursor, Cursor::closedHand());
  f.store->dispatch(CursorAction::setMomentary(Cursor::pointerDuplicate(DuplicationCursor::variantB)));
  EXPECT_EQ(cursor().baseCursor, Cursor::closedHand());
  EXPECT_EQ(cursor().effectiveCursor(), Cursor::pointerDuplicate(DuplicationCursor::variantB));
  EXPECT_NE(cursor().effectiveCursor(), Cursor::pointerDuplicate(DuplicationCursor::variantA));

  f.store->dispatch(CursorAction::resetBase());
  EXPECT_EQ(cursor().baseCursor, Cursor::arrow());
  f.store->dispatch(CursorAction::resetMomentary());
  EXPECT_EQ(cursor(), CursorState::initial());
  f.store->dispatch(CursorAction::resetMomentary());
  EXPECT_EQ(cursor(), CursorState::initial());

  EXPECT_TRUE(f.errors->errors().empty());
  // Cursor changes touch no canvas object, so no token was made.
  EXPECT_EQ(f.tokens->count(), 0);
}

TEST(DocumentReducerPasteLocation, ChangesKeepThePayloadIdentifierOfTheLastReset) {
  DocumentStoreFixture f;
  auto paste = [&] { return f.store->state().canvasState.pasteLocationState; };
  const plexa_model::GridRect copied(2, 3, 4, 5);

  f.store->dispatch(PasteLocationAction::changeAfterClick(vellox::Point(10, 20)));
  EXPECT_EQ(paste().currentRule, PasteLocationRule::recentClick(vellox::Point(10, 20)));
  EXPECT_EQ(paste().recentResetPayloadIdentifier, std::nullopt);

  f.store->dispatch(PasteLocationAction::reset("payload-1"));
  EXPECT_EQ(paste().currentRule, PasteLocationRule::currentScrollRect());
  EXPECT_EQ(paste().recentResetPayloadIdentifier, "payload-1");

  f.store->dispatch(PasteLocationAction::changeAfterClick(vellox::Point(1, 2)));
  EXPECT_EQ(paste().currentRule, PasteLocationRule::recentClick(vellox::Point(1, 2)));
  EXPECT_EQ(paste().recentResetPayloadIdentifier, "payload-1");

  f.store->dispatch(PasteLocationAction::changeAfterCopyOrPaste(copied));
  EXPECT_EQ(paste().currentRule, PasteLocationRule::recentCopyOrPaste(copied));
  EXPECT_EQ(paste().recentResetPayloadIdentifier, "payload-1");
}

TEST(DocumentReducerContextMenu, ThePositionIsStoredAndNoObjectStamped) {
  DocumentStoreFixture f;
  const vellox::CanvasContent before = f.store->state().canvasContent;
  f.store->dispatch(ContextMenuPositionMemorizationAction{vellox::Point(40, 50)});
  EXPECT_EQ(f.store->state().canvasState.recentContextMenuPosition, vellox::Point(40, 50));
  EXPECT_TRUE(f.store->state().canvasContent.diffSteps(before).empty());
  EXPECT_EQ(f.tokens->count(), 0);
}

TEST(DocumentReducerDynamicColors, EveryObjectIsRestampedUnderTheDispatchToken) {
  DocumentStoreFixture f;
  const vellox::CanvasContent initial = f.store->state().canvasContent;
  const DynamicColorSet colors{DynamicColors{vellox::Color::black, vellox::Color::white}, DynamicColors::initial};

  f.store->dispatch(DynamicColorsChangeAction{colors});
  EXPECT_EQ(f.store->state().canvasState.dynamicColorSet, colors);
  EXPECT_EQ(storeTestRestampedObjects(f.store->state().canvasContent, initial), storeTestAllObjects(initial));
  // One token for the whole dispatch, however many objects it stamps.
  EXPECT_EQ(f.tokens->count(), 1);

  const vellox::CanvasContent afterFirst = f.store->state().canvasContent;
  f.store->dispatch(DynamicColorsChangeAction{colors});
  EXPECT_EQ(f.tokens->count(), 2);
  EXPECT_EQ(storeTestRestampedObjects(f.store->state().canvasContent, afterFirst), storeTestAllObjects(initial));
}

TEST(DocumentReducerTriggers, TriggersChangeNothingAndAreStillDispatched) {
  DocumentStoreFixture f;
  StoreTestDispatchRecorder recorder(*f.store);
  const DocumentState before = f.store->state().copy();

  f.store->dispatch(RenameObjectTriggerAction{});
  f.store->dispatch(
      PaletteInteractionTriggerAction{PaletteInteractionTrigger::addElement(
          PaletteInteractionTriggerLocationSpecification::canvas(
              PaletteInteractionTriggerCanvasLocationSpecification::contextMenuBased()))},
      DocumentActionSource::eventHandling);

  EXPECT_EQ(f.store->state().canvasState, before.canvasState);
  EXPECT_TRUE(f.store->state().canvasContent.diffSteps(before.canvasContent).empty());
  EXPECT_EQ(f.tokens->count(), 0);
  EXPECT_TRUE(f.errors->errors().empty());
  ASSERT_EQ(recorder.dispatches.size(), 2u);
  EXPECT_EQ(recorder.dispatches[0].caseName, "renameObjectTrigger");
  EXPECT_EQ(recorder.dispatches[0].source, DocumentActionSource::command);
  EXPECT_EQ(recorder.dispatches[1].caseName, "paletteInteractionTrigger");
  EXPECT_EQ(recorder.dispatches[1].source, DocumentActionSource::eventHandling);
}

TEST(DocumentReducerErrors, AFailingUndoableActionRecordsNothingAndTheStoreGoesOn) {
  DocumentStoreFixture f;
  StoreTestDispatchRecorder recorder(*f.store);
  const DocumentState before = f.store->state().copy();

  // A movement of an element the diagram does not hold fails before it writes.
  f.store->dispatch(MovementAction{
      plexa_model::ObjectsMovementForwardSpecification{{storeTestElement("missing")}, plexa_model::GridVector(1, 0)},
      plexa_model::ObjectsMovementBackwardSpecification{plexa_model::ObjectsGeometryChange::empty(),
                                                        plexa_model::ObjectsOrderChange({}, {}, {})}});

  EXPECT_FALSE(f.store->state().undoState.canUndo());
  EXPECT_EQ(f.store->state().canvasState, before.canvasState);
  EXPECT_TRUE(f.store->state().canvasContent.diffSteps(before.canvasContent).empty());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  ASSERT_EQ(recorder.dispatches.size(), 1u);
  EXPECT_EQ(recorder.dispatches[0].caseName, "movement");
  EXPECT_EQ(recorder.dispatches[0].change, std::nullopt);

  f.store->dispatch(CursorAction::setBase(Cursor::openHand()));
  EXPECT_EQ(f.store->state().canvasState.cursorState.baseCursor, Cursor::openHand());
  f.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(recorder.dispatches.back().change, std::nullopt);
  EXPECT_EQ(f.errors->errors().size(), 1u);
}

TEST(DocumentReducerErrors, ARegularActionWhoseReductionFailsChangesNothing) {
  DocumentStoreFixture f;
  const DocumentState before = f.store->state().copy();
  f.store->dispatch(RelationshipRouteAdjustmentSessionAction::begin(storeTestRelationship("gone"),
                                                                    plexa_model::RouteMidPointPointer{0}.innerPartPointer()));
  EXPECT_EQ(f.store->state().canvasState, before.canvasState);
  EXPECT_TRUE(f.store->state().canvasContent.diffSteps(before.canvasContent).empty());
  EXPECT_EQ(f.errors->errors().size(), 1u);
}

TEST(DocumentReducerState, ObserversReadTheStoredStateNotACopy) {
  DocumentStoreFixture f;
  const DocumentState* seen = nullptr;
  reactive::Disposable observation = f.store->observeState([&](const DocumentState& state) { seen = &state; });
  f.store->dispatch(CursorAction::setBase(Cursor::crosshair()));
  EXPECT_EQ(seen, &f.store->state());
}

// Every specific regular action wraps itself into the case at its position.
TEST(DocumentRegularActionWrapping, EachActionLandsInItsCase) {
  const plexa_model::Diagram::ElementIdentifier e0 = storeTestElement("e0");
  const plexa_model::Diagram::RelationshipIdentifier r0 = storeTestRelationship("r0");
  const plexa_model::Diagram::RelationshipLabelIdentifier l0 = storeTestLabel("l0");
  const std::vector<std::pair<DocumentRegularAction, std::size_t>> cases{
      {DocumentInitAction{plexa_model::Palette::universal(), plexa_model::Theme::default_()}.wrapped(), 0},
      {DocumentLoadAction{plexa_model::DocumentContent(plexa_model::Diagram(plexa_model::Palette::empty()))}.wrapped(), 1},
      {DynamicColorsChangeAction{DynamicColorSet::initial}.wrapped(), 2},
      {MovementSessionAction::finish().wrapped(), 3},
      {DuplicationSessionAction::finish().wrapped(), 4},
      {PasteLocationAction::reset("p").wrapped(), 5},
      {ElementInsertionSessionAction::finish().wrapped(), 6},
      {ElementResizeSessionAction::finish().wrapped(), 7},
      {ElementCaptionEditSessionAction::update(plexa_model::ElementCaption("x")).wrapped(), 8},
      {RelationshipInsertionSessionAction::finish().wrapped(), 9},
      {RelationshipRouteAdjustmentSessionAction::finish().wrapped(), 10},
      {RelationshipReattachmentSessionAction::begin(r0, plexa_model::RelationshipEnd::target).wrapped(), 11},
      {RelationshipLabelInsertionSessionAction::finish().wrapped(), 12},
      {RelationshipLabelCaptionEditSessionAction::finish().wrapped(), 13},
      {RelationshipLabelMovementSessionAction::begin(r0, l0).wrapped(), 14},
      {SelectionAction::all().wrapped(), 15},
      {SelectionRectAction::remove().wrapped(), 16},
      {HoverAction::clear().wrapped(), 17},
      {HoverMenuDisplayAction::clear().wrapped(), 18},
      {ElementAttachmentOverlayDisplayAction::hide().wrapped(), 19},
      {ElementAttachmentHighlightAction::setSource(e0).wrapped(), 20},
      {ContextMenuPositionMemorizationAction{vellox::Point(1, 1)}.wrapped(), 21},
      {ZoomAction::zoomToBase().wrapped(), 22},
      {CursorAction::resetBase().wrapped(), 23},
      {PaletteInteractionTriggerAction{PaletteInteractionTrigger::addElement(
           PaletteInteractionTriggerLocationSpecification::toolbar())}.wrapped(), 24},
      {DebugAction::toggle(DebugAction::Toggle::toggleShowRelationshipsActiveAreas).wrapped(), 25},
      {RenameObjectTriggerAction{}.wrapped(), 26},
  };
  static const char* const names[] = {"documentInit", "documentLoad", "dynamicColorsChange", "movementSession",
                                      "duplicationSession", "pasteLocation", "elementInsertionSession",
                                      "elementResizeSession", "elementCaptionEditSession", "relationshipInsertionSession",
                                      "relationshipRouteAdjustmentSession", "relationshipReattachmentSession",
                                      "relationshipLabelInsertionSession", "relationshipLabelCaptionEditSession",
                                      "relationshipLabelMovementSession", "selection", "selectionRect", "hover",
                                      "hoverMenuDisplay", "elementAttachmentOverlayDisplay",
                                      "elementAttachmentHighlight", "contextMenuPositionMemorization", "zoom",
                                      "cursor", "paletteInteractionTrigger", "debug", "renameObjectTrigger"};
  ASSERT_EQ(cases.size(), std::variant_size_v<DocumentRegularAction::Payload>);
  for (const auto& [action, tag] : cases) {
    EXPECT_EQ(action.tag(), tag);
    EXPECT_EQ(action.caseName(), names[tag]);
  }
  EXPECT_EQ(ZoomAction::zoomToLevel(3).wrapped().as<ZoomAction>(), ZoomAction::zoomToLevel(3));
  EXPECT_EQ(HoverAction::clear().newHover(), CanvasHover::none());
  EXPECT_EQ(HoverMenuDisplayAction::clear().newDisplayState(), CanvasHoverMenuDisplayState::initial());
}

}  // namespace
}  // namespace plexa_core
