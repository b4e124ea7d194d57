#pragma once

#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/Color.h"

namespace plexa_core::theme_color {

// The canvas colour with the same components, unchanged: theme colours are checked to lie in
// 0...1 when they are made or decoded, as canvas colours require.
inline vellox::Color velloxColor(const plexa_model::ThemeColor& color) {
  return vellox::Color(color.red(), color.green(), color.blue(), color.alpha());
}

}  // namespace plexa_core::theme_color
