// The types grid's command keys and context menus: the first arrow on an empty selection, Return,
// keypad Enter, Escape, Delete's retitling, and the menus of an item and of empty space.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PaletteEditorSheetTestSupport.h"
#include "panewerk/popover/Popover.h"
#include "plexa_app/palette_editor/PaletteEditorTypeEditorPane.h"
#include "plexa_app/palette_editor/PaletteEditorTypesCollectionInput.h"
#include "plexa_app/palette_editor/PaletteEditorTypesDeleteConfirmation.h"
#include "plexa_app/type_editor/TypeEditorViewController.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace plexa_app_palette_editor_sheet_test {
namespace {

class PaletteEditorTypesCollectionInputTest : public PaletteEditorOpenSheetTest {
 protected:
  // The menu a press on the grid opened, its items' names and titles, closed again.
  static std::vector<std::pair<QString, QString>> menuAfterPress(QWidget& grid, QPoint point, Qt::MouseButton button,
                                                                 Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(&grid, button, modifiers, point);
    settle();
    std::vector<std::pair<QString, QString>> items;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions())
        if (!action->isSeparator()) items.emplace_back(action->objectName(), action->text());
      menu->close();
      settle();
    }
    // The press is released, as a person's would be: a button left down would turn the pointer
    // events of every later test into drags.
    QTest::mouseRelease(&grid, button, modifiers, point);
    settle();
    return items;
  }
  static QPoint cardCentre(plexa_app::PaletteEditorWindow& sheet, std::int64_t index) {
    QWidget* item = gridOf(sheet).itemView(index);
    return item->geometry().center();
  }
};

TEST_F(PaletteEditorTypesCollectionInputTest, TheFirstArrowSelectsAnEndAndTheCommandKeysActOnlyWhenThePresenterCan) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  plexa_app::PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  const struct {
    Qt::Key key;
    std::int64_t selected;
  } firstArrows[] = {{Qt::Key_Down, 0}, {Qt::Key_Right, 0}, {Qt::Key_Up, 2}, {Qt::Key_Left, 2}};
  for (const auto& arrow : firstArrows) {
    select(*sheet, {});
    grid.setFocus();
    QTest::keyClick(&grid, arrow.key);
    settle();
    EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{arrow.selected}))
        << arrow.key;
  }
  // With a selection the arrows step as before.
  QTest::keyClick(&grid, Qt::Key_Left);
  settle();
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{1}));

  // Keypad Enter is not Return: it goes on to the sheet's default button, which is disabled.
  QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), &grid);
  QTest::keyClick(&grid, Qt::Key_Return);
  settle();
  plexa_app::BaseTypeEditorFormViewController* form = sheet->editorViewController()
                                                          .typeEditorPaneViewController()
                                                          .typeEditorViewController()
                                                          .formViewController()
                                                          .innerViewController();
  ASSERT_TRUE(form);
  EXPECT_EQ(QApplication::focusWidget(), form->initialFirstResponder()) << "Return edits the selected type's title";

  // Escape clears a selection; with none it reaches the sheet, which cancels.
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Escape);
  settle();
  EXPECT_TRUE(editorState(*sheet).viewState.selectionIndices.empty());
  EXPECT_TRUE(sheet->isVisible());
  QPointer<plexa_app::PaletteEditorWindow> watched(sheet);
  QTest::keyClick(&grid, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(watched && watched->isVisible());
}

TEST_F(PaletteEditorTypesCollectionInputTest, DeleteKeysDeleteUnusedTypesAndAskForAMixedSelection) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  plexa_app::PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  select(*sheet, {2});
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Backspace);
  settle();
  EXPECT_EQ(grid.numberOfItems(), 2);
  select(*sheet, {0, 1});
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Delete);
  settle();
  panewerk::Popover* popover = sheet->editorViewController().typesDeleteConfirmationViewController().popover();
  EXPECT_TRUE(popover && popover->isShown());
  EXPECT_EQ(grid.numberOfItems(), 2);
}

TEST_F(PaletteEditorTypesCollectionInputTest, RightOrMetaPressesSelectForTheMenuAndDeleteIsRetitled) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  plexa_app::PaletteEditorTypesCollectionView& grid = gridOf(*sheet);

  // Types 0 (used) and 1 selected: a right press on one of them keeps both for the menu.
  select(*sheet, {0, 1});
  const auto itemMenu = menuAfterPress(grid, cardCentre(*sheet, 1), Qt::RightButton);
  EXPECT_EQ(itemMenu, (std::vector<std::pair<QString, QString>>{
                          {"duplicate", "Duplicate"}, {"delete", "Delete"}, {"revertChanges", "Revert Changes"}}));
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{0, 1}));
  EXPECT_EQ(QApplication::focusWidget(), &grid);
  // The used type alone cannot go: its Delete says why.
  select(*sheet, {2});
  const auto usedMenu = menuAfterPress(grid, cardCentre(*sheet, 0), Qt::RightButton);
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{0}));
  ASSERT_EQ(usedMenu.size(), 3u);
  EXPECT_EQ(usedMenu[1].second, QStringLiteral("Delete (Type in Use)"));

  // Meta with a left press on an unselected type selects it alone.
  const auto metaMenu = menuAfterPress(grid, cardCentre(*sheet, 2), Qt::LeftButton, Qt::MetaModifier);
  EXPECT_EQ(metaMenu.size(), 3u);
  if (metaMenu.size() == 3u) {
    EXPECT_EQ(metaMenu[1].second, QStringLiteral("Delete"));
  }
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{2}));

  // Empty space clears the selection and offers New Type and Select All.
  const QPoint empty(grid.width() - 4, grid.height() - 4);
  ASSERT_FALSE(grid.itemAt(empty));
  const auto emptyMenu = menuAfterPress(grid, empty, Qt::RightButton);
  EXPECT_EQ(emptyMenu,
            (std::vector<std::pair<QString, QString>>{{"newType", "New Type"}, {"selectAll", "Select All"}}));
  EXPECT_TRUE(editorState(*sheet).viewState.selectionIndices.empty());

  // The menu's Select All selects every type.
  std::unique_ptr<QMenu> menu = plexa_app::makePaletteEditorTypesContextMenu(grid.presenter(), false, grid.numberOfItems());
  menu->findChild<QAction*>("selectAll")->trigger();
  settle();
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{0, 1, 2}));
}

}  // namespace
}  // namespace plexa_app_palette_editor_sheet_test
