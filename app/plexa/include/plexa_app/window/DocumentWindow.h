#pragma once

// A document's window: the canvas's scroll view fills its central widget, which is 600 by 400
// points when new and never smaller than 400 by 200. Tabs are not offered. The window is the
// parent of the document's sheets. The canvas has the keyboard focus when the window first shows.

#include <memory>

#include "plexa_core/presenters/DocumentPresenter.h"

#include <QMainWindow>
#include <QSize>

namespace plexa_app {

class CanvasViewController;

class DocumentWindow final : public QMainWindow {
 public:
  static constexpr QSize contentMinimumSize{400, 200};
  static constexpr QSize defaultContentSize{600, 400};

  DocumentWindow(std::shared_ptr<plexa_core::DocumentPresenter> presenter,
                 std::shared_ptr<CanvasViewController> canvasViewController);
  ~DocumentWindow() override;

  const std::shared_ptr<plexa_core::DocumentPresenter>& presenter() const { return presenter_; }
  const std::shared_ptr<CanvasViewController>& canvasViewController() const { return canvasViewController_; }

  // Sizes the window so that its content has the default size with the bars it has now, and
  // centres it on the screen. Called again once its menu bar and toolbar are in.
  void sizeAroundDefaultContent();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool hasBeenShown_ = false;
  std::shared_ptr<plexa_core::DocumentPresenter> presenter_;
  std::shared_ptr<CanvasViewController> canvasViewController_;
};

}  // namespace plexa_app
