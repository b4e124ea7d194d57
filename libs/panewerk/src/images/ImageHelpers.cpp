#include "panewerk/images/ImageHelpers.h"

#include <QBuffer>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace panewerk {

std::optional<QByteArray> pngData(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || data.isEmpty()) return std::nullopt;
  return data;
}

QImage tintedImage(const QImage& image, const QColor& color) {
  QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&copy);
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.fillRect(copy.rect(), color);
  painter.end();
  return copy;
}

namespace {

QPixmap tintedPixmap(const QPixmap& pixmap, const QColor& color) {
  if (pixmap.isNull()) return pixmap;
  QPixmap tinted = QPixmap::fromImage(tintedImage(pixmap.toImage(), color));
  tinted.setDevicePixelRatio(pixmap.devicePixelRatio());
  return tinted;
}

// Draws a mask icon in the colour its source gives at the time of drawing.
class TintingIconEngine final : public QIconEngine {
 public:
  TintingIconEngine(QIcon icon, std::function<QColor()> color) : icon_(std::move(icon)), color_(std::move(color)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return tintedPixmap(icon_.pixmap(size, mode, state), color_());
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return tintedPixmap(icon_.pixmap(size, scale, mode, state), color_());
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon_.actualSize(size, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon_.availableSizes(mode, state);
  }

  bool isNull() override { return icon_.isNull(); }
  QString key() const override { return QStringLiteral("panewerk.tinting"); }
  QIconEngine* clone() const override { return new TintingIconEngine(icon_, color_); }

 private:
  QIcon icon_;
  std::function<QColor()> color_;
};

}  // namespace

QIcon withTintColor(const QIcon& icon, const QColor& color) {
  if (!icon.isMask()) return icon;
  const QList<QSize> sizes = icon.availableSizes();
  // A scalable icon has no fixed sizes to copy: it is tinted as it is drawn, always in this colour.
  if (sizes.isEmpty()) return withDynamicTintColor(icon, [color] { return color; });
  QIcon tinted;
  // The other modes (disabled, selected) are derived from these as for any icon.
  for (const QSize& size : sizes)
    for (const QIcon::State state : {QIcon::Off, QIcon::On})
      tinted.addPixmap(tintedPixmap(icon.pixmap(size, QIcon::Normal, state), color), QIcon::Normal, state);
  return tinted;
}

QIcon withDynamicTintColor(const QIcon& icon, std::function<QColor()> color) {
  if (!icon.isMask()) return icon;
  return QIcon(new TintingIconEngine(icon, std::move(color)));
}

}  // namespace panewerk
