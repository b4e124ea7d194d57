#include "vellox_qt/rendering/QtImageRenderer.h"

#include <string>

#include <QPainter>

#include "toolwerk/FatalError.h"
#include "vellox_qt/conversions/QtConversions.h"

namespace vellox_qt {

QImage QtImageRenderer::tinted(const QImage& image, const QColor& tint) {
  QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&copy);
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.fillRect(QRectF(QPointF(0, 0), copy.deviceIndependentSize()), tint);
  painter.end();
  return copy;
}

void QtImageRenderer::render(const vellox::Image& image, const vellox::Rect& rect, QPainter& painter,
                             QtImageProvider* provider) {
  std::optional<QImage> source = provider != nullptr ? provider->image(image.identifier()) : std::nullopt;
  if (!source || source->isNull())
    toolwerk::fatalError("[VelloxQt] Could not load image identified with '" + image.identifier().rawValue + "'.");
  if (image.tintColor()) {
    painter.drawImage(toQt(rect).normalized(), tinted(*source, toQt(*image.tintColor())));
  } else {
    painter.drawImage(toQt(rect).normalized(), *source);
  }
}

}  // namespace vellox_qt
