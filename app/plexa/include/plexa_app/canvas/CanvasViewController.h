#pragma once

// Makes the canvas's three views of a document window (scroll view, its white clip view, the
// canvas view) on first use and scrolls them for the presenter: to a point it names, or by a
// distance its event handlers ask for, never animated. The document's first content is brought
// into sight. The views belong to the window they are
// put in; the controller only points at them. Main thread only.

#include <memory>
#include <vector>

#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "reactive/Disposable.h"

#include <QPointer>

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class CanvasClipView;
class CanvasScrollView;
class CanvasView;
class ClipboardController;

class CanvasViewController {
 public:
  CanvasViewController(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter,
                       std::shared_ptr<vellox_qt::QtRenderer> renderer,
                       std::shared_ptr<ClipboardController> clipboardController);
  // Deletes the views when no window took them.
  ~CanvasViewController();
  CanvasViewController(const CanvasViewController&) = delete;
  CanvasViewController& operator=(const CanvasViewController&) = delete;

  const std::shared_ptr<plexa_core::CanvasViewPresenter>& presenter() const { return presenter_; }

  // The controller's view: the scroll view. Making it makes the clip view, then the canvas view.
  CanvasScrollView* view() { return scrollView(); }
  CanvasScrollView* scrollView();
  CanvasClipView* clipView();
  CanvasView* canvasView();

 private:
  std::shared_ptr<plexa_core::CanvasViewPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  std::shared_ptr<ClipboardController> clipboardController_;
  QPointer<CanvasClipView> clipView_;
  QPointer<CanvasView> canvasView_;
  QPointer<CanvasScrollView> scrollView_;
  bool madeViews_ = false;
  bool hasShownInitialContent_ = false;
  std::vector<reactive::ScopedDisposable> observations_;
};

}  // namespace plexa_app
