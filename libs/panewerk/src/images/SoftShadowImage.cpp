#include "panewerk/images/SoftShadowImage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace panewerk {

namespace {

// A separable Gaussian blur of an alpha mask (values 0…1), rows then columns.
void blurSoftShadowMask(std::vector<float>& mask, int width, int height, double sigma) {
  if (sigma <= 0) return;
  const int radius = static_cast<int>(std::ceil(sigma * 3));
  std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
  float sum = 0;
  for (int index = -radius; index <= radius; ++index) {
    const float weight = static_cast<float>(std::exp(-(index * index) / (2 * sigma * sigma)));
    kernel[static_cast<std::size_t>(index + radius)] = weight;
    sum += weight;
  }
  for (float& weight : kernel) weight /= sum;
  std::vector<float> pass(mask.size());
  auto at = [width](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float value = 0;
      for (int index = -radius; index <= radius; ++index) {
        const int source = x + index;
        if (source >= 0 && source < width) value += mask[at(source, y)] * kernel[static_cast<std::size_t>(index + radius)];
      }
      pass[at(x, y)] = value;
    }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float value = 0;
      for (int index = -radius; index <= radius; ++index) {
        const int source = y + index;
        if (source >= 0 && source < height) value += pass[at(x, source)] * kernel[static_cast<std::size_t>(index + radius)];
      }
      mask[at(x, y)] = value;
    }
}

}  // namespace

QImage roundedRectShadowImage(QSize size, const QRectF& rect, qreal cornerRadius, std::span<const SoftShadow> shadows,
                              qreal devicePixelRatio) {
  const int width = std::max(1, static_cast<int>(std::ceil(size.width() * devicePixelRatio)));
  const int height = std::max(1, static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
  std::vector<float> transparency(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1.0F);
  for (const SoftShadow& shadow : shadows) {
    QImage shape(width, height, QImage::Format_Alpha8);
    shape.fill(Qt::transparent);
    {
      QPainter painter(&shape);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(devicePixelRatio, devicePixelRatio);
      QPainterPath path;
      path.addRoundedRect(rect.translated(shadow.offset), cornerRadius, cornerRadius);
      painter.fillPath(path, Qt::black);
    }
    std::vector<float> mask(transparency.size());
    for (int y = 0; y < height; ++y) {
      const uchar* line = shape.constScanLine(y);
      for (int x = 0; x < width; ++x) mask[static_cast<std::size_t>(y * width + x)] = line[x] / 255.0F;
    }
    blurSoftShadowMask(mask, width, height, shadow.blur / 2 * devicePixelRatio);
    const float alpha = static_cast<float>(shadow.alpha);
    for (std::size_t index = 0; index < mask.size(); ++index) transparency[index] *= 1.0F - mask[index] * alpha;
  }
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int alpha = std::clamp(
          static_cast<int>(std::lround((1.0F - transparency[static_cast<std::size_t>(y * width + x)]) * 255)), 0, 255);
      line[x] = qRgba(0, 0, 0, alpha);
    }
  }
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

}  // namespace panewerk
