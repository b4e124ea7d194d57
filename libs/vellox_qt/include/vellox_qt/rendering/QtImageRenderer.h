#pragma once

#include <optional>

#include <QImage>

#include "vellox/geometry/Rect.h"
#include "vellox/scene/Image.h"

class QPainter;

namespace vellox_qt {

// Where the renderer finds the images that image operations name.
class QtImageProvider {
 public:
  virtual ~QtImageProvider() = default;
  // Absent when no image has that identifier.
  virtual std::optional<QImage> image(const vellox::ImageIdentifier& identifier) = 0;
};

// Draws a named image, tinted when asked, scaled to fill a rectangle.
class QtImageRenderer {
 public:
  // Stops the program when the provider (or a missing one) has no image of that identifier:
  // identifiers come from the code that builds components, so a missing one is a programming
  // error.
  void render(const vellox::Image& image, const vellox::Rect& rect, QPainter& painter, QtImageProvider* provider);

  // The image with its colour replaced by the tint wherever it has ink, its alpha kept.
  static QImage tinted(const QImage& image, const QColor& tint);
};

}  // namespace vellox_qt
