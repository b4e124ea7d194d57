#include "color_picker/rendering/ColorPickerSwatchRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "panewerk/keys/Appearance.h"

namespace color_picker {

namespace {

// Owners draw at one or two sizes and ratios in each appearance: a few images serve every draw.
constexpr std::size_t maximumCachedShadowImages = 16;

QPainterPath swatchRoundedRectPath(const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// One pass of a normalised Gaussian kernel, along the rows or along the columns.
void blurSwatchAlphaPass(std::vector<float>& values, int width, int height, const std::vector<float>& kernel,
                         bool alongRows) {
  const int radius = static_cast<int>(kernel.size() / 2);
  std::vector<float> result(values.size(), 0.0f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int sx = alongRows ? x + k : x;
        const int sy = alongRows ? y : y + k;
        if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
        sum += values[static_cast<std::size_t>(sy) * width + sx] * kernel[static_cast<std::size_t>(k + radius)];
      }
      result[static_cast<std::size_t>(y) * width + x] = sum;
    }
  }
  values.swap(result);
}

struct SwatchInnerShadowKey {
  int width = 0;
  int height = 0;
  qreal devicePixelRatio = 1;
  qreal cornerRadius = 0;
  qreal shadowBlur = 0;
  QRgb color = 0;
  friend bool operator==(const SwatchInnerShadowKey&, const SwatchInnerShadowKey&) = default;
};

// The inner-shadow band of a colour area at a pixel ratio, in the shadow colour made opaque.
QImage swatchInnerShadowImage(const QRectF& colorArea, qreal devicePixelRatio, qreal cornerRadius, qreal shadowBlur,
                              const QColor& shadowColor) {
  const int width = std::max(1, static_cast<int>(std::lround(colorArea.width() * devicePixelRatio)));
  const int height = std::max(1, static_cast<int>(std::lround(colorArea.height() * devicePixelRatio)));
  const SwatchInnerShadowKey key{width, height, devicePixelRatio, cornerRadius, shadowBlur, shadowColor.rgba()};
  // Drawing happens on the thread that owns the widgets; each thread keeps its own images.
  thread_local std::vector<std::pair<SwatchInnerShadowKey, QImage>> cachedImages;
  for (const auto& [cachedKey, image] : cachedImages)
    if (cachedKey == key) return image;

  // The shape's alpha, with room around it for the blur to spread into.
  const qreal sigma = shadowBlur / 2 * devicePixelRatio;
  const int kernelRadius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
  const int padding = kernelRadius + 1;
  const int paddedWidth = width + 2 * padding;
  const int paddedHeight = height + 2 * padding;
  QImage shape(paddedWidth, paddedHeight, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    QPainter shapePainter(&shape);
    shapePainter.setRenderHint(QPainter::Antialiasing);
    shapePainter.setPen(Qt::NoPen);
    shapePainter.setBrush(Qt::black);
    const qreal radius = cornerRadius * devicePixelRatio;
    shapePainter.drawRoundedRect(QRectF(padding, padding, width, height), radius, radius);
  }
  std::vector<float> shapeAlpha(static_cast<std::size_t>(paddedWidth) * paddedHeight);
  for (int y = 0; y < paddedHeight; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    for (int x = 0; x < paddedWidth; ++x)
      shapeAlpha[static_cast<std::size_t>(y) * paddedWidth + x] = static_cast<float>(qAlpha(line[x])) / 255.0f;
  }

  // Its shadow: the alpha blurred with a Gaussian of deviation σ.
  std::vector<float> shadowAlpha = shapeAlpha;
  if (sigma > 0) {
    std::vector<float> kernel(static_cast<std::size_t>(2 * kernelRadius + 1));
    float total = 0;
    for (int k = -kernelRadius; k <= kernelRadius; ++k) {
      const float weight = static_cast<float>(std::exp(-(k * k) / (2 * sigma * sigma)));
      kernel[static_cast<std::size_t>(k + kernelRadius)] = weight;
      total += weight;
    }
    for (float& weight : kernel) weight /= total;
    blurSwatchAlphaPass(shadowAlpha, paddedWidth, paddedHeight, kernel, true);
    blurSwatchAlphaPass(shadowAlpha, paddedWidth, paddedHeight, kernel, false);
  }

  // The shape drawn source-out over its shadow keeps it only where the shadow is weak: a band
  // along the inside of the edge, in the shadow colour made opaque.
  QImage band(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(band.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::size_t index = static_cast<std::size_t>(y + padding) * paddedWidth + (x + padding);
      const float alpha = std::clamp(shapeAlpha[index] * (1.0f - shadowAlpha[index]), 0.0f, 1.0f);
      line[x] = qRgba(static_cast<int>(std::lround(shadowColor.redF() * alpha * 255)),
                      static_cast<int>(std::lround(shadowColor.greenF() * alpha * 255)),
                      static_cast<int>(std::lround(shadowColor.blueF() * alpha * 255)),
                      static_cast<int>(std::lround(alpha * 255)));
    }
  }

  if (cachedImages.size() >= maximumCachedShadowImages) cachedImages.erase(cachedImages.begin());
  cachedImages.emplace_back(key, band);
  return band;
}

}  // namespace

ColorPickerSwatchRenderer::ColorPickerSwatchRenderer(ColorPickerSwatchBezelConfiguration bezelConfiguration)
    : bezelConfiguration_(std::move(bezelConfiguration)) {}

QRectF ColorPickerSwatchRenderer::colorArea(const QRectF& rect) {
  return rect.adjusted(swatchBorderWidth, swatchBorderWidth, -swatchBorderWidth, -swatchBorderWidth);
}

void ColorPickerSwatchRenderer::drawSwatch(const ColorPickerSwatchColorSet& colorSet, const QRectF& rect,
                                           QPainter& painter, const QPalette& appearance) const {
  drawDarkBorder(rect, painter, appearance);
  // The colour steps fill only the rounded colour area themselves (an antialiased shape), which
  // a clip path would leave with jagged corners on a raster painter.
  const QRectF area = colorArea(rect);
  drawColorSplit(colorSet.primaryColor, colorSet.secondaryColor, area, painter);
  drawInnerShadow(area, painter, appearance);
}

void ColorPickerSwatchRenderer::drawDarkBorder(const QRectF& rect, QPainter& painter,
                                               const QPalette& appearance) const {
  if (!panewerk::isDarkAppearance(appearance)) return;
  const qreal radius = bezelConfiguration_.cornerRadius;
  const qreal half = swatchBorderWidth / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(bezelConfiguration_.darkOuterBorderColor);
  painter.drawPath(swatchRoundedRectPath(rect, radius + swatchBorderWidth));
  painter.setBrush(bezelConfiguration_.darkInnerBorderColor);
  painter.drawPath(swatchRoundedRectPath(rect.adjusted(half, half, -half, -half), radius + half));
  painter.restore();
}

void ColorPickerSwatchRenderer::drawColorSplit(const QColor& primaryColor, const QColor& secondaryColor,
                                               const QRectF& colorArea, QPainter& painter) const {
  const qreal radius = bezelConfiguration_.cornerRadius;
  const qreal width = colorArea.width();
  const qreal height = colorArea.height();
  const QPainterPath area = swatchRoundedRectPath(colorArea, radius);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  if (width <= radius || height <= radius) {
    // The slope of the dividing line would be undefined or negative.
    painter.setBrush(primaryColor);
    painter.drawPath(area);
    painter.restore();
    return;
  }
  QTransform rotation;
  rotation.translate(colorArea.center().x(), colorArea.center().y());
  rotation.rotateRadians(-std::atan((height - radius) / (width - radius)));
  QPainterPath primarySide;
  primarySide.addPolygon(rotation.map(QRectF(-width, -2 * height, 2 * width, 2 * height + colorSplitOverlap)));
  QPainterPath secondarySide;
  secondarySide.addPolygon(rotation.map(QRectF(-width, 0, 2 * width, 2 * height)));

  painter.setBrush(primaryColor);
  painter.drawPath(area.intersected(primarySide));
  painter.setBrush(secondaryColor);
  painter.drawPath(area.intersected(secondarySide));
  painter.restore();
}

void ColorPickerSwatchRenderer::drawInnerShadow(const QRectF& colorArea, QPainter& painter,
                                                const QPalette& appearance) const {
  const bool dark = panewerk::isDarkAppearance(appearance);
  const QColor shadowColor = dark ? bezelConfiguration_.darkShadowColor : bezelConfiguration_.lightShadowColor;
  if (!shadowColor.isValid() || shadowColor.alpha() == 0 || colorArea.isEmpty()) return;
  const qreal devicePixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QImage image = swatchInnerShadowImage(colorArea, devicePixelRatio, bezelConfiguration_.cornerRadius,
                                             bezelConfiguration_.shadowBlur, shadowColor);
  painter.save();
  painter.setOpacity(painter.opacity() * shadowColor.alphaF());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(colorArea, image);
  painter.restore();
}

}  // namespace color_picker
