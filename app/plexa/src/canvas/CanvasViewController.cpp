#include "plexa_app/canvas/CanvasViewController.h"

#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/rendering/QtRenderer.h"

#include <utility>

namespace plexa_app {

CanvasViewController::CanvasViewController(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter,
                                           std::shared_ptr<vellox_qt::QtRenderer> renderer,
                                           std::shared_ptr<ClipboardController> clipboardController)
    : presenter_(std::move(presenter)),
      renderer_(std::move(renderer)),
      clipboardController_(std::move(clipboardController)) {
  // Before any view exists: a scroll asked for meanwhile finds no view and does nothing. Until
  // the document's content has come (a new document's palette, an opened document's diagram),
  // the window shows the content instead of keeping the canvas origin where it was.
  observations_.emplace_back(presenter_->wantsScrollToPointSignal().observe([this](const vellox::Point& point) {
    if (!scrollView_) return;
    if (!hasShownInitialContent_) {
      const plexa_model::Diagram& diagram = presenter_->store().state().diagram;
      hasShownInitialContent_ = !diagram.data.elementTypes->empty() || !diagram.data.relationshipTypes->empty() ||
                                !diagram.data.elements->empty();
      scrollView_->scrollToShowContent();
      return;
    }
    scrollView_->scrollToDocumentPoint(vellox_qt::toQt(point));
  }));
  observations_.emplace_back(presenter_->didProduceScrollUIRequestSignal().observe(
      [this](const std::shared_ptr<const plexa_core::ScrollUIRequest>& request) {
        if (!scrollView_ || !request) return;
        scrollView_->scrollToDocumentPoint(scrollView_->documentVisibleRect().topLeft() +
                                           vellox_qt::toQtOffset(request->delta));
      }));
}

CanvasViewController::~CanvasViewController() {
  observations_.clear();
  if (scrollView_ && !scrollView_->parent()) delete scrollView_.data();
}

CanvasScrollView* CanvasViewController::scrollView() {
  if (!madeViews_) {
    madeViews_ = true;
    clipView_ = new CanvasClipView();
    canvasView_ = new CanvasView(presenter_, renderer_, clipboardController_);
    scrollView_ = new CanvasScrollView(presenter_, clipView_, canvasView_);
  }
  return scrollView_;
}

CanvasClipView* CanvasViewController::clipView() {
  scrollView();
  return clipView_;
}

CanvasView* CanvasViewController::canvasView() {
  scrollView();
  return canvasView_;
}

}  // namespace plexa_app
