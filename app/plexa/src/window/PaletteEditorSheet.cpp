#include "plexa_app/window/PaletteEditorSheet.h"

#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Disposable.h"
#include "reactive/Scheduler.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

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

// The sheet's window until the palette editor window exists: an empty body above the buttons
// row. Escape and the close button reach `reject`, which asks the presenter instead of closing:
// only its close request ends the sheet.
class PaletteEditorPlaceholderWindow final : public QDialog {
 public:
  // Layout of the buttons row, in pixels.
  static constexpr int bodyPadding = 20;
  static constexpr int panesToButtonsRowSpacing = 20;
  static constexpr int bottomButtonMinWidth = 90;
  static constexpr int changeCountBadgeSpacing = 10;

  PaletteEditorPlaceholderWindow(const std::shared_ptr<PaletteEditorSheetPresenter>& presenter, QWidget& documentWindow)
      : QDialog(&documentWindow), presenter_(presenter) {
    setWindowTitle(localizedQString("paletteEditor.windowTitle", "Document Palette"));
    setWindowModality(Qt::WindowModal);

    auto* cancel = new QPushButton(localizedQString("paletteEditor.buttons.cancel", "Cancel"));
    cancel->setObjectName("paletteEditorCancelButton");
    auto* discard = new QPushButton(localizedQString("paletteEditor.buttons.discard", "Discard"));
    discard->setObjectName("paletteEditorDiscardButton");
    auto* apply = new QPushButton(localizedQString("paletteEditor.buttons.apply", "Apply"));
    apply->setObjectName("paletteEditorApplyButton");
    auto* badge = new QLabel;
    badge->setObjectName("paletteEditorChangeCountBadge");
    for (QPushButton* button : {cancel, discard, apply}) {
      button->setMinimumWidth(bottomButtonMinWidth);
      // Return goes to Apply alone.
      button->setAutoDefault(false);
    }
    apply->setDefault(true);

    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(cancel);
    buttonsRow->addWidget(discard);
    buttonsRow->addStretch(1);
    buttonsRow->addWidget(badge);
    buttonsRow->addSpacing(changeCountBadgeSpacing);
    buttonsRow->addWidget(apply);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(bodyPadding, bodyPadding, bodyPadding, bodyPadding);
    layout->setSpacing(panesToButtonsRowSpacing);
    layout->addStretch(1);
    layout->addLayout(buttonsRow);

    std::weak_ptr<PaletteEditorSheetPresenter> weakPresenter = presenter;
    connect(cancel, &QPushButton::clicked, this, [weakPresenter] {
      if (auto presenter = weakPresenter.lock()) presenter->cancel();
    });
    connect(discard, &QPushButton::clicked, this, [weakPresenter] {
      if (auto presenter = weakPresenter.lock()) presenter->discard();
    });
    connect(apply, &QPushButton::clicked, this, [weakPresenter] {
      if (auto presenter = weakPresenter.lock()) presenter->apply();
    });

    bindVisible(presenter->showsCancelButtonProperty(), cancel);
    bindVisible(presenter->showsDiscardButtonProperty(), discard);
    bindVisible(presenter->showsChangeCountBadgeProperty(), badge);
    QPointer<QPushButton> weakApply(apply);
    bindings_.emplace_back(presenter->isApplyButtonEnabledProperty().producer().start([weakApply](bool enabled) {
      if (weakApply) weakApply->setEnabled(enabled);
    }));
    QPointer<QLabel> weakBadge(badge);
    bindings_.emplace_back(
        presenter->changeCountBadgeValueProperty().producer().start([weakBadge](std::int64_t count) {
          if (weakBadge) weakBadge->setText(QString::number(count));
        }));
  }

  // Escape and the window's close button: Cancel or Discard, whichever the row shows.
  void reject() override {
    std::shared_ptr<PaletteEditorSheetPresenter> presenter = presenter_.lock();
    if (!presenter) return;
    if (presenter->showsCancelButtonProperty().value())
      presenter->cancel();
    else
      presenter->discard();
  }

 private:
  void bindVisible(const reactive::Property<bool>& shows, QWidget* widget) {
    QPointer<QWidget> weakWidget(widget);
    bindings_.emplace_back(shows.producer().start([weakWidget](bool visible) {
      if (weakWidget) weakWidget->setVisible(visible);
    }));
  }

  std::weak_ptr<PaletteEditorSheetPresenter> presenter_;
  std::vector<reactive::ScopedDisposable> bindings_;
};

}  // namespace

QDialog* makePlaceholderPaletteEditorWindow(const std::shared_ptr<PaletteEditorSheetPresenter>& presenter,
                                            QWidget& documentWindow) {
  return new PaletteEditorPlaceholderWindow(presenter, documentWindow);
}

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
