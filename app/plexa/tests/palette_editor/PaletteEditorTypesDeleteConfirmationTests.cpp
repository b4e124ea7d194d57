// Deleting a selection of used and unused types: the confirmation under the minus button, Return
// deleting only the unused ones, and Escape or a press outside deleting nothing.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PaletteEditorSheetTestSupport.h"
#include "panewerk/factories/SegmentedControl.h"
#include "panewerk/popover/Popover.h"
#include "plexa_app/palette_editor/PaletteEditorTypesDeleteConfirmation.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace plexa_app_palette_editor_sheet_test {
namespace {

class PaletteEditorTypesDeleteConfirmationTest : public PaletteEditorOpenSheetTest {
 protected:
  static plexa_app::PaletteEditorTypesDeleteConfirmationViewController& confirmationOf(plexa_app::PaletteEditorWindow& sheet) {
    return sheet.editorViewController().typesDeleteConfirmationViewController();
  }
  static QToolButton* minusOf(plexa_app::PaletteEditorWindow& sheet) {
    return sheet.editorViewController().typesPaneViewController().bottomButtonsSegmentedControl().segmentButton(1);
  }
  // Types 0 (used by the box) and 1 selected, then the minus button.
  void askToDeleteUsedAndUnused(plexa_app::PaletteEditorWindow& sheet) {
    select(sheet, {0, 1});
    ASSERT_TRUE(minusOf(sheet));
    minusOf(sheet)->click();
    settle();
  }
};

TEST_F(PaletteEditorTypesDeleteConfirmationTest, ReturnDeletesOnlyTheUnusedTypesAndCloses) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  askToDeleteUsedAndUnused(*sheet);
  if (HasFatalFailure()) return;
  panewerk::Popover* popover = confirmationOf(*sheet).popover();
  ASSERT_TRUE(popover && popover->isShown());
  EXPECT_EQ(popover->shownEdge(), Qt::BottomEdge);
  plexa_app::PaletteEditorTypesDeleteConfirmationView* view = confirmationOf(*sheet).view();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->findChild<QLabel*>("title")->text(), QStringLiteral("Unable to delete all selected types."));
  EXPECT_EQ(view->findChild<QLabel*>("message")->text(),
            QStringLiteral("Only types that aren\u2019t used in the diagram can be removed from the palette."));
  EXPECT_EQ(view->button().text(), QStringLiteral("Delete Unused"));
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 3) << "nothing is deleted before the answer";

  QTest::keyClick(view, Qt::Key_Return);
  settle();
  EXPECT_FALSE(popover->isShown());
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 2) << "the unused type went, the used one stayed";
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{0}));
  EXPECT_TRUE(sheet->isVisible());
}

TEST_F(PaletteEditorTypesDeleteConfirmationTest, EscapeOrAPressOutsideDeletesNothing) {
  openDocument(3);
  if (HasFatalFailure()) return;
  plexa_app::PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  for (const bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape ? "Escape" : "a press outside");
    askToDeleteUsedAndUnused(*sheet);
    if (HasFatalFailure()) return;
    panewerk::Popover* popover = confirmationOf(*sheet).popover();
    ASSERT_TRUE(popover && popover->isShown());
    if (byEscape)
      QTest::keyClick(confirmationOf(*sheet).view(), Qt::Key_Escape);
    else
      QTest::mousePress(&gridOf(*sheet), Qt::LeftButton, {}, QPoint(2, 2));
    settle();
    if (!byEscape) QTest::mouseRelease(&gridOf(*sheet), Qt::LeftButton, {}, QPoint(2, 2));
    settle();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(gridOf(*sheet).numberOfItems(), 3);
    EXPECT_TRUE(sheet->isVisible()) << "Escape closed the popover only";
  }
}

}  // namespace
}  // namespace plexa_app_palette_editor_sheet_test
