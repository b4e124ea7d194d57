#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PaletteEditorStoreTestSupport.h"
#include "plexa_model/types/PaletteEditError.h"

namespace plexa_core {
namespace {

using palette_editor_test_support::elementTypeIdentifier;
using palette_editor_test_support::PaletteEditorStoreFixture;
using palette_editor_test_support::PaletteEditorTestPalette;
using palette_editor_test_support::relationshipTypeIdentifier;

PaletteEditorTypeCreateAction createOnShownTab(PaletteEditorStoreFixture& f) {
  return makePaletteEditorTypeCreateAction(f.state(), *f.identifierGenerator);
}

// ---- Regular actions

TEST(PaletteEditorReducerRegular, TabChangesEmptyTheSelectionAndKeepHighlights) {
  PaletteEditorStoreFixture f;
  f.select({1, 2});
  f.store->dispatch(PaletteEditorTypesHighlightAction::highlight({4}, PaletteEditorTypeHighlightKind::forSelection));

  f.store->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::elementTypes});
  EXPECT_EQ(f.viewState().tab, PaletteEditorTab::elementTypes);
  EXPECT_TRUE(f.viewState().selectionIndices.empty());

  f.store->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::relationshipTypes});
  EXPECT_EQ(f.viewState().tab, PaletteEditorTab::relationshipTypes);
  // Index 4 names no relationship type: it is kept, and skipped where types are looked up.
  EXPECT_EQ(f.viewState().indicesToHighlightKinds.size(), 1u);
  EXPECT_TRUE(f.state().identifiersToHighlightKinds().empty());
  EXPECT_FALSE(f.state().undoState.canUndo());
}

TEST(PaletteEditorReducerRegular, SelectionsNameOnlyShownTypes) {
  struct Case {
    const char* name;
    PaletteEditorIndexSet before;
    PaletteEditorTypesSelectionAction action;
    PaletteEditorIndexSet after;
  };
  // Relationship tab of three types.
  const std::vector<Case> cases = {
      {"setKeepsShownPositionsOnly", {}, PaletteEditorTypesSelectionAction::set({1, 9, -1}), {1}},
      {"setReplaces", {0, 2}, PaletteEditorTypesSelectionAction::set({1}), {1}},
      {"contextMenuOnSelectedKeepsAll", {0, 2}, PaletteEditorTypesSelectionAction::updateForContextMenu(2), {0, 2}},
      {"contextMenuOnUnselectedSelectsIt", {0, 2}, PaletteEditorTypesSelectionAction::updateForContextMenu(1), {1}},
      {"contextMenuElsewhereChangesNothing", {0, 2}, PaletteEditorTypesSelectionAction::updateForContextMenu(3), {0, 2}},
      {"clear", {0, 2}, PaletteEditorTypesSelectionAction::clear(), {}},
  };
  for (const Case& c : cases) {
    PaletteEditorStoreFixture f(PaletteEditorTestPalette{.tab = PaletteEditorTab::relationshipTypes});
    f.select(c.before);
    f.store->dispatch(c.action);
    EXPECT_EQ(f.viewState().selectionIndices, c.after) << c.name;
  }
}

TEST(PaletteEditorReducerRegular, HighlightsReplaceTheirKindAndUnhighlightIgnoresMissingEntries) {
  PaletteEditorStoreFixture f;
  f.store->dispatch(PaletteEditorTypesHighlightAction::highlight({1, 2}, PaletteEditorTypeHighlightKind::forSelection));
  f.store->dispatch(PaletteEditorTypesHighlightAction::highlight({2}, PaletteEditorTypeHighlightKind::forDeselection));
  f.store->dispatch(PaletteEditorTypesHighlightAction::unhighlight({1, 5}));

  using Kinds = std::unordered_map<std::int64_t, PaletteEditorTypeHighlightKind>;
  EXPECT_EQ(f.viewState().indicesToHighlightKinds, (Kinds{{2, PaletteEditorTypeHighlightKind::forDeselection}}));
  EXPECT_EQ(f.errorCount(), 0u);
}

// ---- Undoable actions: tab and selection

TEST(PaletteEditorReducerUndoable, CreateUndoRedoSelectTheNewTypeThenNothingThenItAgain) {
  PaletteEditorStoreFixture f;
  f.store->dispatch(createOnShownTab(f));
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{8}));
  EXPECT_EQ(f.shownIdentifiers().back(), "new-1");
  EXPECT_EQ(f.state().undoState.undoActionTitle(), PaletteEditorUndoableActionTitle::createElementType());

  // Undone from the other tab: the element tab comes back.
  f.store->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::relationshipTypes});
  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.viewState().tab, PaletteEditorTab::elementTypes);
  EXPECT_TRUE(f.viewState().selectionIndices.empty());
  EXPECT_EQ(f.shownIdentifiers().size(), 8u);

  f.store->dispatch(PaletteEditorAction::redo());
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{8}));
  EXPECT_EQ(f.shownIdentifiers().back(), "new-1");
  EXPECT_EQ(f.errorCount(), 0u);
}

TEST(PaletteEditorReducerUndoable, DeletingAMixedSelectionSelectsTheUsedTypeAtItsNewIndex) {
  PaletteEditorStoreFixture f(PaletteEditorTestPalette{.usedElementTypes = {3}});
  f.select({1, 2, 3});
  f.store->dispatchFromState([](const PaletteEditorState& state) {
    return std::optional(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(state));
  });
  EXPECT_EQ(f.shownIdentifiers(), (std::vector<std::string>{"e0", "e3", "e4", "e5", "e6", "e7"}));
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{1}));
  EXPECT_EQ(f.state().undoState.undoActionTitle(), PaletteEditorUndoableActionTitle::deleteType(true));

  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.shownIdentifiers().size(), 8u);
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{1, 2}));

  f.store->dispatch(PaletteEditorAction::redo());
  EXPECT_EQ(f.shownIdentifiers().size(), 6u);
  EXPECT_TRUE(f.viewState().selectionIndices.empty());
}

TEST(PaletteEditorReducerUndoable, DeletingUnusedTypesSelectsTheNextOneOrNothing) {
  struct Case {
    PaletteEditorIndexSet selection;
    PaletteEditorIndexSet after;
  };
  // Three relationship types: the one after the deleted, the new last one, none left.
  const Case cases[] = {{{0}, {0}}, {{2}, {1}}, {{0, 1, 2}, {}}};
  for (const Case& c : cases) {
    PaletteEditorStoreFixture f(PaletteEditorTestPalette{.tab = PaletteEditorTab::relationshipTypes});
    f.select(c.selection);
    f.store->dispatch(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(f.state()));
    EXPECT_EQ(f.viewState().selectionIndices, c.after) << c.selection.size();
    EXPECT_EQ(f.viewState().tab, PaletteEditorTab::relationshipTypes);
  }
}

TEST(PaletteEditorReducerUndoable, TitleChangesKeepTheViewAndTheirUndoAndRedoShowTheType) {
  PaletteEditorStoreFixture f(PaletteEditorTestPalette{.tab = PaletteEditorTab::relationshipTypes});
  f.select({0});
  f.store->dispatch(PaletteEditorTypeTitleChangeAction::make(f.state(), relationshipTypeIdentifier("r2"), "Flow"));
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{0}));
  EXPECT_EQ(f.state().palette.dataForType(relationshipTypeIdentifier("r2")).currentValues.title(), "Flow");

  f.store->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::elementTypes});
  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.viewState().tab, PaletteEditorTab::relationshipTypes);
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{2}));
  EXPECT_EQ(f.state().palette.dataForType(relationshipTypeIdentifier("r2")).currentValues.title(), "R2");

  f.store->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::elementTypes});
  f.store->dispatch(PaletteEditorAction::redo());
  EXPECT_EQ(f.viewState().tab, PaletteEditorTab::relationshipTypes);
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{2}));
}

TEST(PaletteEditorReducerUndoable, AttributesChangeRevertAndItsUndoSelectTheTypesTouched) {
  PaletteEditorStoreFixture f;
  plexa_model::ElementTypeAttributes pill = plexa_model::ElementTypeAttributes::default_;
  pill.shape = plexa_model::ElementShape::pill;
  f.select({5});
  f.store->dispatch(PaletteEditorTypeAttributesChangeAction::make(f.state(), elementTypeIdentifier("e4"),
                                                                  plexa_model::ObjectTypeAttributes(
                                                                      plexa_model::ObjectTypeAttributes::Scoped::elementType(pill))));
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{5}));

  f.select({4, 5});
  f.store->dispatch(PaletteEditorTypesChangesRevertAction::makeForSelection(f.state()));
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{4}));
  EXPECT_FALSE(f.state().palette.changeInfo().hasChanges());

  f.select({});
  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{4}));
  EXPECT_EQ(f.state().palette.changeInfo().elementTypesChangeInfo.changeCount, 1);
}

TEST(PaletteEditorReducerUndoable, ReorderSelectsTheMovedTypesAtTheirNewPlaces) {
  PaletteEditorStoreFixture f;
  f.select({0, 1});
  f.store->dispatch(PaletteEditorTypesReorderAction::make(f.state(), 4));
  EXPECT_EQ(f.shownIdentifiers(), (std::vector<std::string>{"e2", "e3", "e0", "e1", "e4", "e5", "e6", "e7"}));
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{2, 3}));

  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.shownIdentifiers().front(), "e0");
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{0, 1}));
}

// ---- Tokens

TEST(PaletteEditorReducerTokens, EditsStampTheirOwnDispatchesTokenAndRemovalsAndReordersNone) {
  PaletteEditorStoreFixture f;
  const plexa_model::ObjectTypeIdentifier e1 = elementTypeIdentifier("e1");

  f.store->dispatch(createOnShownTab(f));
  EXPECT_EQ(f.tokenOf(elementTypeIdentifier("new-1")), "token-1");

  f.store->dispatch(PaletteEditorTypeTitleChangeAction::make(f.state(), e1, "One"));
  EXPECT_EQ(f.tokenOf(e1), "token-2");
  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.tokenOf(e1), "token-3");

  f.select({1});
  f.store->dispatch(PaletteEditorTypeAttributesChangeAction::make(
      f.state(), e1,
      plexa_model::ObjectTypeAttributes(plexa_model::ObjectTypeAttributes::Scoped::elementType(
          plexa_model::ElementTypeAttributes{plexa_model::ElementShape::rounded, plexa_model::ElementColorScheme::color7,
                                             {}}))));
  // The selection made no token; the attributes change made the fourth.
  EXPECT_EQ(f.tokenOf(e1), "token-4");
  f.store->dispatch(PaletteEditorTypesChangesRevertAction::makeForSelection(f.state()));
  EXPECT_EQ(f.tokenOf(e1), "token-5");
  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.tokenOf(e1), "token-6");

  // Moving and removing stamp nothing and make no token.
  const std::int64_t tokensBefore = f.tokenGenerator->count();
  f.select({1, 2});
  f.store->dispatch(PaletteEditorTypesReorderAction::make(f.state(), 0));
  f.store->dispatch(PaletteEditorAction::undo());
  f.select({2, 3});
  f.store->dispatch(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(f.state()));
  EXPECT_EQ(f.tokenGenerator->count(), tokensBefore);
  EXPECT_EQ(f.tokenOf(e1), "token-6");

  // Putting deleted types back stamps them with the undo's own token.
  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.tokenOf(elementTypeIdentifier("e2")), "token-" + std::to_string(tokensBefore + 1));
  EXPECT_EQ(f.tokenOf(elementTypeIdentifier("e3")), "token-" + std::to_string(tokensBefore + 1));
  EXPECT_EQ(f.errorCount(), 0u);
}

// ---- Failures

TEST(PaletteEditorReducerFailures, ARefusedEditChangesNothingRecordsNoStepAndIsReportedOnce) {
  PaletteEditorStoreFixture f;
  const PaletteEditorTypeCreateAction create = createOnShownTab(f);
  f.store->dispatch(create);
  f.select({2});
  const PaletteEditorState before = f.state().copy();

  // The same identifier again: the palette refuses before it writes.
  f.store->dispatch(create);
  EXPECT_EQ(f.state(), before);
  EXPECT_EQ(f.state().undoState.undoSteps().size(), 1u);
  ASSERT_EQ(f.errorCount(), 1u);
  EXPECT_THROW(std::rethrow_exception(f.errorCapturer->errors()[0]),
               plexa_model::PaletteEditError<plexa_model::ElementType>);

  // A function of the state that throws reaches the error context too, and dispatches nothing.
  f.select({});
  f.store->dispatchFromState([](const PaletteEditorState& state) {
    return std::optional(PaletteEditorTypesReorderAction::make(state, 0));
  });
  EXPECT_EQ(f.errorCount(), 2u);
  EXPECT_EQ(f.state().undoState.undoSteps().size(), 1u);
}

}  // namespace
}  // namespace plexa_core
