#pragma once

// The type editor page of the palette popover: creates, duplicates or edits one type without
// leaving the canvas. It shows the type editor between a title and a bottom bar of Discard
// (Escape) and Use or Set (Return), and keeps the popover open while the user works in it:
// only a press into the document window's canvas area or on its toolbar's controls closes it.
// Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "logging/Logger.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorPresenter.h"
#include "reactive/Disposable.h"
#include "wayfold/navigation/WayfoldContentViewController.h"

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

class QObject;
class QPushButton;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class TypeEditorViewController;

class PaletteTypeEditorViewController final : public wayfold::WayfoldContentViewController {
 public:
  PaletteTypeEditorViewController(std::shared_ptr<plexa_core::PaletteTypeEditorPresenter> presenter,
                                  std::shared_ptr<vellox_qt::QtRenderer> renderer, logging::Logger logger);
  ~PaletteTypeEditorViewController() override;

  const std::shared_ptr<plexa_core::PaletteTypeEditorPresenter>& presenter() const { return presenter_; }
  // Made on first use, without an undo continuation: typing in the popover has no host history.
  TypeEditorViewController& editorViewController();
  // The buttons of the bottom bar built last; none before.
  QPushButton* discardButton() const { return discardButton_; }
  QPushButton* confirmButton() const { return confirmButton_; }
  // Whether presses are watched for closing the popover: while the page shows.
  bool isDismissalEventMonitorInstalled() const { return dismissalEventMonitor_ != nullptr; }

  QString topBarTitle() const override;
  QWidget* provideBottomBarView() override;
  QWidget* initialFirstResponder() const override;
  std::optional<panewerk::PopoverBehavior> popoverBehavior() const override;
  void willBeginTransitionFrom(wayfold::WayfoldContentViewController& page,
                               wayfold::WayfoldTransitionDirection direction) override;
  void willClosePopover() override;

  // Called by the view.
  void viewDidAppear();
  void viewWillDisappear();

  // Whether a press on `pressed` closes the popover shown in `popoverWindow`: a press in the
  // window the popover belongs to, inside its central widget or on a control of one of its
  // toolbars.
  static bool pressClosesPopover(const QWidget& popoverWindow, const QWidget& pressed);

 protected:
  std::unique_ptr<QWidget> makeView() override;

 private:
  void navigateBack();

  std::shared_ptr<plexa_core::PaletteTypeEditorPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  logging::Logger logger_;
  std::unique_ptr<TypeEditorViewController> editorViewController_;
  QPointer<QPushButton> discardButton_;
  QPointer<QPushButton> confirmButton_;
  std::unique_ptr<QObject> dismissalEventMonitor_;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_app
