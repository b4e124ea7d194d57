#pragma once

// A document's window: the canvas's scroll view fills its central widget, which is 600 by 400
// points when new and never smaller than 400 by 200. Tabs are not offered. The window is the
// parent of the document's sheets. The canvas has the keyboard focus when the window first shows.
// The window answers View ▸ Hide Toolbar / Show Toolbar: its toolbar has no customization sheet
// here, so it is shown or hidden whole.

#include <memory>

#include "plexa_core/presenters/DocumentPresenter.h"

#include <QMainWindow>
#include <QSize>

#include "plexa_app/routing/CommandRouter.h"

namespace plexa_app {

class CanvasViewController;

class DocumentWindow final : public QMainWindow, public CommandTarget {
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

  // The toolbar shown under the menu bar; none before it is added.
  QToolBar* toolbar() const;

  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;
  bool validateCommand(const Command& command, QAction& action) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool hasBeenShown_ = false;
  std::shared_ptr<plexa_core::DocumentPresenter> presenter_;
  std::shared_ptr<CanvasViewController> canvasViewController_;
};

}  // namespace plexa_app
