#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PaletteEditorStoreTestSupport.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesPanePresenter.h"
#include "plexa_model/themes/Theme.h"

namespace plexa_core {
namespace {

using palette_editor_test_support::PaletteEditorStoreFixture;
using palette_editor_test_support::PaletteEditorTestPalette;

// The pane over a store, with the confirmation popovers it asks for kept in order.
struct PaneFixture : PaletteEditorStoreFixture {
  reactive::Pipe<std::monostate> moveFocus = reactive::Signal<std::monostate>::pipe();
  std::shared_ptr<PaletteEditorTypesPanePresenter> pane;
  std::vector<std::shared_ptr<PaletteEditorTypesDeleteConfirmationPresenter>> confirmations;
  int dispatches = 0;
  reactive::Disposable counting;

  explicit PaneFixture(const PaletteEditorTestPalette& configuration = {}, bool showsConfirmations = true)
      : PaletteEditorStoreFixture(configuration) {
    pane = PaletteEditorTypesPanePresenter::make(
        store, moveFocus.input, PaletteEditorTypesPaneStrings{{TypeCellCardStrings::english()}},
        std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()), errorContext,
        identifierGenerator);
    if (showsConfirmations)
      pane->wantsShowDeleteConfirmationPopoverCallback =
          [this](std::shared_ptr<PaletteEditorTypesDeleteConfirmationPresenter> confirmation) {
            confirmations.push_back(std::move(confirmation));
          };
    counting = store->observeDispatched([this](const PaletteEditorStore::Dispatched&) { ++dispatches; });
  }
  ~PaneFixture() { counting.dispose(); }
};

TEST(PaletteEditorTypesPaneBar, LabelCountsAndEmptyStateFollowTheShownTab) {
  PaneFixture f(PaletteEditorTestPalette{.elementTypeCount = 5, .relationshipTypeCount = 0});
  EXPECT_EQ(f.pane->barLabelValue().value(), PaletteEditorTypesBarLabelValue::elementTypes(5));
  EXPECT_TRUE(f.pane->showsTypesCountLabelProperty().value());
  EXPECT_FALSE(f.pane->showsEmptyStateViewProperty().value());
  EXPECT_EQ(f.pane->deleteButtonToolTip().value(), PaletteEditorTypesDeleteButtonToolTip::delete_());
  EXPECT_FALSE(f.pane->canTriggerDeleteProperty().value());

  f.pane->selectTab(1);
  EXPECT_EQ(f.pane->barLabelValue().value(), PaletteEditorTypesBarLabelValue::relationshipTypes(0));
  EXPECT_FALSE(f.pane->showsTypesCountLabelProperty().value());
  EXPECT_TRUE(f.pane->showsEmptyStateViewProperty().value());
}

TEST(PaletteEditorTypesPaneBar, AMixedSelectionIsCountedAndNamesItsUsedTypes) {
  PaneFixture f(PaletteEditorTestPalette{.usedElementTypes = {2, 6}});
  std::vector<PaletteEditorTypesDeleteButtonToolTip> toolTips;
  reactive::Disposable observation = f.pane->deleteButtonToolTip().producer().start(
      [&](const PaletteEditorTypesDeleteButtonToolTip& toolTip) { toolTips.push_back(toolTip); });

  f.select({1, 2, 3});
  EXPECT_EQ(f.pane->barLabelValue().value(), PaletteEditorTypesBarLabelValue::selection(3, 8, 1));
  EXPECT_TRUE(f.pane->canTriggerDeleteProperty().value());
  f.select({2, 6});
  EXPECT_FALSE(f.pane->canTriggerDeleteProperty().value());
  EXPECT_EQ(toolTips, (std::vector<PaletteEditorTypesDeleteButtonToolTip>{
                          PaletteEditorTypesDeleteButtonToolTip::delete_(),
                          PaletteEditorTypesDeleteButtonToolTip::deleteInUse(1),
                          PaletteEditorTypesDeleteButtonToolTip::deleteInUse(2)}));

  // Only used types: nothing to delete, nothing asked.
  const int before = f.dispatches;
  f.pane->triggerDelete();
  EXPECT_TRUE(f.confirmations.empty());
  EXPECT_EQ(f.dispatches, before);
}

TEST(PaletteEditorTypesPaneDelete, ConfirmingClosesThePopoverThenDeletesTheUnusedTypesInOneStep) {
  PaneFixture f(PaletteEditorTestPalette{.usedElementTypes = {3}});
  f.select({1, 2, 3});
  f.pane->triggerDelete();
  ASSERT_EQ(f.confirmations.size(), 1u);
  EXPECT_EQ(f.state().palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType), 8);

  std::vector<std::int64_t> countsWhenClosed;
  reactive::Disposable closing = f.confirmations[0]->wantsCloseSignal().observe([&](std::monostate) {
    countsWhenClosed.push_back(f.state().palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType));
  });
  f.confirmations[0]->confirmDelete();

  EXPECT_EQ(countsWhenClosed, std::vector<std::int64_t>{8});
  EXPECT_EQ(f.shownIdentifiers(), (std::vector<std::string>{"e0", "e3", "e4", "e5", "e6", "e7"}));
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{1}));
  ASSERT_EQ(f.state().undoState.undoSteps().size(), 1u);
  EXPECT_EQ(f.state().undoState.undoActionTitle(), PaletteEditorUndoableActionTitle::deleteType(true));
}

TEST(PaletteEditorTypesPaneDelete, ConfirmingDeletesTheTypesAskedAboutNotTheSelectionOfTheMoment) {
  PaneFixture f(PaletteEditorTestPalette{.usedElementTypes = {3}});
  f.select({1, 2, 3});
  f.pane->triggerDelete();
  ASSERT_EQ(f.confirmations.size(), 1u);

  // Meanwhile: another selection, and one of the types asked about is deleted already.
  f.select({5, 6});
  f.store->dispatch(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(f.state()));
  f.select({2});
  f.store->dispatch(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(f.state()));
  EXPECT_EQ(f.shownIdentifiers(), (std::vector<std::string>{"e0", "e1", "e3", "e4", "e7"}));

  f.select({4});
  f.confirmations[0]->confirmDelete();
  EXPECT_EQ(f.shownIdentifiers(), (std::vector<std::string>{"e0", "e3", "e4", "e7"}));
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{1}));
  EXPECT_EQ(f.state().undoState.undoActionTitle(), PaletteEditorUndoableActionTitle::deleteType(false));

  // Confirming again finds nothing left to delete and dispatches nothing.
  const int before = f.dispatches;
  f.confirmations[0]->confirmDelete();
  EXPECT_EQ(f.dispatches, before);
  EXPECT_EQ(f.errorCount(), 0u);
}

TEST(PaletteEditorTypesPaneDelete, UnusedTypesGoAtOnceAndAMixWithoutAPopoverDoesNothing) {
  PaneFixture f(PaletteEditorTestPalette{.usedElementTypes = {0}});
  f.pane->createNewType();
  f.select({7, 8});
  // Through the grid's own delete command.
  f.pane->collectionViewPresenter()->triggerDelete();
  EXPECT_TRUE(f.confirmations.empty());
  EXPECT_EQ(f.shownIdentifiers().size(), 7u);
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{6}));

  PaneFixture silent(PaletteEditorTestPalette{.usedElementTypes = {0}}, false);
  silent.select({0, 1});
  const int before = silent.dispatches;
  silent.pane->triggerDelete();
  EXPECT_EQ(silent.dispatches, before);
}

TEST(PaletteEditorTypesPaneDelete, AConfirmationOutlivingItsPaneDeletesNothing) {
  PaneFixture f(PaletteEditorTestPalette{.usedElementTypes = {3}});
  f.select({2, 3});
  f.pane->triggerDelete();
  ASSERT_EQ(f.confirmations.size(), 1u);
  f.pane.reset();
  int closes = 0;
  reactive::Disposable closing = f.confirmations[0]->wantsCloseSignal().observe([&](std::monostate) { ++closes; });
  f.confirmations[0]->confirmDelete();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(f.shownIdentifiers().size(), 8u);
}

TEST(PaletteEditorTypesPaneTabs, OnlyTabIndicesDispatchAndTheIndexPropertySkipsRepeats) {
  PaneFixture f(PaletteEditorTestPalette{.tab = PaletteEditorTab::relationshipTypes});
  std::vector<std::int64_t> indices;
  reactive::Disposable observation =
      f.pane->selectedTabIndexProperty().producer().start([&](std::int64_t index) { indices.push_back(index); });
  f.select({1});
  const int before = f.dispatches;

  f.pane->selectTab(2);
  f.pane->selectTab(-1);
  EXPECT_EQ(f.dispatches, before);
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{1}));

  f.pane->selectTab(1);
  EXPECT_EQ(f.dispatches, before + 1);
  EXPECT_TRUE(f.viewState().selectionIndices.empty());
  f.pane->selectTab(0);
  EXPECT_EQ(indices, (std::vector<std::int64_t>{1, 0}));

  // New types are of the shown tab's kind, named by the pane's generator.
  f.pane->createNewType();
  EXPECT_EQ(f.shownIdentifiers().back(), "new-1");
  EXPECT_EQ(f.state().undoState.undoActionTitle(), PaletteEditorUndoableActionTitle::createElementType());
}

}  // namespace
}  // namespace plexa_core
