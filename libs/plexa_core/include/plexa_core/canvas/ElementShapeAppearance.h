#pragma once

#include <cstddef>
#include <string_view>

#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/Shadow.h"

namespace plexa_core {

// Which of the element colours fills an outline.
enum class ElementShapeBackgroundAppearance { regular, highlight, edit };
// Which of the element colours strokes an outline's border (and draws the decorations).
enum class ElementShapeBorderAppearance { regular, highlight };

std::string_view toString(ElementShapeBackgroundAppearance appearance);
std::string_view toString(ElementShapeBorderAppearance appearance);

// How an element's outlines are coloured; follows from its interaction state.
struct ElementShapeAppearance {
  ElementShapeBackgroundAppearance backgroundAppearance = ElementShapeBackgroundAppearance::regular;
  ElementShapeBorderAppearance borderAppearance = ElementShapeBorderAppearance::regular;

  // Regular background and border, for every typed element preview.
  static const ElementShapeAppearance forTypedPreview;

  bool operator==(const ElementShapeAppearance&) const = default;
};

inline constexpr ElementShapeAppearance ElementShapeAppearance::forTypedPreview{
    ElementShapeBackgroundAppearance::regular, ElementShapeBorderAppearance::regular};

// The drop shadow of a whole element: `deep` lifts it (while it is moved) by giving its first,
// rearmost outline the large shadow; every other outline keeps the regular one.
enum class ElementShadowDescriptor { regular, deep };
// The shadow strength of one outline.
enum class ElementShapeShadowSize { regular, large };

std::string_view toString(ElementShadowDescriptor descriptor);
std::string_view toString(ElementShapeShadowSize size);

// The strength of the outline at `outlineIndex` (0 is the rearmost). The layouts and the
// components both ask here, so a shadow's geometry and colour always belong together.
constexpr ElementShapeShadowSize elementShapeShadowSize(ElementShadowDescriptor descriptor, std::size_t outlineIndex) {
  return descriptor == ElementShadowDescriptor::deep && outlineIndex == 0 ? ElementShapeShadowSize::large
                                                                          : ElementShapeShadowSize::regular;
}

// The shadow's geometry at the dimension factor d: regular d below with blur 5 × d, large
// 4 × d below with blur 12 × d. Offsets are y-up, so below is negative.
vellox::ShadowLayout elementShapeShadowLayout(ElementShapeShadowSize size, float dimensionFactor);

// The theme's colours for each appearance.
vellox::Color elementShapeFillColor(ElementShapeBackgroundAppearance appearance,
                                    const plexa_model::ElementThemeValues& elementThemeValues);
vellox::Color elementShapeBorderColor(ElementShapeBorderAppearance appearance,
                                      const plexa_model::ElementThemeValues& elementThemeValues);
vellox::Color elementShapeShadowColor(ElementShapeShadowSize size,
                                      const plexa_model::ElementThemeValues& elementThemeValues);

}  // namespace plexa_core
