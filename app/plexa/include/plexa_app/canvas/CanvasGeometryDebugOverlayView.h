#pragma once

// The debug menu's overlay over the canvas view: how the presenter sized it. Four translucent
// bands and a dot, each redrawn at once (never animated) whenever the presenter's geometry changes:
// the frame outside the intrinsic padding (orange), the intrinsic padding outside the content's
// padding (pink), the content's padding (yellow), the content (blue) and the canvas origin (a red
// dot). The overlay takes no mouse input. Main thread only.

#include <memory>
#include <vector>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "reactive/Disposable.h"

#include <QColor>
#include <QPainterPath>
#include <QWidget>

namespace plexa_app {

class CanvasGeometryDebugOverlayView final : public QWidget {
 public:
  // One filled shape of the overlay, in its own coordinates (those of the canvas view).
  struct Shape {
    QPainterPath path;
    QColor color;
    qreal opacity = 1;
  };

  // The side of the origin dot.
  static constexpr qreal originDotSize = 10;

  explicit CanvasGeometryDebugOverlayView(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter);

  // The five shapes of `geometry`, bottom to top; each band an even-odd path of its outer and
  // inner rectangle.
  static std::vector<Shape> shapes(const plexa_core::CanvasViewGeometry& geometry);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Placed anew on the canvas view it is shown on, which may have scrolled meanwhile.
  void showEvent(QShowEvent* event) override;

 private:
  void followGeometry(const plexa_core::CanvasViewGeometry& geometry);

  std::shared_ptr<plexa_core::CanvasViewPresenter> presenter_;
  reactive::ScopedDisposable geometryObservation_;
};

}  // namespace plexa_app
