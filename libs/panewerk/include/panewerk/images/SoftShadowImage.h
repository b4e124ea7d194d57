#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <span>

namespace panewerk {

// One soft shadow of a shape: moved by `offset` (y downwards), spread by `blur` (its radius: a
// Gaussian of half that deviation), as dark as black at `alpha`.
struct SoftShadow {
  QPointF offset;
  qreal blur = 0;
  qreal alpha = 0;
};

// The shadows of a rounded rectangle drawn one over the other, as black of varying alpha in an
// image of `size` device-independent pixels at `devicePixelRatio` (the shape itself is not
// drawn). Blurring costs: callers make it once per look and keep it.
QImage roundedRectShadowImage(QSize size, const QRectF& rect, qreal cornerRadius, std::span<const SoftShadow> shadows,
                              qreal devicePixelRatio);

}  // namespace panewerk
