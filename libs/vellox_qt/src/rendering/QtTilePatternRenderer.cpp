#include "vellox_qt/rendering/QtTilePatternRenderer.h"

#include <cmath>

#include <QBrush>
#include <QImage>
#include <QPainter>

#include "vellox_qt/conversions/QtConversions.h"

namespace vellox_qt {

namespace {

// How much the transformation stretches each axis.
qreal tileAxisScale(qreal a, qreal b) { return std::hypot(a, b); }

// Past this a tile texture is not worth its memory; the transformation is then left to Qt.
constexpr qreal maximumTexturePixels = 4096;

}  // namespace

QTransform QtTilePatternRenderer::textureTransform(const vellox::Size& tileSize, const QSize& texturePixels,
                                                   const QTransform& worldTransform) {
  const qreal scaleX = tileAxisScale(worldTransform.m11(), worldTransform.m12());
  const qreal scaleY = tileAxisScale(worldTransform.m21(), worldTransform.m22());
  // Texture pixels to untransformed device coordinates, then back through the world
  // transformation, which Qt applies to the brush after this one.
  QTransform toDevice = QTransform::fromScale(tileSize.width * scaleX / texturePixels.width(),
                                              tileSize.height * scaleY / texturePixels.height());
  return toDevice * worldTransform.inverted();
}

void QtTilePatternRenderer::render(const vellox::Size& tileSize, const vellox::Rect& rect, QPainter& painter,
                                   qreal devicePixelRatio, const TileRenderCallback& tileRenderCallback) {
  if (!(tileSize.width > 0) || !(tileSize.height > 0) || !std::isfinite(tileSize.width) ||
      !std::isfinite(tileSize.height))
    return;
  const QTransform& world = painter.worldTransform();
  if (!world.isInvertible()) return;
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  // One texture pixel per device pixel, so the tiles are as sharp as the rest of the drawing.
  const qreal pixelsX = std::min(maximumTexturePixels, tileSize.width * tileAxisScale(world.m11(), world.m12()) * ratio);
  const qreal pixelsY = std::min(maximumTexturePixels, tileSize.height * tileAxisScale(world.m21(), world.m22()) * ratio);
  QSize texturePixels(std::max(1, static_cast<int>(std::lround(pixelsX))), std::max(1, static_cast<int>(std::lround(pixelsY))));
  QImage tile(texturePixels, QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  {
    QPainter tilePainter(&tile);
    tilePainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    tilePainter.scale(texturePixels.width() / tileSize.width, texturePixels.height() / tileSize.height);
    tilePainter.setClipRect(QRectF(0, 0, tileSize.width, tileSize.height));
    tileRenderCallback(tilePainter, devicePixelRatio);
  }
  QBrush brush(tile);
  brush.setTransform(textureTransform(tileSize, texturePixels, world));
  painter.fillRect(toQt(rect).normalized(), brush);
}

}  // namespace vellox_qt
