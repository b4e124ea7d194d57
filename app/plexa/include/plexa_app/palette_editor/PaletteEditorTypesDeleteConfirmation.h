#pragma once

// The popover under the types pane's minus button that explains why used types stay and offers to
// delete only the unused ones of the selection. Return confirms; Escape or a press outside closes
// it without deleting anything. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesPanePresenter.h"
#include "reactive/Disposable.h"

#include <memory>

#include <QWidget>

class QPushButton;

namespace panewerk {
class Popover;
}

namespace plexa_app {

class PaletteEditorTypesDeleteConfirmationView final : public QWidget {
 public:
  static constexpr int width = 235;
  static constexpr int titleFontSize = 13;
  static constexpr int messageFontSize = 11;
  static constexpr int spacingBetweenMessageAndButton = 10;
  static constexpr int padding = 20;

  explicit PaletteEditorTypesDeleteConfirmationView(
      std::shared_ptr<plexa_core::PaletteEditorTypesDeleteConfirmationPresenter> presenter, QWidget* parent = nullptr);

  QPushButton& button() const { return *button_; }
  // Escape closes the popover the view is in.
  std::function<void()> didPressEscapeCallback;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::shared_ptr<plexa_core::PaletteEditorTypesDeleteConfirmationPresenter> presenter_;
  QPushButton* button_ = nullptr;
};

class PaletteEditorTypesDeleteConfirmationViewController {
 public:
  PaletteEditorTypesDeleteConfirmationViewController();
  ~PaletteEditorTypesDeleteConfirmationViewController();
  PaletteEditorTypesDeleteConfirmationViewController(const PaletteEditorTypesDeleteConfirmationViewController&) = delete;
  PaletteEditorTypesDeleteConfirmationViewController& operator=(const PaletteEditorTypesDeleteConfirmationViewController&) =
      delete;

  // Shows a new confirmation for the presenter under `anchor`, replacing one still shown.
  void show(std::shared_ptr<plexa_core::PaletteEditorTypesDeleteConfirmationPresenter> presenter, QWidget& anchor);
  void close();
  panewerk::Popover* popover() const { return popover_.get(); }
  PaletteEditorTypesDeleteConfirmationView* view() const;

 private:
  std::unique_ptr<panewerk::Popover> popover_;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_app
