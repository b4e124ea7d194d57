#pragma once

#include <memory>

#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

// Shared values of the type card tests: sample strings that differ from the English ones, themes
// whose colours the tests can tell apart, and readers of the built component trees.
namespace plexa_core::type_cell_card_test {

inline TypeCellCardStrings sampleStrings() { return TypeCellCardStrings{"Xy", "{Xy}"}; }

// The default theme's table with the card's relationship and background colours made distinct;
// a dark one has every one of them different again.
inline plexa_model::ThemeValues cardTheme(plexa_model::ThemeKind kind = plexa_model::ThemeKind::light) {
  plexa_model::ThemeValues values = plexa_model::Theme::default_().values();
  values.kind = kind;
  const double shade = kind == plexa_model::ThemeKind::light ? 0 : 0.5;
  values.canvasBackgroundColor = plexa_model::ThemeColor(0.95 - shade, 0.94 - shade, 0.93 - shade, 1);
  values.relationshipValues.regularColor = plexa_model::ThemeColor(0.1 + shade, 0.2, 0.3, 1);
  values.relationshipValues.headFillColor = plexa_model::ThemeColor(0.4 + shade, 0.3, 0.2, 1);
  values.relationshipValues.labelCaptionTextColor = plexa_model::ThemeColor(0.05 + shade, 0.05, 0.1, 1);
  values.elementSharedValues.captionTextColor = plexa_model::ThemeColor(0.15 + shade, 0.1, 0.05, 1);
  using Set = plexa_model::ElementThemeValuesSet;
  constexpr plexa_model::ElementThemeValues Set::* schemes[] = {
      &Set::valuesForColorScheme0, &Set::valuesForColorScheme1, &Set::valuesForColorScheme2,
      &Set::valuesForColorScheme3, &Set::valuesForColorScheme4, &Set::valuesForColorScheme5,
      &Set::valuesForColorScheme6, &Set::valuesForColorScheme7, &Set::valuesForColorScheme8};
  for (int scheme = 0; scheme < 9; ++scheme) {
    plexa_model::ElementThemeValues& element = values.elementValuesSet.*schemes[scheme];
    const double tint = scheme / 20.0;
    element.backgroundColor = plexa_model::ThemeColor(0.5 + tint, 0.5 + shade * 0.5, 0.5, 1);
    element.borderColor = plexa_model::ThemeColor(0.2 + tint, 0.1 + shade * 0.5, 0.1, 1);
    element.regularShadowColor = plexa_model::ThemeColor(0, 0, tint + shade * 0.5, 0.3);
  }
  return values;
}

inline std::shared_ptr<const plexa_model::ThemeValues> sharedCardTheme(
    plexa_model::ThemeKind kind = plexa_model::ThemeKind::light) {
  return std::make_shared<const plexa_model::ThemeValues>(cardTheme(kind));
}

// The custom component a relative component stands for, as its own type.
template <class T>
const T& customAs(const vellox::RelativeComponent& component) {
  return dynamic_cast<const T&>(component.customComponent());
}

template <class T>
const T& primitiveAs(const vellox::RelativeComponent& component) {
  return component.builtinComponent().as<vellox::PrimitiveComponent>().as<T>();
}

template <class T>
const T& containerAs(const vellox::RelativeComponent& component) {
  return component.builtinComponent().as<vellox::ContainerComponent>().as<T>();
}

inline const vellox::CompositeComponent& compositeOf(const vellox::RelativeComponent& component) {
  return component.builtinComponent().as<vellox::CompositeComponent>();
}

}  // namespace plexa_core::type_cell_card_test
