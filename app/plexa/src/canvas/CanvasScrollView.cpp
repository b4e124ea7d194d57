#include "plexa_app/canvas/CanvasScrollView.h"

#include "plexa_app/canvas/CanvasView.h"
#include "streamwerk/controls/ScrollAreaSignals.h"
#include "vellox_qt/conversions/QtConversions.h"

#include <QEvent>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plexa_app {

CanvasClipView::CanvasClipView() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
}

CanvasScrollView::CanvasScrollView(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter, CanvasClipView* clipView,
                                   CanvasView* canvasView)
    : presenter_(std::move(presenter)), clipView_(clipView), canvasView_(canvasView) {
  setFrameShape(QFrame::NoFrame);
  setViewport(clipView);
  setWidgetResizable(false);
  setWidget(canvasView);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Always there: the canvas is always larger than the visible area, and scroll bars that came
  // and went would change the visible size the canvas is computed from.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setViewportMargins(0, 0, 0, 0);
  clipView->installEventFilter(this);

  // 1. Live scrolls.
  bindings_.emplace_back(streamwerk::willStartLiveScroll(*this).observe([this](const streamwerk::Empty&) {
    inLiveScroll_.setValue(true);
  }));
  bindings_.emplace_back(streamwerk::didEndLiveScroll(*this).observe([this](const streamwerk::Empty&) {
    inLiveScroll_.setValue(false);
  }));
  // 2. The visible size goes to the presenter from the viewport's resizes (eventFilter); a
  // scroller-style change resizes the viewport too.
  bindings_.emplace_back(streamwerk::scrollerStyleValues(*this).observe([this](const streamwerk::ScrollerStyle&) {
    sendVisibleSizeIfChanged();
  }));
  // 3. Geometry: its later values, each new frame applied to the canvas view.
  bindings_.emplace_back(presenter_->currentGeometryProperty().signal().observe(
      [this](const plexa_core::CanvasViewGeometry& geometry) { applyFrame(geometry.frameRect); }));
}

CanvasScrollView::~CanvasScrollView() = default;

CanvasView* CanvasScrollView::canvasView() const { return canvasView_; }

bool CanvasScrollView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clipView_ && event->type() == QEvent::Resize) {
    // Qt lays the scroll bars out first, so the viewport's new size is final here.
    sendVisibleSizeIfChanged();
  }
  return QScrollArea::eventFilter(watched, event);
}

QRectF CanvasScrollView::documentVisibleRect() const {
  if (!canvasView_ || !clipView_) return {};
  return QRectF(QPointF(-canvasView_->pos()), QSizeF(clipView_->size()));
}

void CanvasScrollView::sendVisibleSizeIfChanged() {
  if (!clipView_) return;
  const QSizeF size(clipView_->size());
  if (lastSentVisibleSize_ == size) return;
  lastSentVisibleSize_ = size;
  presenter_->setScrollRectSize(vellox_qt::sizeFromQt(size));
}

void CanvasScrollView::applyFrame(const vellox::Rect& frame) {
  if (lastFrame_ == frame || !canvasView_) return;
  lastFrame_ = frame;
  canvasView_->resize(static_cast<int>(std::ceil(frame.width())), static_cast<int>(std::ceil(frame.height())));
  updateScrollRanges();
}

// QScrollArea updates its ranges from the document view's resize event, which a hidden window
// defers; the presenter scrolls right after a new frame, so the ranges follow the frame at once.
void CanvasScrollView::updateScrollRanges() {
  if (!canvasView_ || !clipView_) return;
  const QSize visible = clipView_->size();
  const QSize document = canvasView_->size();
  horizontalScrollBar()->setRange(0, std::max(0, document.width() - visible.width()));
  horizontalScrollBar()->setPageStep(visible.width());
  verticalScrollBar()->setRange(0, std::max(0, document.height() - visible.height()));
  verticalScrollBar()->setPageStep(visible.height());
}

void CanvasScrollView::scrollToDocumentPoint(QPointF point) {
  if (!canvasView_) return;
  // The scroll bars' ranges are the clip view's constraint.
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(point.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(point.y())));
}

}  // namespace plexa_app
