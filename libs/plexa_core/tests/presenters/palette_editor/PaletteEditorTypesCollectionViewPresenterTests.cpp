#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PaletteEditorStoreTestSupport.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesCollectionViewPresenter.h"
#include "plexa_model/themes/Theme.h"

namespace plexa_core {
namespace {

using palette_editor_test_support::elementTypeIdentifier;
using palette_editor_test_support::PaletteEditorStoreFixture;
using palette_editor_test_support::PaletteEditorTestPalette;

// The grid over a store; every emission of its content is kept as the raw identifiers of
// `main` and the animation flag.
struct GridFixture : PaletteEditorStoreFixture {
  reactive::Pipe<std::monostate> moveFocus = reactive::Signal<std::monostate>::pipe();
  std::shared_ptr<PaletteEditorTypesCollectionViewPresenter> grid;
  std::vector<std::pair<std::vector<std::string>, bool>> emissions;
  int moveFocusRequests = 0;
  reactive::CompositeDisposable observations;

  explicit GridFixture(const PaletteEditorTestPalette& configuration = {}) : PaletteEditorStoreFixture(configuration) {
    grid = PaletteEditorTypesCollectionViewPresenter::make(
        store, moveFocus.input, PaletteEditorTypesItemStrings{TypeCellCardStrings::english()},
        std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()), identifierGenerator,
        errorContext);
    observations += moveFocus.output.observe([this](std::monostate) { ++moveFocusRequests; });
  }
  ~GridFixture() { observations.dispose(); }

  void startContent() { observations += grid->contentSignalProducer().start(recorder(emissions)); }

  std::function<void(const PaletteEditorTypesContentUpdate&)> recorder(std::vector<std::pair<std::vector<std::string>, bool>>& into) {
    return [&into](const PaletteEditorTypesContentUpdate& update) {
      std::vector<std::string> raw;
      EXPECT_EQ(update.content.size(), 1u);
      for (const PaletteEditorTypesItem& item : update.content.at(PaletteEditorTypesSection::main))
        raw.push_back(item.typeIdentifier.isElementType() ? item.typeIdentifier.elementTypeValue().rawIdentifier()
                                                          : item.typeIdentifier.relationshipTypeValue().rawIdentifier());
      into.emplace_back(std::move(raw), update.shouldAnimate);
    };
  }
};

std::vector<std::string> rawNames(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// ---- Content

TEST(PaletteEditorTypesGridContent, StartsWithTheShownTypesAndSendsOnlyWhenTheyOrTheirOrderChange) {
  GridFixture f(PaletteEditorTestPalette{.elementTypeCount = 3});
  f.startContent();
  ASSERT_EQ(f.emissions.size(), 1u);
  EXPECT_EQ(f.emissions[0], std::make_pair(rawNames({"e0", "e1", "e2"}), false));

  // Selection, highlight and renaming send nothing.
  f.select({1});
  f.grid->highlightItems({0}, PaletteEditorTypeHighlightKind::forSelection);
  f.store->dispatch(PaletteEditorTypeTitleChangeAction::make(f.state(), elementTypeIdentifier("e1"), "One"));
  EXPECT_EQ(f.emissions.size(), 1u);

  // A reorder within the tab animates; a tab switch does not.
  f.grid->reorderSelection(0);
  f.store->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::relationshipTypes});
  f.grid->createNewType();
  ASSERT_EQ(f.emissions.size(), 4u);
  EXPECT_EQ(f.emissions[1], std::make_pair(rawNames({"e1", "e0", "e2"}), true));
  EXPECT_EQ(f.emissions[2], std::make_pair(rawNames({"r0", "r1", "r2"}), false));
  EXPECT_EQ(f.emissions[3], std::make_pair(rawNames({"r0", "r1", "r2", "new-1"}), true));
}

TEST(PaletteEditorTypesGridContent, SwitchingBetweenTwoEmptyTabsStillSends) {
  GridFixture f(PaletteEditorTestPalette{.elementTypeCount = 0, .relationshipTypeCount = 0});
  f.startContent();
  f.grid->selectItems({});
  f.store->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::relationshipTypes});
  EXPECT_EQ(f.emissions, (std::vector<std::pair<std::vector<std::string>, bool>>{{{}, false}, {{}, false}}));
}

// The flag follows the store ahead of every start of the content, whenever a start comes: each
// emission carries the flag of the change that caused it, a new start that of the latest change.
TEST(PaletteEditorTypesGridContent, TheAnimationFlagIsThatOfTheChangeBeingSent) {
  GridFixture f(PaletteEditorTestPalette{.elementTypeCount = 3});
  const reactive::SignalProducer<PaletteEditorTypesContentUpdate>& content = f.grid->contentSignalProducer();
  f.select({2});
  f.grid->reorderSelection(0);

  std::vector<std::pair<std::vector<std::string>, bool>> late;
  reactive::Disposable lateStart = content.start(f.recorder(late));
  f.store->dispatch(PaletteEditorTabChangeAction{PaletteEditorTab::relationshipTypes});
  std::vector<std::pair<std::vector<std::string>, bool>> later;
  reactive::Disposable laterStart = content.start(f.recorder(later));
  f.grid->createNewType();

  EXPECT_EQ(late, (std::vector<std::pair<std::vector<std::string>, bool>>{{rawNames({"e2", "e0", "e1"}), true},
                                                                         {rawNames({"r0", "r1", "r2"}), false},
                                                                         {rawNames({"r0", "r1", "r2", "new-1"}), true}}));
  EXPECT_EQ(later, (std::vector<std::pair<std::vector<std::string>, bool>>{{rawNames({"r0", "r1", "r2"}), false},
                                                                          {rawNames({"r0", "r1", "r2", "new-1"}), true}}));
  lateStart.dispose();
  laterStart.dispose();
}

// ---- Item presenters

TEST(PaletteEditorTypesGridItems, ATypeKeepsItsPresenterWhenItMovesAndWhenUndoBringsItBack) {
  GridFixture f;
  const auto e6 = f.grid->presenterForItem(6);
  EXPECT_EQ(f.grid->presenterForItem(6), e6);

  f.select({6});
  f.grid->reorderSelection(1);
  EXPECT_EQ(f.grid->presenterForItem(1), e6);
  EXPECT_TRUE(e6->showsSelectionOutlineProperty().value());

  f.grid->triggerDelete();  // no callback: nothing
  f.store->dispatch(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(f.state()));
  EXPECT_NE(f.grid->presenterForItem(1), e6);
  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_EQ(f.grid->presenterForItem(1), e6);
  EXPECT_EQ(e6->titleProperty().value(), "E6");
}

TEST(PaletteEditorTypesGridItems, EditsRefreshTheirTypesDataAndNothingElse) {
  GridFixture f;
  const auto e1 = f.grid->presenterForItem(1);
  const auto e2 = f.grid->presenterForItem(2);
  std::vector<std::optional<std::string>> e2Titles;
  int e1Changes = 0;
  int e2Redraws = 0;
  reactive::Disposable titles =
      e2->titleProperty().signal().observe([&](const std::optional<std::string>& title) { e2Titles.push_back(title); });
  reactive::Disposable e1Titles = e1->titleProperty().signal().observe([&](const auto&) { ++e1Changes; });
  reactive::Disposable redraws = e2->wantsRedrawCardContentSignal().observe([&](std::monostate) { ++e2Redraws; });

  f.store->dispatch(PaletteEditorTypeTitleChangeAction::make(f.state(), elementTypeIdentifier("e2"), "Two"));
  EXPECT_TRUE(e2->showsIndicatorProperty().value());
  f.store->dispatch(PaletteEditorAction::undo());
  EXPECT_FALSE(e2->showsIndicatorProperty().value());
  EXPECT_EQ(e2Titles, (std::vector<std::optional<std::string>>{"Two", "E2"}));
  EXPECT_EQ(e2Redraws, 0);
  EXPECT_EQ(e1Changes, 0);

  // A new type's presenter shows it as new.
  f.grid->createNewType();
  EXPECT_TRUE(f.grid->presenterForItem(8)->showsIndicatorProperty().value());
  EXPECT_FALSE(e1->showsIndicatorProperty().value());
  EXPECT_EQ(f.errorCount(), 0u);
}

TEST(PaletteEditorTypesGridItems, SelectionFlagsChangeOnlyForTypesWhoseSelectionChanged) {
  GridFixture f;
  const auto e2 = f.grid->presenterForItem(2);
  const auto e5 = f.grid->presenterForItem(5);
  std::vector<bool> e2Outlines;
  std::vector<bool> e5Outlines;
  reactive::Disposable o2 = e2->showsSelectionOutlineProperty().signal().observe([&](bool v) { e2Outlines.push_back(v); });
  reactive::Disposable o5 = e5->showsSelectionOutlineProperty().signal().observe([&](bool v) { e5Outlines.push_back(v); });

  f.grid->selectItems({2});
  f.grid->selectItems({2, 5});
  EXPECT_EQ(e2Outlines, std::vector<bool>{true});
  EXPECT_EQ(e5Outlines, std::vector<bool>{true});

  // A presenter made while its type is selected or highlighted starts so.
  f.grid->highlightItems({7}, PaletteEditorTypeHighlightKind::forSelection);
  EXPECT_TRUE(f.grid->presenterForItem(5)->showsSelectionOutlineProperty().value());
  EXPECT_TRUE(f.grid->presenterForItem(7)->showsSelectionOutlineProperty().value());
  EXPECT_FALSE(f.grid->presenterForItem(6)->showsSelectionOutlineProperty().value());

  f.grid->clearSelection();
  EXPECT_EQ(e2Outlines, (std::vector<bool>{true, false}));
}

TEST(PaletteEditorTypesGridItems, HighlightsFollowTheirKindAndARepeatSetsNothing) {
  GridFixture f;
  const auto e3 = f.grid->presenterForItem(3);
  f.grid->selectItems({3});
  std::vector<bool> outlines;
  reactive::Disposable observation =
      e3->showsSelectionOutlineProperty().signal().observe([&](bool v) { outlines.push_back(v); });

  f.grid->highlightItems({3}, PaletteEditorTypeHighlightKind::forSelection);
  f.grid->highlightItems({3}, PaletteEditorTypeHighlightKind::forSelection);
  f.grid->highlightItems({3}, PaletteEditorTypeHighlightKind::forDeselection);
  f.grid->unhighlightItems({3});
  // forSelection once (no repeat), forDeselection, then back to the selected flag.
  EXPECT_EQ(outlines, (std::vector<bool>{true, false, true}));
}

// ---- Selection indices

TEST(PaletteEditorTypesGridSelection, TheSameSetIsSentAgainWhenTheNumberOfShownTypesChanges) {
  GridFixture f;
  std::vector<PaletteEditorIndexSet> sent;
  reactive::Disposable observation =
      f.grid->selectionIndicesProperty().producer().start([&](const PaletteEditorIndexSet& indices) { sent.push_back(indices); });
  f.grid->selectItems({4});
  f.grid->selectItems({4});
  f.grid->highlightItems({1}, PaletteEditorTypeHighlightKind::forSelection);
  // The type after the deleted one takes its place: same set, one type fewer.
  f.store->dispatch(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(f.state()));
  EXPECT_EQ(sent, (std::vector<PaletteEditorIndexSet>{{}, {4}, {4}}));
}

// ---- Commands

TEST(PaletteEditorTypesGridCommands, DeleteIsOfferedForUnusedTypesAndTitledForUsedOnes) {
  struct Case {
    PaletteEditorIndexSet selection;
    bool canDelete;
    PaletteEditorDeleteCommandTitle title;
  };
  // Types 0 and 1 are in use.
  const Case cases[] = {
      {{}, false, PaletteEditorDeleteCommandTitle::delete_()},
      {{0}, false, PaletteEditorDeleteCommandTitle::deleteTypeInUse(false)},
      {{0, 1}, false, PaletteEditorDeleteCommandTitle::deleteTypeInUse(true)},
      {{0, 2}, true, PaletteEditorDeleteCommandTitle::delete_()},
  };
  for (const Case& c : cases) {
    GridFixture f(PaletteEditorTestPalette{.usedElementTypes = {0, 1}});
    int deleteRequests = 0;
    f.grid->wantsTriggerDeleteCallback = [&] { ++deleteRequests; };
    f.grid->selectItems(c.selection);
    EXPECT_EQ(f.grid->canTriggerDelete(), c.canDelete) << c.selection.size();
    EXPECT_EQ(f.grid->deleteCommandTitle(), c.title) << c.selection.size();
    f.grid->triggerDelete();
    EXPECT_EQ(deleteRequests, c.canDelete ? 1 : 0) << c.selection.size();
  }
}

TEST(PaletteEditorTypesGridCommands, SelectionDependentCommandsDoNothingWithoutTheirSelection) {
  GridFixture f;
  EXPECT_FALSE(f.grid->canReorderSelection(0));
  EXPECT_FALSE(f.grid->canDuplicate());
  f.grid->duplicate();
  f.grid->reorderSelection(0);
  f.grid->moveFocusToTypeEditor();
  EXPECT_FALSE(f.state().undoState.canUndo());
  EXPECT_EQ(f.moveFocusRequests, 0);

  f.grid->selectItems({1, 2});
  EXPECT_TRUE(f.grid->canReorderSelection(8));
  EXPECT_FALSE(f.grid->canReorderSelection(9));
  EXPECT_FALSE(f.grid->canMoveFocusToTypeEditor());
  f.grid->moveFocusToTypeEditor();
  EXPECT_EQ(f.moveFocusRequests, 0);
  f.grid->reorderSelection(9);
  EXPECT_FALSE(f.state().undoState.canUndo());

  f.grid->duplicate();
  EXPECT_EQ(f.state().undoState.undoActionTitle(), PaletteEditorUndoableActionTitle::duplicateTypes());
  EXPECT_EQ(f.viewState().selectionIndices, (PaletteEditorIndexSet{3, 4}));

  f.grid->updateSelectionForContextMenu(0);
  EXPECT_TRUE(f.grid->canMoveFocusToTypeEditor());
  f.grid->moveFocusToTypeEditor();
  EXPECT_EQ(f.moveFocusRequests, 1);
}

TEST(PaletteEditorTypesGridCommands, RevertGivesTheSelectedTypesTheirFirstValues) {
  GridFixture f;
  f.store->dispatch(PaletteEditorTypeTitleChangeAction::make(f.state(), elementTypeIdentifier("e3"), "Three"));
  f.grid->selectItems({2});
  EXPECT_FALSE(f.grid->canRevertChangesOnSelection());
  f.grid->selectItems({2, 3});
  EXPECT_TRUE(f.grid->canRevertChangesOnSelection());
  f.grid->revertChangesOnSelection();
  EXPECT_EQ(f.grid->presenterForItem(3)->titleProperty().value(), "E3");
  EXPECT_FALSE(f.state().palette.changeInfo().hasChanges());
}

using PaletteEditorTypesGridDeathTest = testing::Test;

TEST_F(PaletteEditorTypesGridDeathTest, AskingForAnItemOutsideTheShownTypesStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GridFixture f(PaletteEditorTestPalette{.tab = PaletteEditorTab::relationshipTypes});
        f.grid->presenterForItem(3);
      },
      "no type at this position");
}

}  // namespace
}  // namespace plexa_core
