#include "plexa_core/canvas/TypeEditorPreviewMultipleSelectionComponent.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"
#include "vellox/scene/TextMeasurement.h"

namespace plexa_core {

namespace {

vellox::TextStyle multipleSelectionTextStyle(const vellox::Color& color) {
  return vellox::TextStyle{TypeEditorPreviewMultipleSelectionComponent::textFont(),
                           vellox::TextAlignment::center,
                           color,
                           std::nullopt,
                           vellox::UnderlineStyle::none,
                           std::nullopt,
                           vellox::TextLineHeight::automatic()};
}

vellox::RelativeComponent multipleSelectionBody(const TypeEditorPreviewMultipleSelectionComponentLayout& layout,
                                                const std::string& string,
                                                const plexa_model::ThemeValues& themeValues) {
  const vellox::ShapeComponent patch = vellox::rect(
      layout.size(), vellox::defaultShapeFillSpan,
      vellox::FillStyle(theme_color::velloxColor(themeValues.canvasBackgroundColor), vellox::defaultFillRule),
      std::nullopt);
  return vellox::overlay(patch, [&](const vellox::Size& size) {
    return vellox::center(
        size, vellox::Vector(0, 0),
        vellox::text(vellox::Text(string, multipleSelectionTextStyle(TypeEditorPreviewMultipleSelectionComponent::textColor())),
                     vellox::TextContainer(layout.size(), vellox::Size::zero, std::nullopt, std::nullopt,
                                           vellox::TextContainerTruncationMode::atWordBoundary)));
  });
}

}  // namespace

const vellox::Color& TypeEditorPreviewMultipleSelectionComponent::textColor() {
  static const vellox::Color color(0.0, 0.3);
  return color;
}

vellox::Font TypeEditorPreviewMultipleSelectionComponent::textFont() {
  return vellox::Font(font_name::firaSans, 13.0f, 0.25f, {});
}

template <class Layout>
vellox::AbsoluteLayout<Layout> TypeEditorPreviewMultipleSelectionComponentLayout::computeFor(
    const std::string& string, std::int64_t gridSpacing, const vellox::TextMeasurer& textMeasurer) {
  // The style only measures; its colour is never drawn.
  const vellox::TextMeasurement measurement = textMeasurer.measure(
      vellox::Text(string, multipleSelectionTextStyle(vellox::Color::clear)), vellox::TextWidthConstraint::none());
  const float measuredWidth = measurement.size.width;
  const float width = std::max(measuredWidth, measuredWidth + static_cast<float>(gridSpacing) - 1.0f);
  const vellox::Size size(width, measurement.size.height);
  return vellox::AbsoluteLayout<Layout>(vellox::Point(-size.width * 0.5f, -size.height * 0.5f), Layout(size));
}

template vellox::AbsoluteLayout<TypeEditorPreviewMultipleSelectionComponentLayout>
TypeEditorPreviewMultipleSelectionComponentLayout::computeFor<TypeEditorPreviewMultipleSelectionComponentLayout>(
    const std::string&, std::int64_t, const vellox::TextMeasurer&);

TypeEditorPreviewMultipleSelectionComponent::TypeEditorPreviewMultipleSelectionComponent(
    TypeEditorPreviewMultipleSelectionComponentLayout layout, std::string string,
    const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(multipleSelectionBody(layout, string, themeValues)),
      layout_(std::move(layout)),
      string_(std::move(string)) {}

}  // namespace plexa_core
