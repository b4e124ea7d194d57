#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QImage>

#include "QtTestEnvironment.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"

namespace vellox_qt_test {

inline vellox::TextStyle textStyle(const char* font, float size,
                                   vellox::TextLineHeight lineHeight = vellox::TextLineHeight::automatic(),
                                   vellox::TextAlignment alignment = vellox::TextAlignment::left) {
  return vellox::TextStyle{vellox::Font(vellox::FontName(font), size, std::nullopt, {}),
                           alignment,
                           vellox::Color::black,
                           std::nullopt,
                           vellox::UnderlineStyle::none,
                           std::nullopt,
                           lineHeight};
}

inline vellox::Text caption(std::string string, float size = 13,
                            vellox::TextLineHeight lineHeight = vellox::TextLineHeight::automatic()) {
  return vellox::Text(std::move(string), textStyle("FiraSans-Regular", size, lineHeight));
}

inline vellox::TextContainer container(
    float width, float height,
    vellox::TextContainerTruncationMode mode = vellox::TextContainerTruncationMode::atWordBoundary,
    std::optional<vellox::TextContainerExclusionArea> exclusion = std::nullopt, vellox::Size inset = vellox::Size::zero) {
  return vellox::TextContainer(vellox::Size(width, height), inset, std::nullopt, std::move(exclusion), mode);
}

// A white image of 96 dpi.
inline QImage whiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  return image;
}

inline bool isInk(QRgb pixel) { return qGray(pixel) < 250; }

// The bounds of the pixels that pass the test; empty when none does.
inline QRect pixelBounds(const QImage& image, const std::function<bool(QRgb)>& test = isInk) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (test(image.pixel(x, y))) bounds = bounds.united(QRect(x, y, 1, 1));
    }
  }
  return bounds;
}

}  // namespace vellox_qt_test
