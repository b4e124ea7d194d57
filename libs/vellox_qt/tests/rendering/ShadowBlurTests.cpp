// A shadow's blur sums columns side by side with the processor's vectors: its pixels must be the
// bytes that blurring one row and one column at a time gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <QColor>
#include <QImage>

#include "../../src/rendering/OffscreenDrawing.h"

namespace {

// The blur written plainly: three box passes along each row, then three down each column, each
// pass one running sum at a time, edges transparent; then the colour over the blurred alpha.
QImage plainShadowImage(const QImage& layer, const QColor& color, qreal sigmaPixels) {
  const int width = layer.width();
  const int height = layer.height();
  std::vector<float> alpha(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(y) * width + x] = static_cast<float>(qAlpha(layer.pixel(x, y)));
  const auto at = [&](int x, int y) -> float& { return alpha[static_cast<std::size_t>(y) * width + x]; };
  // One pass over `count` values read and written through `value(index)`.
  const auto pass = [](int count, int radius, const auto& value) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    std::vector<float> in(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) in[static_cast<std::size_t>(i)] = value(i);
    float sum = 0;
    for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += in[static_cast<std::size_t>(i)];
    for (int i = 0; i < count; ++i) {
      value(i) = sum * scale;
      if (i + radius + 1 < count) sum += in[static_cast<std::size_t>(i + radius + 1)];
      if (i - radius >= 0) sum -= in[static_cast<std::size_t>(i - radius)];
    }
  };
  if (sigmaPixels > 0.25) {
    const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigmaPixels * sigmaPixels + 1) - 1) / 2)));
    for (int round = 0; round < 3; ++round)
      for (int y = 0; y < height; ++y) pass(width, radius, [&](int x) -> float& { return at(x, y); });
    for (int round = 0; round < 3; ++round)
      for (int x = 0; x < width; ++x) pass(height, radius, [&](int y) -> float& { return at(x, y); });
  }
  QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
  const QColor rgb = color.toRgb();
  const auto rounded = [](float value) { return static_cast<int>(std::lround(value)); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float a = std::clamp(at(x, y) * static_cast<float>(rgb.alphaF()), 0.0f, 255.0f);
      shadow.setPixel(x, y, qRgba(rounded(static_cast<float>(rgb.redF()) * a), rounded(static_cast<float>(rgb.greenF()) * a),
                                  rounded(static_cast<float>(rgb.blueF()) * a), rounded(a)));
    }
  return shadow;
}

TEST(ShadowBlurTests, BlursAsOneRowAndOneColumnAtATime) {
  struct Case {
    int width;
    int height;
    qreal sigma;
  };
  // Sides below, at and around the four floats summed at once; radii past the side; no blur.
  const Case cases[] = {{1, 1, 2.5}, {3, 17, 1.0}, {4, 4, 0.6}, {20, 21, 2.5}, {21, 20, 2.5},
                        {33, 5, 7.0}, {64, 48, 3.2}, {9, 9, 0.2}, {130, 7, 12.0}};
  std::mt19937 random(7);
  for (const Case& one : cases) {
    QImage layer(one.width, one.height, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    // A shape in the middle over faint noise: full, partial and empty alpha.
    for (int y = 0; y < one.height; ++y)
      for (int x = 0; x < one.width; ++x) {
        const bool inside = x > one.width / 4 && x < 3 * one.width / 4 && y > one.height / 4 && y < 3 * one.height / 4;
        const int alpha = inside ? 255 : static_cast<int>(random() % 4 == 0 ? random() % 256 : 0);
        layer.setPixel(x, y, qRgba(0, 0, alpha, alpha));
      }
    for (const QColor& color : {QColor(0, 0, 0, 85), QColor(200, 40, 90, 255)}) {
      const QImage expected = plainShadowImage(layer, color, one.sigma);
      const QImage blurred = vellox_qt::offscreen::shadowImage(layer, color, one.sigma);
      EXPECT_EQ(blurred.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected)
          << one.width << "x" << one.height << " sigma " << one.sigma << " colour " << color.name(QColor::HexArgb).toStdString();
    }
  }
}

}  // namespace
