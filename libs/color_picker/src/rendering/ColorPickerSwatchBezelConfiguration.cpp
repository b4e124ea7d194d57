#include "color_picker/rendering/ColorPickerSwatchBezelConfiguration.h"

namespace color_picker {

namespace {

QColor bezelGrey(qreal level, qreal alpha) { return QColor::fromRgbF(level, level, level, alpha); }

}  // namespace

const ColorPickerSwatchBezelConfiguration& ColorPickerSwatchBezelConfiguration::popUpButton() {
  static const ColorPickerSwatchBezelConfiguration configuration{
      2.0, 1.0, bezelGrey(0.0, 0.6), bezelGrey(0.0, 0.9), bezelGrey(0.0, 1.0), bezelGrey(1.0, 0.1)};
  return configuration;
}

const ColorPickerSwatchBezelConfiguration& ColorPickerSwatchBezelConfiguration::menuCell() {
  static const ColorPickerSwatchBezelConfiguration configuration{
      3.0, 1.5, bezelGrey(0.0, 0.7), bezelGrey(0.0, 1.0), bezelGrey(0.0, 1.0), bezelGrey(1.0, 0.1)};
  return configuration;
}

}  // namespace color_picker
