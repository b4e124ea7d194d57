#pragma once

#include <cstdlib>
#include <vector>

#include <QImage>
#include <QPainter>

#include "QtTestEnvironment.h"
#include "text/TextTestSupport.h"
#include "vellox/scene/RenderOperation.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace vellox_qt_test {

using Operations = std::vector<vellox::RenderOperation>;

inline vellox::FillStyle solidFill(vellox::Color color) { return vellox::FillStyle(color, vellox::FillRule::nonZero); }

inline vellox::StrokeStyle stroke(vellox::Color color, float width, vellox::LineJoin join = vellox::LineJoin::default_(),
                                  std::optional<vellox::LineDashPattern> dashes = std::nullopt,
                                  vellox::LineCap cap = vellox::LineCap::butt) {
  return vellox::StrokeStyle(color, width, cap, join, std::move(dashes));
}

// A transparent premultiplied image, one pixel per point unless a ratio is given.
inline QImage clearImage(int width, int height, qreal ratio = 1) {
  QImage image(static_cast<int>(width * ratio), static_cast<int>(height * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  return image;
}

// Renders the operations into `image` through one renderer; `prepare` may set up the painter
// first (a partial redraw's clip, say).
template <class Prepare>
void renderInto(QImage& image, const Operations& operations, vellox_qt::QtRenderer& renderer, Prepare&& prepare) {
  QPainter painter(&image);
  prepare(painter);
  vellox_qt::QtRendererContext context(painter);
  renderer.render(operations, context);
}

inline void renderInto(QImage& image, const Operations& operations, vellox_qt::QtRenderer& renderer) {
  renderInto(image, operations, renderer, [](QPainter&) {});
}

inline QImage rendered(const Operations& operations, int width = 40, int height = 40, qreal ratio = 1) {
  ensureBundledFonts();
  QImage image = clearImage(width, height, ratio);
  vellox_qt::QtRenderer renderer;
  renderInto(image, operations, renderer);
  return image;
}

// Premultiplied components of one pixel, (x, y) in device pixels.
struct Pixel {
  int red, green, blue, alpha;
};

inline Pixel pixelAt(const QImage& image, int x, int y) {
  QRgb value = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
  return {qRed(value), qGreen(value), qBlue(value), qAlpha(value)};
}

inline bool near(const Pixel& actual, const Pixel& expected, int tolerance = 3) {
  return std::abs(actual.red - expected.red) <= tolerance && std::abs(actual.green - expected.green) <= tolerance &&
         std::abs(actual.blue - expected.blue) <= tolerance && std::abs(actual.alpha - expected.alpha) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& stream, const Pixel& pixel) {
  return stream << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ", " << pixel.alpha << ")";
}

inline constexpr Pixel clearPixel{0, 0, 0, 0};
inline constexpr Pixel redPixel{255, 0, 0, 255};
inline constexpr Pixel blackPixel{0, 0, 0, 255};

}  // namespace vellox_qt_test
