#include "plexa_core/canvas/ElementTypeCellCardContentComponent.h"

#include <optional>
#include <vector>

#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/TextContainer.h"

namespace plexa_core {

namespace {

// Regular and bold share a size; code is a point smaller and tighter.
constexpr ObjectFontSizeSpecificationSet elementCardCaptionSizes{{11.0f, 0.2f}, {11.0f, 0.2f}, {10.0f, -0.2f}};

vellox::StrokeStyle elementCardOutlineStroke(const plexa_model::ElementThemeValues& values, float strokeWidth) {
  return vellox::StrokeStyle(theme_color::velloxColor(values.borderColor), strokeWidth, vellox::defaultLineCap,
                             vellox::LineJoin::default_(), std::nullopt);
}

vellox::RelativeComponent elementCardCaptionBody(const ElementTypeCellCardCaptionComponentLayout& layout,
                                                 const plexa_model::ElementCaptionStyle& captionStyle,
                                                 const TypeCellCardStrings& strings,
                                                 const plexa_model::ElementSharedThemeValues& values) {
  const bool isCode = captionStyle.fontOptions.contains(plexa_model::ObjectFontOptions::code);
  const vellox::TextStyle style = text_style::forElementCaption(ElementCaptionTextStyleConfiguration{
      captionStyle.fontOptions, captionStyle.alignment, theme_color::velloxColor(values.captionTextColor),
      elementCardCaptionSizes, text_line_height::forElementCaption(), false});
  return vellox::text(vellox::Text(isCode ? strings.codePreviewString : strings.regularPreviewString, style),
                      vellox::TextContainer(layout.size(), vellox::Size::zero, std::nullopt, std::nullopt,
                                            vellox::TextContainerTruncationMode::atWordBoundary));
}

vellox::RelativeComponent elementCardContentBody(const ElementTypeCellCardContentComponentLayout& layout,
                                                 const plexa_model::ElementTypeAttributes& attributes,
                                                 const TypeCellCardStrings& strings,
                                                 const std::shared_ptr<const plexa_model::ThemeValues>& themeValues) {
  toolwerk::precondition(themeValues != nullptr, "A type card needs theme values");
  // Aliasing pointers: the parts share the one theme table.
  const std::shared_ptr<const plexa_model::ElementThemeValues> elementValues(
      themeValues, &themeValues->elementValues(attributes.colorScheme));
  const std::shared_ptr<const plexa_model::ElementSharedThemeValues> sharedValues(themeValues,
                                                                                 &themeValues->elementSharedValues);

  std::vector<std::optional<vellox::AbsoluteComponent>> shapes;
  shapes.reserve(layout.shapeLayouts().size());
  for (const auto& shapeLayout : layout.shapeLayouts())
    shapes.emplace_back(vellox::absolute(shapeLayout, [&](const ElementTypeCellCardShapeShadowedLayout& relative) {
      return ElementTypeCellCardShapeComponent(relative, elementValues);
    }));

  return vellox::composite(
      layout.size(),
      {vellox::AbsoluteComponent(vellox::Point::zero, vellox::composite(layout.size(), shapes)),
       vellox::absolute(layout.decorationLayout(),
                        [&](const ElementTypeCellCardDecorationComponentLayout& relative) {
                          return ElementTypeCellCardDecorationComponent(relative, elementValues);
                        }),
       vellox::absolute(layout.captionLayout(), [&](const ElementTypeCellCardCaptionComponentLayout& relative) {
         return ElementTypeCellCardCaptionComponent(relative, attributes.captionStyle, strings, sharedValues);
       })});
}

}  // namespace

ElementTypeCellCardShapeInnerComponent::ElementTypeCellCardShapeInnerComponent(
    ElementTypeCellCardShapeInnerComponentLayout layout,
    std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues)
    : CustomComponentOf(vellox::shape(
          layout.shape(), vellox::defaultShapeFillSpan,
          vellox::FillStyle(theme_color::velloxColor(elementThemeValues->backgroundColor), vellox::defaultFillRule),
          elementCardOutlineStroke(*elementThemeValues, layout.strokeWidth()))),
      layout_(std::move(layout)),
      elementThemeValues_(std::move(elementThemeValues)) {}

ElementTypeCellCardShapeComponent::ElementTypeCellCardShapeComponent(
    ElementTypeCellCardShapeShadowedLayout layout,
    std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues)
    : CustomComponentOf(vellox::shadow(
          vellox::Shadow(layout.shadowLayout(), theme_color::velloxColor(elementThemeValues->regularShadowColor)),
          ElementTypeCellCardShapeInnerComponent(layout.wrappedLayout(), elementThemeValues))),
      layout_(std::move(layout)),
      elementThemeValues_(std::move(elementThemeValues)) {}

ElementTypeCellCardDecorationComponent::ElementTypeCellCardDecorationComponent(
    ElementTypeCellCardDecorationComponentLayout layout,
    std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues)
    : CustomComponentOf(vellox::path(layout.path(), layout.size(), std::nullopt,
                                     elementCardOutlineStroke(*elementThemeValues, layout.strokeWidth()))),
      layout_(std::move(layout)),
      elementThemeValues_(std::move(elementThemeValues)) {}

ElementTypeCellCardCaptionComponent::ElementTypeCellCardCaptionComponent(
    ElementTypeCellCardCaptionComponentLayout layout, plexa_model::ElementCaptionStyle captionStyle,
    const TypeCellCardStrings& strings,
    std::shared_ptr<const plexa_model::ElementSharedThemeValues> elementSharedThemeValues)
    : CustomComponentOf(elementCardCaptionBody(layout, captionStyle, strings, *elementSharedThemeValues)),
      layout_(layout),
      captionStyle_(captionStyle),
      strings_(strings),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

ElementTypeCellCardContentComponent::ElementTypeCellCardContentComponent(
    ElementTypeCellCardContentComponentLayout layout, plexa_model::ElementTypeAttributes attributes,
    const TypeCellCardStrings& strings, std::shared_ptr<const plexa_model::ThemeValues> themeValues)
    : CustomComponentOf(elementCardContentBody(layout, attributes, strings, themeValues)),
      layout_(std::move(layout)),
      attributes_(attributes),
      strings_(strings),
      themeValues_(std::move(themeValues)) {}

}  // namespace plexa_core
