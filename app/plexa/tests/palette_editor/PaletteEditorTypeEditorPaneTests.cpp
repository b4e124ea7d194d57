// The palette editor's type-editor pane: the hint without a selection, the editor with one, the
// focus moved into the form, Escape inside the pane, Undo passed on from an untouched title field,
// and the Tab order through the pane.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PaletteEditorSheetTestSupport.h"
#include "panewerk/factories/SegmentedControl.h"
#include "plexa_app/palette_editor/PaletteEditorFrameViews.h"
#include "plexa_app/palette_editor/PaletteEditorTypeEditorPane.h"
#include "plexa_app/type_editor/TypeEditorViewController.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace plexa_app_palette_editor_sheet_test {
namespace {

using plexa_app::PaletteEditorTypeEditorPaneViewController;

class PaletteEditorTypeEditorPaneTest : public PaletteEditorOpenSheetTest {
 protected:
  static PaletteEditorTypeEditorPaneViewController& paneOf(plexa_app::PaletteEditorWindow& sheet) {
    return sheet.editorViewController().typeEditorPaneViewController();
  }
  static QWidget* titleFieldOf(plexa_app::PaletteEditorWindow& sheet) {
    plexa_app::BaseTypeEditorFormViewController* form =
        paneOf(sheet).typeEditorViewController().formViewController().innerViewController();
    return form ? form->initialFirstResponder() : nullptr;
  }
};

TEST_F(PaletteEditorTypeEditorPaneTest, ShowsTheHintWithoutASelectionAndTheEditorWithOneAtAFixedWidth) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  PaletteEditorTypeEditorPaneViewController& pane = paneOf(*sheet);
  QWidget& editor = pane.typeEditorViewController().view();
  auto* hint = pane.emptySelectionView().findChild<QLabel*>("paletteEditorEmptySelectionLabel");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->text(), QStringLiteral("Select a type to edit its attributes."));
  EXPECT_TRUE(hint->isVisible());
  // However many lines the hint wraps into, they all fit its height.
  EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
  EXPECT_FALSE(editor.isVisible());
  EXPECT_TRUE(pane.view().isAncestorOf(&editor));

  select(*sheet, {1});
  EXPECT_FALSE(pane.emptySelectionView().isVisible());
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(titleFieldOf(*sheet) && titleFieldOf(*sheet)->isVisible());

  for (const int width : {900, 1400}) {
    sheet->resize(width, sheet->height());
    settle();
    EXPECT_EQ(pane.contentView().width(), 336) << width;
  }
}

TEST_F(PaletteEditorTypeEditorPaneTest, AFocusRequestFocusesTheTitleFieldAndEscapeThereDeselectsButKeepsTheSheet) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  select(*sheet, {2});
  ASSERT_TRUE(gridOf(*sheet).presenter()->canMoveFocusToTypeEditor());
  gridOf(*sheet).presenter()->moveFocusToTypeEditor();
  settle();
  QWidget* title = titleFieldOf(*sheet);
  ASSERT_TRUE(title);
  EXPECT_EQ(QApplication::focusWidget(), title);

  QTest::keyClick(title, Qt::Key_Escape);
  settle();
  EXPECT_TRUE(sheet->isVisible()) << "the pane took Escape, not the sheet";
  EXPECT_TRUE(editorState(*sheet).viewState.selectionIndices.empty());
  EXPECT_TRUE(paneOf(*sheet).emptySelectionView().isVisible());

  // With the focus in the grid, Escape is not the pane's: with nothing selected it reaches the sheet.
  gridOf(*sheet).setFocus();
  QPointer<plexa_app::PaletteEditorWindow> watched(sheet);
  QTest::keyClick(&gridOf(*sheet), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(watched && watched->isVisible());
}

TEST_F(PaletteEditorTypeEditorPaneTest, UndoInAnUntouchedTitleFieldUndoesTheEditorsLastStepAndNotTheDocuments) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  // Two steps in the editor: a new type, then another; the second stays selected.
  editorOf(*sheet).createNewType();
  settle();
  editorOf(*sheet).createNewType();
  settle();
  ASSERT_EQ(gridOf(*sheet).numberOfItems(), 5);
  ASSERT_EQ(editorState(*sheet).viewState.selectionIndices.size(), 1u);
  gridOf(*sheet).presenter()->moveFocusToTypeEditor();
  settle();
  QWidget* title = titleFieldOf(*sheet);
  ASSERT_TRUE(title);
  ASSERT_EQ(QApplication::focusWidget(), title);

  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 4) << "the editor's last step is undone";
  EXPECT_TRUE(editorState(*sheet).undoState.canUndo());
  EXPECT_FALSE(documentState().undoState.canUndo());
  EXPECT_EQ(plexa_model::palette(documentState().diagram).elementTypes().size(), 3u);
}

TEST_F(PaletteEditorTypeEditorPaneTest, TabGoesFromTheTypesIntoTheTypeEditorAndOnToTheBottomBar) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  select(*sheet, {0});
  plexa_app::PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  grid.setFocus();
  QWidget* plus = sheet->editorViewController().typesPaneViewController().bottomButtonsSegmentedControl().segmentButton(0);
  QWidget& pane = paneOf(*sheet).view();

  QTest::keyClick(&grid, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), titleFieldOf(*sheet)) << "the title field comes first";
  // On through the form's controls, then out of the pane to the bottom bar.
  int steps = 0;
  while (QApplication::focusWidget() && pane.isAncestorOf(QApplication::focusWidget()) && steps < 50) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ++steps;
  }
  EXPECT_GT(steps, 1);
  EXPECT_EQ(QApplication::focusWidget(), plus);
}

}  // namespace
}  // namespace plexa_app_palette_editor_sheet_test
