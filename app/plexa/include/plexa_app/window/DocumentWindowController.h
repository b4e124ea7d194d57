#pragma once

// Owns what a document window shows and answers the requests that concern the whole window:
// the continuous tracking of an interaction, the beep, and the palette popover at the canvas or
// at the toolbar. The window's frame is saved under "Document Window"
// and restored for the next new window; further windows cascade from the last one.
//
// The controller lives as long as its window (it is the window's child object). Left out: window
// tabs, the suppression of resize cursors at the window's edges during tracking (the mouse grab
// of a press keeps them away already), the touch bar (no counterpart here). Main thread only.

#include <memory>
#include <vector>

#include "plexa_app/version/UIStyle.h"
#include "plexa_core/presenters/DocumentPresenter.h"
#include "reactive/Disposable.h"

#include <QObject>
#include <QPointer>

class QSettings;

namespace panewerk {
class SettingsWriter;
}

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class CanvasViewController;
class ClipboardController;
class DocumentWindow;
class DocumentToolbarController;
class PalettePopoverController;
struct PaletteShowRequest;

class DocumentWindowController final : public QObject {
 public:
  // The key of the window frame in the settings.
  static constexpr const char* frameAutosaveName = "Document Window";
  // How far each new window is moved from the last one.
  static constexpr int cascadeOffset = 22;
  // The room kept in sight around a canvas point the palette opens at.
  static constexpr qreal paletteScrollPadding = 50;

  // `settings` keeps the frame, written through `settingsWriter` where there is one (the file is
  // then never synced on the main thread); none keeps nothing. `palettePopoverController` may be
  // null: one on the presenter and the renderer is made.
  DocumentWindowController(UIStyle uiStyle, std::shared_ptr<plexa_core::DocumentPresenter> presenter,
                           std::shared_ptr<QSettings> settings, std::shared_ptr<vellox_qt::QtRenderer> renderer,
                           std::shared_ptr<ClipboardController> clipboardController,
                           std::shared_ptr<PalettePopoverController> palettePopoverController = nullptr,
                           std::shared_ptr<panewerk::SettingsWriter> settingsWriter = nullptr);
  ~DocumentWindowController() override;

  // None once the window is being destroyed.
  DocumentWindow* documentWindow() const;
  CanvasViewController& canvasViewController() const { return *canvasViewController_; }
  PalettePopoverController& palettePopoverController() const { return *palettePopoverController_; }
  DocumentToolbarController& toolbarController() const { return *toolbarController_; }

  // Shows the palette popover: under a canvas point, below the toolbar item it was asked from or,
  // while that item is in the toolbar's overflow menu, at the window's top. A canvas point that
  // asks for scrolling is first brought into sight (after a live scroll has ended), animated,
  // and the popover opens when the scroll is done; nothing opens once the window is gone.
  void showPalette(const plexa_core::PaletteConfiguration& configuration);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeNewWindow();
  void saveFrame();

  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::DocumentPresenter> presenter_;
  std::shared_ptr<QSettings> settings_;
  std::shared_ptr<panewerk::SettingsWriter> settingsWriter_;
  std::shared_ptr<CanvasViewController> canvasViewController_;
  std::shared_ptr<PalettePopoverController> palettePopoverController_;
  std::unique_ptr<DocumentToolbarController> toolbarController_;
  // Watched as a plain widget: the window outlives its own type while it deletes its children.
  QPointer<QWidget> window_;
  std::vector<reactive::ScopedDisposable> observations_;
  // A canvas palette request waiting for a live scroll to end.
  reactive::ScopedDisposable pendingPaletteScroll_;
};

}  // namespace plexa_app
