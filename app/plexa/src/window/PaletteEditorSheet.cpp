#include "plexa_app/window/PaletteEditorSheet.h"

#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Disposable.h"
#include "reactive/Scheduler.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <utility>
#include <vector>

namespace plexa_app {

namespace {

// Keeps the presenter and the observations of one sheet for as long as the sheet lives.
class PaletteEditorSheetKeeper final : public QObject {
 public:
  PaletteEditorSheetKeeper(QDialog& sheet, std::shared_ptr<PaletteEditorSheetPresenter> presenter)
      : QObject(&sheet), presenter(std::move(presenter)) {}

  std::shared_ptr<PaletteEditorSheetPresenter> presenter;
  std::vector<reactive::ScopedDisposable> observations;
};

QString localizedQString(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

}  // namespace

QMessageBox* showPaletteEditorDiscardAlert(QWidget& sheet, PaletteEditorSheetPresenter::DiscardCompletion completion) {
  auto* alert = new QMessageBox(&sheet);
  alert->setIcon(QMessageBox::Warning);
  alert->setText(localizedQString("paletteEditor.discardAlert.message", "Discard all changes made to the document palette?"));
  alert->setInformativeText(localizedQString("paletteEditor.discardAlert.informativeText", "You can\u2019t undo this action."));
  QPushButton* cancel =
      alert->addButton(localizedQString("paletteEditor.discardAlert.buttons.cancel", "Cancel"), QMessageBox::RejectRole);
  QPushButton* discard = alert->addButton(
      localizedQString("paletteEditor.discardAlert.buttons.discard", "Discard All Changes"), QMessageBox::DestructiveRole);
  // Return must not discard.
  alert->setDefaultButton(cancel);
  alert->setEscapeButton(cancel);
  alert->setWindowModality(Qt::WindowModal);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QPushButton> discardButton(discard);
  QObject::connect(alert, &QMessageBox::finished, alert,
                   [alert, discardButton, completion = std::move(completion), answered = false](int) mutable {
                     if (answered) return;
                     answered = true;
                     const bool discards = discardButton && alert->clickedButton() == discardButton.data();
                     if (completion) completion(discards);
                   });
  alert->open();
  return alert;
}

QDialog* showPaletteEditorSheet(QWidget& documentWindow, std::shared_ptr<PaletteEditorSheetPresenter> presenter,
                                const PaletteEditorWindowFactory& makeWindow) {
  // The sheet is asked for a turn before it opens: a question that came up on the window meanwhile
  // (a quit's, typed right after) is answered first, never hidden under a sheet.
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other->isVisible() && (other->windowModality() == Qt::ApplicationModal ||
                               (other->windowModality() == Qt::WindowModal && other->parentWidget() &&
                                other->parentWidget()->window() == documentWindow.window()))) {
      QApplication::beep();
      return nullptr;
    }
  QDialog* sheet = makeWindow(presenter, documentWindow);
  if (!sheet) return nullptr;
  sheet->setWindowModality(Qt::WindowModal);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  auto* keeper = new PaletteEditorSheetKeeper(*sheet, presenter);

  QPointer<QDialog> weakSheet(sheet);
  keeper->observations.emplace_back(presenter->wantsShowDiscardAlertSignal().observe(
      [weakSheet](const PaletteEditorSheetPresenter::DiscardCompletion& completion) {
        if (!weakSheet) {
          // Nothing to ask on: the edit stays.
          if (completion) completion(false);
          return;
        }
        showPaletteEditorDiscardAlert(*weakSheet, completion);
      }));
  QPointer<QWidget> weakWindow(&documentWindow);
  keeper->observations.emplace_back(
      presenter->wantsCloseSheetSignal()
          .delay(reactive::DateScheduler::Interval(0), reactive::mainQueueScheduler())
          .observe([weakSheet, weakWindow](const std::monostate&) {
            if (weakSheet && weakWindow) weakSheet->done(QDialog::Accepted);
          }));
  sheet->open();
  return sheet;
}

}  // namespace plexa_app
