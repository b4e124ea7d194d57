#include "plexa_app/window/PaletteEditorSheetAdapter.h"

#include <utility>

#include "plexa_app/palette_editor/PaletteEditorWindow.h"
#include "toolwerk/FatalError.h"

namespace plexa_app {

PaletteEditorSheetAdapter::PaletteEditorSheetAdapter(std::shared_ptr<plexa_core::PaletteEditorPresenter> editor)
    : editor_(std::move(editor)) {
  if (!editor_) toolwerk::fatalError("The palette editor sheet needs a palette editor presenter.");
}

reactive::Signal<PaletteEditorSheetPresenter::DiscardCompletion> PaletteEditorSheetAdapter::wantsShowDiscardAlertSignal() {
  return editor_->wantsShowDiscardAlertSignal();
}

reactive::Signal<std::monostate> PaletteEditorSheetAdapter::wantsCloseSheetSignal() {
  return editor_->wantsCloseSheetSignal();
}


PaletteEditorWindowFactory paletteEditorWindowFactory(UIStyle uiStyle, std::shared_ptr<vellox_qt::QtRenderer> renderer) {
  return [uiStyle, renderer = std::move(renderer)](const std::shared_ptr<PaletteEditorSheetPresenter>& presenter,
                                                   QWidget& documentWindow) -> QDialog* {
    auto adapter = std::dynamic_pointer_cast<PaletteEditorSheetAdapter>(presenter);
    if (!adapter) toolwerk::fatalError("The palette editor window needs the palette editor presenter of a document.");
    return new PaletteEditorWindow(uiStyle, adapter->editorPresenter(), renderer, &documentWindow);
  };
}

}  // namespace plexa_app
