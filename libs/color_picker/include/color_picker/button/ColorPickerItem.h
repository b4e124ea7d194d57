#pragma once

#include "color_picker/rendering/ColorPickerSwatchColorSet.h"

namespace color_picker {

// One swatch of the picker.
struct ColorPickerItem {
  ColorPickerSwatchColorSet colorSet;

  friend bool operator==(const ColorPickerItem&, const ColorPickerItem&) = default;
};

}  // namespace color_picker
