#pragma once

#include <QColor>

namespace color_picker {

// The two colours of one swatch: the primary on one side of its dividing line, the secondary on
// the other.
struct ColorPickerSwatchColorSet {
  QColor primaryColor;
  QColor secondaryColor;

  friend bool operator==(const ColorPickerSwatchColorSet&, const ColorPickerSwatchColorSet&) = default;
};

}  // namespace color_picker
