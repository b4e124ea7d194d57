#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeComponent.h"

namespace plexa_core::element_preview_test {

// A document-like context with the levels 1 and 2, at the level of `factor`, grid spacing 18.
inline CanvasScaleContext elementPreviewScaleContextAt(float factor) {
  const CanvasZoomLevelScale levels = CanvasZoomLevelScale::withFactors({1.0f, 2.0f});
  const CanvasZoomLevel& level = *levels.level(factor == 1.0f ? 0 : 1);
  EXPECT_EQ(level.factor, factor);
  return CanvasScaleContext(CanvasScale{CanvasZoom{levels, level, std::nullopt}, CanvasScale::defaultGridSpacing});
}

// The default theme with every colour that previews draw replaced by one told apart by its
// components, so that a test sees which colour went where.
inline plexa_model::ThemeValues elementPreviewRecolouredTheme() {
  using plexa_model::ThemeColor;
  plexa_model::ThemeValues values = plexa_model::Theme::default_().values();
  values.untypedObjectPreviewFillColor = ThemeColor(0.1, 0.2, 0.3, 0.4);
  values.untypedObjectPreviewStrokeColor = ThemeColor(0.5, 0.6, 0.7, 0.8);
  values.elementSharedValues.captionTextColor = ThemeColor(0.9, 0.1, 0.1, 1);
  values.elementSharedValues.captionPlaceholderTextColor = ThemeColor(0.8, 0.2, 0.2, 0.5);
  values.elementValuesSet.valuesForColorScheme1.backgroundColor = ThemeColor(0.25, 0.5, 0.75, 1);
  values.elementValuesSet.valuesForColorScheme5.borderColor = ThemeColor(0.75, 0.5, 0.25, 1);
  return values;
}

inline const vellox::CompositeComponent& elementPreviewComposite(const vellox::RelativeComponent& component) {
  return component.builtinComponent().as<vellox::CompositeComponent>();
}

template <class Custom>
const Custom* elementPreviewCustom(const vellox::RelativeComponent& component) {
  if (!component.isCustom()) return nullptr;
  return dynamic_cast<const Custom*>(&component.customComponent());
}

// The first child of a composite that is a Custom, or null.
template <class Custom>
const Custom* elementPreviewChild(const vellox::RelativeComponent& composite) {
  for (const vellox::AbsoluteComponent& child : elementPreviewComposite(composite).childComponents())
    if (const Custom* custom = elementPreviewCustom<Custom>(child.component())) return custom;
  return nullptr;
}

}  // namespace plexa_core::element_preview_test
