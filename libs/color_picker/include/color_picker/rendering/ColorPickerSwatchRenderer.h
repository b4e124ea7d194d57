#pragma once

#include <QColor>
#include <QPalette>
#include <QRectF>

#include "color_picker/rendering/ColorPickerSwatchBezelConfiguration.h"
#include "color_picker/rendering/ColorPickerSwatchColorSet.h"

class QPainter;

namespace color_picker {

// Draws one swatch: a rounded colour area split along a diagonal between the primary and the
// secondary colour, with a soft inner shadow along its inside edge and, in the dark appearance
// only, a two-tone border ring around it. Every step leaves the painter's state as it found it.
// An appearance is dark by panewerk's palette test.
class ColorPickerSwatchRenderer {
 public:
  // Width of the whole border ring; the colour area is inset by it.
  static constexpr qreal swatchBorderWidth = 1.0;
  // How far the primary colour reaches past the dividing line under the secondary.
  static constexpr qreal colorSplitOverlap = 1.0;

  explicit ColorPickerSwatchRenderer(ColorPickerSwatchBezelConfiguration bezelConfiguration);

  const ColorPickerSwatchBezelConfiguration& bezelConfiguration() const { return bezelConfiguration_; }

  // The colour area of a swatch drawn in `rect`: the rectangle inset by the border width.
  static QRectF colorArea(const QRectF& rect);

  // The border, then the colours and the inner shadow inside the rounded colour area.
  void drawSwatch(const ColorPickerSwatchColorSet& colorSet, const QRectF& rect, QPainter& painter,
                  const QPalette& appearance) const;

  // Dark appearance only: the outer half of the ring in the outer border colour, the inner half
  // in the inner border colour. The light appearance leaves the ring clear.
  void drawDarkBorder(const QRectF& rect, QPainter& painter, const QPalette& appearance) const;

  // Fills the rounded colour area: the primary colour on the upper-left side of a line through
  // its centre (with the slope of the diagonal of the area less the corner radius), the
  // secondary on the lower-right. An area no larger than the corner radius gets the primary only.
  void drawColorSplit(const QColor& primaryColor, const QColor& secondaryColor, const QRectF& colorArea,
                      QPainter& painter) const;

  // A band along the inside edge of the rounded colour area, fading towards the middle over
  // about the shadow blur, in the appearance's shadow colour at that colour's alpha. The band's
  // image is kept per size, pixel ratio and configuration, so the cells of a menu share one.
  void drawInnerShadow(const QRectF& colorArea, QPainter& painter, const QPalette& appearance) const;

 private:
  ColorPickerSwatchBezelConfiguration bezelConfiguration_;
};

}  // namespace color_picker
