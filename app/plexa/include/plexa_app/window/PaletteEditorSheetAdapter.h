#pragma once

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"
#include "plexa_app/version/UIStyle.h"
#include "plexa_app/window/PaletteEditorSheet.h"

#include <memory>

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

// The document's palette editor presenter as the sheet sees it: its signals are the core
// presenter's, which the adapter keeps for as long as the sheet keeps the adapter.
class PaletteEditorSheetAdapter final : public PaletteEditorSheetPresenter {
 public:
  explicit PaletteEditorSheetAdapter(std::shared_ptr<plexa_core::PaletteEditorPresenter> editor);

  // For the palette editor window's panes and commands.
  const std::shared_ptr<plexa_core::PaletteEditorPresenter>& editorPresenter() const { return editor_; }

  reactive::Signal<DiscardCompletion> wantsShowDiscardAlertSignal() override;
  reactive::Signal<std::monostate> wantsCloseSheetSignal() override;

 private:
  std::shared_ptr<plexa_core::PaletteEditorPresenter> editor_;
};

// Makes the palette editor window for the adapter a document shows its sheet with; any other
// presenter is a programming error.
PaletteEditorWindowFactory paletteEditorWindowFactory(UIStyle uiStyle, std::shared_ptr<vellox_qt::QtRenderer> renderer);

}  // namespace plexa_app
