#pragma once

// The palette editor's right-hand pane: the type editor of the selected type, or a short hint
// while there is no type to edit. As wide as a four-column grid of cards whatever the sheet's
// size. It moves the focus into the form when its presenter asks, and Escape pressed with the
// focus inside it deselects (the sheet stays open). Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypeEditorPanePresenter.h"
#include "reactive/Disposable.h"

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "panewerk/undo/UndoContinuation.h"
#include "plexa_app/version/UIStyle.h"

class QLabel;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class PaletteEditorPaneView;
class TypeEditorViewController;

// Passes the type editor's Undo and Redo on to the editor's history once the title field has
// none of its own left. Holds the presenter weakly.
panewerk::UndoContinuationProvider paletteEditorUndoContinuationProvider(
    const std::shared_ptr<plexa_core::PaletteEditorPresenter>& presenter);

class PaletteEditorTypeEditorPaneView final : public QWidget {
 public:
  using QWidget::QWidget;

  std::function<void()> didPressEscapeCallback;

 protected:
  // Escape that the focused control inside the pane left alone reaches here.
  void keyPressEvent(QKeyEvent* event) override;
};

class PaletteEditorEmptySelectionView final : public QWidget {
 public:
  static constexpr int minPadding = 20;
  explicit PaletteEditorEmptySelectionView(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void updateIcon();

  QLabel* iconView_ = nullptr;
};

class PaletteEditorTypeEditorPaneViewController {
 public:
  PaletteEditorTypeEditorPaneViewController(std::shared_ptr<plexa_core::PaletteEditorTypeEditorPanePresenter> presenter,
                                            UIStyle uiStyle,
                                            std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider,
                                            std::shared_ptr<vellox_qt::QtRenderer> renderer);
  ~PaletteEditorTypeEditorPaneViewController();
  PaletteEditorTypeEditorPaneViewController(const PaletteEditorTypeEditorPaneViewController&) = delete;
  PaletteEditorTypeEditorPaneViewController& operator=(const PaletteEditorTypeEditorPaneViewController&) = delete;

  // The pane's frame, made on first use with both children; deleted with the widget that takes it.
  PaletteEditorPaneView& view();
  PaletteEditorTypeEditorPaneView& contentView();
  PaletteEditorEmptySelectionView& emptySelectionView();
  TypeEditorViewController& typeEditorViewController();

  // Four card widths and the grid's regular insets.
  static int paneWidth();

  // Called a turn after the type editor changed its form, whose controls then join the Tab order.
  std::function<void()> keyViewsDidChangeCallback;

 private:
  void focusTypeEditor();

  std::shared_ptr<plexa_core::PaletteEditorTypeEditorPanePresenter> presenter_;
  UIStyle uiStyle_;
  std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  QPointer<PaletteEditorPaneView> view_;
  QPointer<PaletteEditorTypeEditorPaneView> contentView_;
  QPointer<PaletteEditorEmptySelectionView> emptySelectionView_;
  std::unique_ptr<TypeEditorViewController> typeEditorViewController_;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_app
