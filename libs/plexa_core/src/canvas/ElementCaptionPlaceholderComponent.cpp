#include "plexa_core/canvas/ElementCaptionPlaceholderComponent.h"

#include <utility>
#include <vector>

#include "ElementCaptionRect.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "vellox/geometry/Point.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent captionPlaceholderBody(const ElementCaptionPlaceholderComponentLayout& layout,
                                                 const std::string& placeholderString,
                                                 const plexa_model::ElementCaptionStyle& captionStyle,
                                                 const plexa_model::ElementSharedThemeValues& themeValues) {
  vellox::Text text(
      placeholderString,
      text_style::forElementCaption(ElementCaptionTextStyleConfiguration{
          captionStyle.fontOptions, captionStyle.alignment,
          theme_color::velloxColor(themeValues.captionPlaceholderTextColor),
          ObjectFontSizeSpecificationSet::forElementCaption, text_line_height::forElementCaption(), false}));
  return vellox::CompositeComponent(
      layout.size(), vellox::CompositeComponentLabel::composite,
      {vellox::absolute(layout.textLayout(), [&](const vellox::ScaledLayout<ScalableTextComponentBaseLayout>& scaled) {
        // The closure runs once: the text is moved into the component.
        return ScalableTextComponent(scaled, std::move(text));
      })});
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementCaptionPlaceholderComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const std::string& string,
    const plexa_model::ElementTypeAttributes& typeAttributes, const CanvasScaleContext& scaleContext,
    const vellox::TextMeasurer& textMeasurer) {
  const CanvasScaleContext baseContext = scaleContext.withBaseZoomLevel();
  ElementGeometryProber prober(textMeasurer, baseContext);
  const plexa_model::ElementGeometry geometry =
      plexa_model::computePlaceholderElementGeometry(elementFrame, string, typeAttributes, prober);
  const vellox::Rect captionRect =
      element_caption_rect::canvasFrame(geometry.frame, typeAttributes.shape, scaleContext);
  const vellox::TextContainer container = ElementCanvasGeometryComputation(baseContext).computeTextContainer(
      geometry.frame.size, typeAttributes.shape, geometry.captionInset);
  const float d = scaleContext.dimensions.scale.zoomFactor();
  return vellox::AbsoluteLayout<Layout>(
      captionRect.origin,
      Layout(captionRect.size,
             TextLayout(vellox::Point::zero, vellox::ScaledLayout<ScalableTextComponentBaseLayout>(
                                                 d, ScalableTextComponentBaseLayout{container}))));
}

template vellox::AbsoluteLayout<ElementCaptionPlaceholderComponentLayout>
ElementCaptionPlaceholderComponentLayout::computeFor<ElementCaptionPlaceholderComponentLayout>(
    const plexa_model::GridRect&, const std::string&, const plexa_model::ElementTypeAttributes&,
    const CanvasScaleContext&, const vellox::TextMeasurer&);

ElementCaptionPlaceholderComponent::ElementCaptionPlaceholderComponent(
    ElementCaptionPlaceholderComponentLayout layout, std::string captionPlaceholderString,
    plexa_model::ElementCaptionStyle captionStyle, plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(captionPlaceholderBody(layout, captionPlaceholderString, captionStyle, elementSharedThemeValues)),
      layout_(std::move(layout)),
      captionPlaceholderString_(std::move(captionPlaceholderString)),
      captionStyle_(captionStyle),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

}  // namespace plexa_core
