// The core before Qt: Qt's keyword macros would break its declarations.
#include "DocumentTestSupport.h"
#include "plexa_app/window/PaletteEditorSheetAdapter.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace plexa_app_document_test {
namespace {

using plexa_core::PaletteEditorPresenter;
using plexa_core::PaletteEditorTab;
using plexa_core::PaletteEditorTarget;

// The document's palette editor sheets, on its window.
std::vector<QDialog*> paletteEditorSheets(Document& document) {
  std::vector<QDialog*> sheets;
  for (QDialog* dialog : document.documentWindow()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
    if (dialog->isVisible()) sheets.push_back(dialog);
  return sheets;
}

QPushButton* sheetButton(QDialog& sheet, const char* name) { return sheet.findChild<QPushButton*>(name); }

QAbstractButton* alertButton(QDialog& sheet, const QString& title) {
  auto* alert = sheet.findChild<QMessageBox*>();
  if (!alert) return nullptr;
  for (QAbstractButton* button : alert->buttons())
    if (button->text() == title) return button;
  return nullptr;
}

bool samePalette(const plexa_model::Palette& one, const plexa_model::Palette& other) {
  return one.elementTypes() == other.elementTypes() && one.relationshipTypes() == other.relationshipTypes();
}

void finishTurns() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DocumentPaletteEditorTest : public DocumentsTest {
 protected:
  std::shared_ptr<Document> openSample() {
    std::shared_ptr<Document> document = controller().openFile(sampleCopy());
    EXPECT_TRUE(document);
    finishTurns();
    finishTurns();
    return document;
  }

  // Shows the sheet as the document does, keeping a weak hold on the editor presenter it is made
  // with, so the test can edit the palette the way the editor's panes will.
  QPointer<QDialog> showEditor(Document& shown, std::weak_ptr<PaletteEditorPresenter>& made) {
    return shown.showPaletteEditor(
        std::nullopt, [&made, &shown](const std::shared_ptr<plexa_app::PaletteEditorSheetPresenter>& presenter, QWidget& window) {
          auto adapter = std::dynamic_pointer_cast<plexa_app::PaletteEditorSheetAdapter>(presenter);
          EXPECT_TRUE(adapter);
          if (adapter) made = adapter->editorPresenter();
          return plexa_app::paletteEditorWindowFactory(shown.uiStyle(), shown.renderer())(presenter, window);
        });
  }

  // The sample, its palette, and the editor's sheet shown on it.
  void openSampleWithEditor() {
    document = openSample();
    ASSERT_TRUE(document);
    before = plexa_model::palette(state(*document).diagram);
    sheet = showEditor(*document, editor);
    ASSERT_TRUE(sheet);
    ASSERT_FALSE(editor.expired());
  }
  void TearDown() override {
    document.reset();
    DocumentsTest::TearDown();
  }

  static const plexa_core::DocumentState& state(Document& of) { return of.presenter()->store()->state(); }

  std::shared_ptr<Document> document;
  plexa_model::Palette before{{}, {}};
  std::weak_ptr<PaletteEditorPresenter> editor;
  QPointer<QDialog> sheet;
};

TEST_F(DocumentPaletteEditorTest, AnEditorRequestShowsTheSheetOnItsTargetAndCancelClosesIt) {
  document = openSample();
  ASSERT_TRUE(document);
  document->presenter()->makeFirstPaletteEditorRequestForwarder()(PaletteEditorTarget::tab(PaletteEditorTab::relationshipTypes));
  EXPECT_TRUE(paletteEditorSheets(*document).empty()) << "a turn later";
  finishTurns();

  const std::vector<QDialog*> sheets = paletteEditorSheets(*document);
  ASSERT_EQ(sheets.size(), 1u);
  sheet = sheets.front();
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  // The editor opened on the requested tab, and remembers it.
  EXPECT_EQ(preferences->value(plexa_core::preference_keys::paletteEditorSelectedTabIndex()), std::optional<std::int64_t>(1));
  QPushButton* cancel = sheetButton(*sheet, "paletteEditorCancelButton");
  ASSERT_TRUE(cancel);
  EXPECT_TRUE(cancel->isVisible());
  EXPECT_FALSE(sheetButton(*sheet, "paletteEditorApplyButton")->isEnabled());

  cancel->click();
  finishTurns();
  EXPECT_FALSE(sheet);
  EXPECT_FALSE(state(*document).undoState.canUndo());
  EXPECT_FALSE(isModified(*document));
}

TEST_F(DocumentPaletteEditorTest, AnAppliedPaletteIsOneUndoStepOfTheDocumentAndClosesTheSheet) {
  openSampleWithEditor();
  if (HasFatalFailure()) return;

  // Two steps in the editor: a new element type, and a new relationship type.
  editor.lock()->createNewType();
  editor.lock()->showRelationshipTypes();
  editor.lock()->createNewType();
  QPushButton* apply = sheetButton(*sheet, "paletteEditorApplyButton");
  ASSERT_TRUE(apply);
  EXPECT_TRUE(apply->isEnabled());
  EXPECT_FALSE(state(*document).undoState.canUndo()) << "nothing reaches the document before Apply";

  apply->click();
  const plexa_model::Palette after = plexa_model::palette(state(*document).diagram);
  EXPECT_EQ(after.elementTypes().size(), before.elementTypes().size() + 1);
  EXPECT_EQ(after.relationshipTypes().size(), before.relationshipTypes().size() + 1);
  ASSERT_EQ(state(*document).undoState.undoSteps().size(), 1u);
  EXPECT_EQ(state(*document).undoState.undoActionTitle(),
            plexa_core::DocumentUndoableActionTitle::of(plexa_core::DocumentUndoableActionTitle::Case::customizePalette));
  finishTurns();
  EXPECT_FALSE(sheet);
  EXPECT_TRUE(editor.expired()) << "the sheet let its presenter go";
  EXPECT_TRUE(isModified(*document));

  document->presenter()->store()->dispatch(plexa_core::DocumentAction::undo());
  EXPECT_TRUE(samePalette(plexa_model::palette(state(*document).diagram), before));
  EXPECT_FALSE(state(*document).undoState.canUndo());
}

TEST_F(DocumentPaletteEditorTest, DiscardClosesOnlyWhenTheAlertIsConfirmedAndLeavesTheDocumentAsItWas) {
  openSampleWithEditor();
  if (HasFatalFailure()) return;
  editor.lock()->createNewType();
  QPushButton* cancel = sheetButton(*sheet, "paletteEditorCancelButton");
  QPushButton* discard = sheetButton(*sheet, "paletteEditorDiscardButton");
  ASSERT_TRUE(cancel && discard);
  EXPECT_FALSE(cancel->isVisible());
  ASSERT_TRUE(discard->isVisible());

  // Declined: the sheet and its edit stay.
  discard->click();
  QAbstractButton* keep = alertButton(*sheet, "Cancel");
  ASSERT_TRUE(keep);
  keep->click();
  finishTurns();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_TRUE(editor.lock()->canUndo());

  discard->click();
  QAbstractButton* confirm = alertButton(*sheet, "Discard All Changes");
  ASSERT_TRUE(confirm);
  confirm->click();
  finishTurns();
  EXPECT_FALSE(sheet);
  EXPECT_TRUE(samePalette(plexa_model::palette(state(*document).diagram), before));
  EXPECT_FALSE(state(*document).undoState.canUndo());
  EXPECT_FALSE(isModified(*document));
}

}  // namespace
}  // namespace plexa_app_document_test
