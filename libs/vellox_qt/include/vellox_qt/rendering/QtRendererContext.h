#pragma once

#include <optional>

#include <QRectF>

class QPainter;

namespace vellox_qt {

// Where one drawing pass goes: a painter whose y axis grows downwards, and the number of device
// pixels per point of its device (for offscreen layers and tiles). Short-lived: made per pass,
// handed unchanged to every nested operation.
class QtRendererContext {
 public:
  QtRendererContext(QPainter& painter, qreal devicePixelRatio) : painter_(&painter), devicePixelRatio_(devicePixelRatio) {}
  // The ratio of the painter's device.
  explicit QtRendererContext(QPainter& painter);

  QPainter& painter() const { return *painter_; }
  qreal devicePixelRatio() const { return devicePixelRatio_; }

  // The bounds of the scene's own clip operations in force, in the painter's untransformed
  // coordinates; absent when none cuts anything. Gradients span their shape cut by these
  // alone, never by a clip the caller set on the painter (a partial redraw's dirty rectangle),
  // so a redrawn part shades exactly as the whole did.
  const std::optional<QRectF>& sceneClipBounds() const { return sceneClipBounds_; }
  void setSceneClipBounds(std::optional<QRectF> bounds) { sceneClipBounds_ = bounds; }

  // Bounds, in the painter's untransformed coordinates, that the clips the renderer set on this
  // painter keep everything within; absent when it set none. A clip holding what shows inside
  // them cuts nothing more.
  const std::optional<QRectF>& heldClipBounds() const { return heldClipBounds_; }
  void setHeldClipBounds(std::optional<QRectF> bounds) { heldClipBounds_ = bounds; }

 private:
  QPainter* painter_;
  qreal devicePixelRatio_;
  std::optional<QRectF> sceneClipBounds_;
  std::optional<QRectF> heldClipBounds_;
};

}  // namespace vellox_qt
