#include "plexa_core/canvas/ElementShapeAppearance.h"

#include "plexa_core/canvas/ThemeColorConversion.h"

namespace plexa_core {

std::string_view toString(ElementShapeBackgroundAppearance appearance) {
  switch (appearance) {
    case ElementShapeBackgroundAppearance::regular: return "regular";
    case ElementShapeBackgroundAppearance::highlight: return "highlight";
    case ElementShapeBackgroundAppearance::edit: return "edit";
  }
  return "regular";
}

std::string_view toString(ElementShapeBorderAppearance appearance) {
  return appearance == ElementShapeBorderAppearance::highlight ? "highlight" : "regular";
}

std::string_view toString(ElementShadowDescriptor descriptor) {
  return descriptor == ElementShadowDescriptor::deep ? "deep" : "regular";
}

std::string_view toString(ElementShapeShadowSize size) {
  return size == ElementShapeShadowSize::large ? "large" : "regular";
}

vellox::ShadowLayout elementShapeShadowLayout(ElementShapeShadowSize size, float dimensionFactor) {
  const float d = dimensionFactor;
  if (size == ElementShapeShadowSize::large) return vellox::ShadowLayout(-4 * d, 12 * d);
  return vellox::ShadowLayout(-d, 5 * d);
}

vellox::Color elementShapeFillColor(ElementShapeBackgroundAppearance appearance,
                                    const plexa_model::ElementThemeValues& elementThemeValues) {
  switch (appearance) {
    case ElementShapeBackgroundAppearance::regular: return theme_color::velloxColor(elementThemeValues.backgroundColor);
    case ElementShapeBackgroundAppearance::highlight: return theme_color::velloxColor(elementThemeValues.backgroundHighlightColor);
    case ElementShapeBackgroundAppearance::edit: return theme_color::velloxColor(elementThemeValues.backgroundEditColor);
  }
  return theme_color::velloxColor(elementThemeValues.backgroundColor);
}

vellox::Color elementShapeBorderColor(ElementShapeBorderAppearance appearance,
                                      const plexa_model::ElementThemeValues& elementThemeValues) {
  return theme_color::velloxColor(appearance == ElementShapeBorderAppearance::highlight ? elementThemeValues.borderHighlightColor
                                                                           : elementThemeValues.borderColor);
}

vellox::Color elementShapeShadowColor(ElementShapeShadowSize size,
                                      const plexa_model::ElementThemeValues& elementThemeValues) {
  return theme_color::velloxColor(size == ElementShapeShadowSize::large ? elementThemeValues.largeShadowColor
                                                           : elementThemeValues.regularShadowColor);
}

}  // namespace plexa_core
