#pragma once

// The palette editor as a sheet of the document window: its window comes from a factory, the
// presenter's discard question is asked as an alert on the sheet, and the presenter's close
// request ends the sheet a turn later. The sheet never closes itself. Main thread only.

#include <functional>
#include <memory>
#include <variant>

#include "reactive/Signal.h"

class QDialog;
class QMessageBox;
class QWidget;

namespace plexa_app {

// What the sheet needs of the palette editor's presenter.
class PaletteEditorSheetPresenter {
 public:
  using DiscardCompletion = std::function<void(bool discard)>;

  virtual ~PaletteEditorSheetPresenter() = default;
  // Each value asks whether to discard the edit; its completion is called once with the answer.
  virtual reactive::Signal<DiscardCompletion> wantsShowDiscardAlertSignal() = 0;
  virtual reactive::Signal<std::monostate> wantsCloseSheetSignal() = 0;
};

// Makes the sheet's window for the presenter, a child of the document window.
using PaletteEditorWindowFactory =
    std::function<QDialog*(const std::shared_ptr<PaletteEditorSheetPresenter>& presenter, QWidget& documentWindow)>;

// "Discard all changes made to the document palette?", Cancel (chosen by Return and Escape) and
// "Discard All Changes"; the completion hears true only for the second. A child of `sheet`.
QMessageBox* showPaletteEditorDiscardAlert(QWidget& sheet, PaletteEditorSheetPresenter::DiscardCompletion completion);

// Shows the sheet on the document window and returns it; it deletes itself when it ends, and
// keeps the presenter and its observations until then.
QDialog* showPaletteEditorSheet(QWidget& documentWindow, std::shared_ptr<PaletteEditorSheetPresenter> presenter,
                                const PaletteEditorWindowFactory& makeWindow);

}  // namespace plexa_app
