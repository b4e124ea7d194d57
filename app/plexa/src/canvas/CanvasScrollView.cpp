#include "plexa_app/canvas/CanvasScrollView.h"

#include "plexa_app/canvas/CanvasView.h"
#include "streamwerk/controls/ScrollAreaSignals.h"
#include "vellox_qt/conversions/QtConversions.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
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
  // The canvas view covers the clip view, whatever the frame's size.
  canvasView->setParent(clipView);
  canvasView->move(0, 0);
  canvasView->resize(clipView->size());
  canvasView->show();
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

CanvasScrollView::~CanvasScrollView() {
  // A scroll that never got there has nothing to complete.
  scrollAnimationCompletion_ = nullptr;
  if (scrollAnimation_) scrollAnimation_->stop();
}

CanvasView* CanvasScrollView::canvasView() const { return canvasView_; }

bool CanvasScrollView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clipView_ && event->type() == QEvent::Resize) {
    // Qt lays the scroll bars out first, so the viewport's new size is final here.
    if (canvasView_) canvasView_->resize(clipView_->size());
    updateScrollRanges();
    sendVisibleSizeIfChanged();
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

QRectF CanvasScrollView::documentVisibleRect() const {
  if (!canvasView_ || !clipView_) return {};
  return QRectF(canvasView_->documentOrigin(), QSizeF(clipView_->size()));
}

void CanvasScrollView::sendVisibleSizeIfChanged() {
  if (!clipView_) return;
  const QSizeF size(clipView_->size());
  if (lastSentVisibleSize_ == size) return;
  lastSentVisibleSize_ = size;
  presenter_->setScrollRectSize(vellox_qt::sizeFromQt(size));
  if (showsContentWhenSized_ && !size.isEmpty()) scrollToShowContent();
}

void CanvasScrollView::scrollToShowContent() {
  if (!lastSentVisibleSize_ || lastSentVisibleSize_->isEmpty()) {
    showsContentWhenSized_ = true;
    return;
  }
  showsContentWhenSized_ = false;
  const QSizeF visible = *lastSentVisibleSize_;
  const QRectF content = vellox_qt::toQt(presenter_->currentGeometryProperty().value().contentRect);
  const auto axis = [](qreal start, qreal length, qreal visibleLength) {
    return length + 2 * contentMargin <= visibleLength ? start + (length - visibleLength) / 2 : start - contentMargin;
  };
  scrollToDocumentPoint(QPointF(axis(content.x(), content.width(), visible.width()),
                                axis(content.y(), content.height(), visible.height())));
}

void CanvasScrollView::applyFrame(const vellox::Rect& frame) {
  if (lastFrame_ == frame || !canvasView_) return;
  lastFrame_ = frame;
  documentSize_ = QSizeF(std::ceil(frame.width()), std::ceil(frame.height()));
  updateScrollRanges();
}

// The ranges follow the frame at once: the presenter scrolls right after a new frame.
void CanvasScrollView::updateScrollRanges() {
  if (!canvasView_ || !clipView_) return;
  const QSizeF visible(clipView_->size());
  const qreal rangeX = std::max<qreal>(0, documentSize_.width() - visible.width());
  const qreal rangeY = std::max<qreal>(0, documentSize_.height() - visible.height());
  // Half of what a scroll bar holds, so that adding a page never overflows.
  constexpr qreal largestRange = std::numeric_limits<int>::max() / 2;
  scrollUnit_ = std::max<qreal>(1, std::ceil(std::max(rangeX, rangeY) / largestRange));
  const auto steps = [this](qreal length) { return static_cast<int>(std::ceil(length / scrollUnit_)); };
  horizontalScrollBar()->setRange(0, steps(rangeX));
  horizontalScrollBar()->setPageStep(std::max(1, steps(visible.width())));
  horizontalScrollBar()->setSingleStep(std::max(1, steps(wheelLineStep)));
  verticalScrollBar()->setRange(0, steps(rangeY));
  verticalScrollBar()->setPageStep(std::max(1, steps(visible.height())));
  verticalScrollBar()->setSingleStep(std::max(1, steps(wheelLineStep)));
  // A range that shrank may have moved a bar; a frame that grew may leave the origin as it was.
  canvasView_->setDocumentOrigin(scrollBarsOrigin());
}

QPointF CanvasScrollView::scrollBarsOrigin() const {
  const QSizeF visible = clipView_ ? QSizeF(clipView_->size()) : QSizeF();
  const auto origin = [this](const QScrollBar& bar, qreal document, qreal visibleLength) {
    return std::clamp<qreal>(bar.value() * scrollUnit_, 0, std::max<qreal>(0, document - visibleLength));
  };
  return QPointF(origin(*horizontalScrollBar(), documentSize_.width(), visible.width()),
                 origin(*verticalScrollBar(), documentSize_.height(), visible.height()));
}

void CanvasScrollView::scrollContentsBy(int, int) {
  if (canvasView_) canvasView_->setDocumentOrigin(scrollBarsOrigin());
}

QPointF CanvasScrollView::constrainedScrollPoint(QPointF point) const {
  // The scroll bars' ranges are the constraint, in whole steps of theirs.
  const auto constrain = [this](const QScrollBar& bar, qreal value) {
    return static_cast<qreal>(std::clamp<long long>(std::llround(value / scrollUnit_), bar.minimum(), bar.maximum())) *
           scrollUnit_;
  };
  return QPointF(constrain(*horizontalScrollBar(), point.x()), constrain(*verticalScrollBar(), point.y()));
}

void CanvasScrollView::setScrollPoint(QPointF point) {
  horizontalScrollBar()->setValue(static_cast<int>(std::llround(point.x() / scrollUnit_)));
  verticalScrollBar()->setValue(static_cast<int>(std::llround(point.y() / scrollUnit_)));
}

void CanvasScrollView::finishRunningScroll() {
  if (!scrollAnimation_) return;
  QVariantAnimation* animation = scrollAnimation_;
  scrollAnimation_ = nullptr;
  std::function<void()> completion = std::exchange(scrollAnimationCompletion_, nullptr);
  animation->stop();
  animation->deleteLater();
  if (completion) completion();
}

void CanvasScrollView::scrollToDocumentPoint(QPointF point, bool animated, std::function<void()> completion) {
  if (!canvasView_) return;
  finishRunningScroll();
  updateScrollRanges();
  const QPointF target = constrainedScrollPoint(point);
  if (!animated) {
    setScrollPoint(target);
    if (completion) completion();
    return;
  }
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(animatedScrollMilliseconds);
  animation->setStartValue(documentVisibleRect().topLeft());
  animation->setEndValue(target);
  QObject::connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    setScrollPoint(value.toPointF());
  });
  QObject::connect(animation, &QAbstractAnimation::finished, this, [this, animation] {
    if (scrollAnimation_ != animation) return;
    finishRunningScroll();
  });
  scrollAnimation_ = animation;
  scrollAnimationCompletion_ = std::move(completion);
  animation->start();
}

void CanvasScrollView::scrollToDocumentRect(QRectF rect, bool animated, std::function<void(bool)> completion) {
  if (!canvasView_) return;
  const QRectF visible = documentVisibleRect();
  if (visible.contains(rect)) {
    if (completion) completion(false);
    return;
  }
  const QPointF target(std::max(std::min(rect.left(), visible.left()), rect.right() - visible.width()),
                       std::max(std::min(rect.top(), visible.top()), rect.bottom() - visible.height()));
  scrollToDocumentPoint(target, animated, [completion = std::move(completion)] {
    if (completion) completion(true);
  });
}

void CanvasScrollView::wheelEvent(QWheelEvent* event) {
  // Both axes at once: Qt's own handling would take the dominant one only.
  QPointF delta;
  if (!event->pixelDelta().isNull()) {
    delta = -QPointF(event->pixelDelta());
  } else {
    delta = -QPointF(event->angleDelta()) / 120.0 * QApplication::wheelScrollLines() * wheelLineStep;
    // A wheel that turns only one way scrolls sideways with Shift, as elsewhere on the desktop.
    if (event->modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0) delta = QPointF(delta.y(), 0);
  }
  if (delta.isNull()) {
    event->ignore();
    return;
  }
  finishRunningScroll();
  setScrollPoint(constrainedScrollPoint(documentVisibleRect().topLeft() + delta));
  event->accept();
}

}  // namespace plexa_app
