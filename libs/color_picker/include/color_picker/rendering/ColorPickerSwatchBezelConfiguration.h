#pragma once

#include <QColor>

namespace color_picker {

// How one kind of owner draws its swatches: the colour area's corner radius (the border ring
// adds to it), the inner shadow's blur and colours (their alpha sets its strength) and the two
// halves of the border ring drawn in the dark appearance only.
struct ColorPickerSwatchBezelConfiguration {
  qreal cornerRadius = 0;
  qreal shadowBlur = 0;
  QColor lightShadowColor;
  QColor darkShadowColor;
  QColor darkInnerBorderColor;
  QColor darkOuterBorderColor;

  // The button face's swatch.
  static const ColorPickerSwatchBezelConfiguration& popUpButton();
  // The swatches of the menu's cells.
  static const ColorPickerSwatchBezelConfiguration& menuCell();

  friend bool operator==(const ColorPickerSwatchBezelConfiguration&,
                         const ColorPickerSwatchBezelConfiguration&) = default;
};

}  // namespace color_picker
