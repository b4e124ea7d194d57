#pragma once

// The scroll view whose document view is the canvas view: it tells the presenter the size of the
// visible area, applies the geometry the presenter computes from it to the canvas view, reports
// live scrolls and scrolls to a point. Its viewport, the clip view, is white. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <QPointer>
#include <QRectF>
#include <QScrollArea>

namespace plexa_app {

class CanvasView;

// The viewport of the canvas's scroll view: only its white background.
class CanvasClipView final : public QWidget {
 public:
  CanvasClipView();
};

class CanvasScrollView final : public QScrollArea {
 public:
  // Takes the clip view and the canvas view in as its viewport and document view.
  CanvasScrollView(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter, CanvasClipView* clipView,
                   CanvasView* canvasView);
  ~CanvasScrollView() override;

  CanvasView* canvasView() const;
  CanvasClipView* clipView() const { return clipView_; }

  // True from the start of a live scroll until it ends.
  const reactive::MutableProperty<bool>& inLiveScrollProperty() const { return inLiveScroll_; }

  // The part of the canvas view that is visible, in its coordinates.
  QRectF documentVisibleRect() const;
  // Makes the point (canvas-view coordinates) the visible area's top left corner, as far as the
  // canvas view's extent allows; at once.
  void scrollToDocumentPoint(QPointF point);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sendVisibleSizeIfChanged();
  void applyFrame(const vellox::Rect& frame);
  void updateScrollRanges();

  std::shared_ptr<plexa_core::CanvasViewPresenter> presenter_;
  QPointer<CanvasClipView> clipView_;
  QPointer<CanvasView> canvasView_;
  reactive::MutableProperty<bool> inLiveScroll_{false};
  std::optional<QSizeF> lastSentVisibleSize_;
  std::optional<vellox::Rect> lastFrame_;
  std::vector<reactive::ScopedDisposable> bindings_;
};

}  // namespace plexa_app
