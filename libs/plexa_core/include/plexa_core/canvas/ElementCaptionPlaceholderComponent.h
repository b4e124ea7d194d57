#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ScalableTextComponent.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The placeholder shown where an element has no caption: placed on the caption rectangle like a
// caption, but laid out with a caption inset the model finds for the placeholder string in the
// element's unchanged frame, truncating with an ellipsis.
class ElementCaptionPlaceholderComponentLayout {
 public:
  using TextLayout = vellox::AbsoluteLayout<vellox::ScaledLayout<ScalableTextComponentBaseLayout>>;

  ElementCaptionPlaceholderComponentLayout(const vellox::Size& size, TextLayout textLayout)
      : size_(size), textLayout_(std::move(textLayout)) {}

  // At the caption rectangle's origin. The measurer is used only through a geometry prober at
  // the base zoom level. A template for the reason given at
  // ElementCaptionStaticTextComponentLayout::computeFor.
  template <class Layout = ElementCaptionPlaceholderComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame, const std::string& string,
                                                   const plexa_model::ElementTypeAttributes& typeAttributes,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  // At (0, 0), scaled by d.
  const TextLayout& textLayout() const { return textLayout_; }

  bool operator==(const ElementCaptionPlaceholderComponentLayout&) const = default;

 private:
  vellox::Size size_;
  TextLayout textLayout_;
};

// The placeholder string in the theme's placeholder colour, alpha as stored.
class ElementCaptionPlaceholderComponent : public vellox::CustomComponentOf<ElementCaptionPlaceholderComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementCaptionPlaceholderComponent";

  ElementCaptionPlaceholderComponent(ElementCaptionPlaceholderComponentLayout layout, std::string captionPlaceholderString,
                                     plexa_model::ElementCaptionStyle captionStyle,
                                     plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const ElementCaptionPlaceholderComponentLayout& layout() const { return layout_; }
  const std::string& captionPlaceholderString() const { return captionPlaceholderString_; }
  const plexa_model::ElementCaptionStyle& captionStyle() const { return captionStyle_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  ElementCaptionPlaceholderComponentLayout layout_;
  std::string captionPlaceholderString_;
  plexa_model::ElementCaptionStyle captionStyle_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

}  // namespace plexa_core
