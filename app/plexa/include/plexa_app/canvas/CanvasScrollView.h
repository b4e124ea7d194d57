#pragma once

// The scroll view of the canvas: it tells the presenter the size of the visible area, scrolls the
// canvas frame the presenter computes from it, reports live scrolls and scrolls to a point or a
// rectangle, at once or animated. Its viewport, the clip view, is white.
//
// The frame may be far larger than any widget Qt can make (16,777,215 pixels a side), so the
// canvas view only ever covers the viewport: the scroll bars stand for the frame (in units of
// several points each when the frame outgrows their integer range) and scrolling moves the part
// of the frame the canvas view shows, its document origin. "Document" coordinates below are the
// frame's: the canvas view's own plus that origin.
//
// The wheel scrolls both axes at once (a diagonal swipe goes diagonally). Left out for want of a
// counterpart in Qt: rubber-banding past the edges and flashing the scroll bars when the frame
// changes. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <QVariantAnimation>

namespace plexa_app {

class CanvasView;

// The viewport of the canvas's scroll view: only its white background.
class CanvasClipView final : public QWidget {
 public:
  CanvasClipView();
};

class CanvasScrollView final : public QAbstractScrollArea {
 public:
  // How long an animated scroll takes.
  static constexpr int animatedScrollMilliseconds = 300;
  // Points a wheel notch scrolls per line of the desktop's wheel setting.
  static constexpr qreal wheelLineStep = 20;

  // Takes the clip view and the canvas view in as its viewport and document view.
  CanvasScrollView(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter, CanvasClipView* clipView,
                   CanvasView* canvasView);
  ~CanvasScrollView() override;

  CanvasView* canvasView() const;
  CanvasClipView* clipView() const { return clipView_; }

  // True from the start of a live scroll (a gesture, a dragged scroll bar, a run of wheel steps)
  // until it ends.
  reactive::Property<bool> inLiveScrollProperty() const { return inLiveScroll_; }

  // The part of the frame that is visible, in document coordinates.
  QRectF documentVisibleRect() const;
  // The size of the frame the scroll bars stand for.
  QSizeF documentSize() const { return documentSize_; }
  // Points of the frame per step of a scroll bar: 1 until the frame outgrows their range.
  qreal scrollUnit() const { return scrollUnit_; }
  // Scrolls by the least amount that shows `rect` (canvas-view coordinates): a rectangle left of
  // or above the visible area is aligned with its left or top edge, one right of or below it with
  // its right or bottom edge, one larger than the visible area shows its right or bottom part.
  // The completion gets false at once when the rectangle is visible already (nothing moves),
  // else true when the scroll has finished. Nothing happens without a canvas view.
  void scrollToDocumentRect(QRectF rect, bool animated, std::function<void(bool didScroll)> completion = {});
  // Makes the point (canvas-view coordinates) the visible area's top left corner, as far as the
  // canvas view's extent allows; the completion runs when the visible area got there. A new
  // scroll stops an animated one that is running; that one's completion still runs, once.
  void scrollToDocumentPoint(QPointF point, bool animated = false, std::function<void()> completion = {});
  // Brings the canvas content into sight: centred where it fits, else from its top left corner
  // with a small margin. Before the visible area has a size, it happens once it gets one.
  void scrollToShowContent();
  // The margin kept before content larger than the visible area.
  static constexpr qreal contentMargin = 20;

  // The animated scroll that is running, if any.
  QVariantAnimation* runningScrollAnimation() const { return scrollAnimation_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // The scroll bars moved: the canvas view shows the part of the frame they stand for.
  void scrollContentsBy(int dx, int dy) override;

 private:
  void sendVisibleSizeIfChanged();
  void applyFrame(const vellox::Rect& frame);
  void updateScrollRanges();
  // The document point clamped to the scroll range and rounded to whole scroll-bar steps.
  QPointF constrainedScrollPoint(QPointF point) const;
  void setScrollPoint(QPointF point);
  // The document origin the scroll bars' values stand for.
  QPointF scrollBarsOrigin() const;
  // Stops the running animated scroll, if any, and runs its completion.
  void finishRunningScroll();

  std::shared_ptr<plexa_core::CanvasViewPresenter> presenter_;
  QPointer<CanvasClipView> clipView_;
  QPointer<CanvasView> canvasView_;
  reactive::MutableProperty<bool> inLiveScroll_{false};
  std::optional<QSizeF> lastSentVisibleSize_;
  std::optional<vellox::Rect> lastFrame_;
  QSizeF documentSize_;
  qreal scrollUnit_ = 1;
  QPointer<QVariantAnimation> scrollAnimation_;
  std::function<void()> scrollAnimationCompletion_;
  bool showsContentWhenSized_ = false;
  std::vector<reactive::ScopedDisposable> bindings_;
};

}  // namespace plexa_app
