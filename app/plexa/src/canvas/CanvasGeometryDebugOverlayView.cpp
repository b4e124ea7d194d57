#include "plexa_app/canvas/CanvasGeometryDebugOverlayView.h"

#include "plexa_app/canvas/CanvasView.h"
#include "vellox_qt/conversions/QtConversions.h"

#include <QPainter>
#include <QPaintEvent>
#include <QShowEvent>

#include <utility>

namespace plexa_app {

namespace {

QPainterPath evenOddBand(const vellox::Rect& outer, const vellox::Rect& inner) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addRect(vellox_qt::toQt(outer));
  path.addRect(vellox_qt::toQt(inner));
  return path;
}

QColor overlayColor(double red, double green, double blue) { return QColor::fromRgbF(float(red), float(green), float(blue)); }

}  // namespace

CanvasGeometryDebugOverlayView::CanvasGeometryDebugOverlayView(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter)
    : presenter_(std::move(presenter)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  followGeometry(presenter_->currentGeometryProperty().value());
  // Also while the overlay is hidden, so that it is in place when it shows again.
  geometryObservation_ = reactive::ScopedDisposable(presenter_->currentGeometryProperty().signal().observe(
      [this](const plexa_core::CanvasViewGeometry& geometry) { followGeometry(geometry); }));
}

std::vector<CanvasGeometryDebugOverlayView::Shape> CanvasGeometryDebugOverlayView::shapes(
    const plexa_core::CanvasViewGeometry& geometry) {
  std::vector<Shape> result;
  result.push_back({evenOddBand(geometry.frameRect, geometry.intrinsicPaddingRect), overlayColor(1.0, 0.54, 0.0), 0.1});
  result.push_back(
      {evenOddBand(geometry.intrinsicPaddingRect, geometry.contentPaddingRect), overlayColor(1.0, 0.14, 0.36), 0.1});
  result.push_back({evenOddBand(geometry.contentPaddingRect, geometry.contentRect), overlayColor(1.0, 0.77, 0.01), 0.1});
  QPainterPath content;
  content.addRect(vellox_qt::toQt(geometry.contentRect));
  result.push_back({content, overlayColor(0.09, 0.64, 0.97), 0.1});
  QPainterPath dot;
  const QPointF origin = vellox_qt::toQt(geometry.boundingRectOrigin);
  dot.addRoundedRect(QRectF(origin.x() - originDotSize / 2, origin.y() - originDotSize / 2, originDotSize, originDotSize),
                     originDotSize / 2, originDotSize / 2);
  result.push_back({dot, overlayColor(1, 0, 0), 1.0});
  return result;
}

void CanvasGeometryDebugOverlayView::followGeometry(const plexa_core::CanvasViewGeometry& geometry) {
  // Over the frame, in the coordinates of the canvas view it sits on; its scrolls move it along.
  setGeometry(
      vellox_qt::toQt(geometry.frameRect).translated(-CanvasView::documentOriginOf(parentWidget())).toAlignedRect());
  update();
}

void CanvasGeometryDebugOverlayView::showEvent(QShowEvent* event) {
  followGeometry(presenter_->currentGeometryProperty().value());
  QWidget::showEvent(event);
}

void CanvasGeometryDebugOverlayView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (const Shape& shape : shapes(presenter_->currentGeometryProperty().value())) {
    painter.setOpacity(shape.opacity);
    painter.setBrush(shape.color);
    painter.drawPath(shape.path);
  }
}

}  // namespace plexa_app
