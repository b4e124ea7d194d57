#include "plexa_core/canvas/ElementCaptionText.h"

#include <utility>
#include <vector>

#include "ElementCaptionRect.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/EditableTextInstance.h"
#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/Point.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

// The caption rectangle and, inside it at (0, 0), the base-zoom container scaled by d.
template <class Layout, class BaseLayout>
vellox::AbsoluteLayout<Layout> captionTextLayout(const plexa_model::ElementGeometry& elementGeometry,
                                                 plexa_model::ElementShape elementShape,
                                                 const CanvasScaleContext& scaleContext) {
  const vellox::Rect captionRect = element_caption_rect::canvasFrame(elementGeometry.frame, elementShape, scaleContext);
  vellox::TextContainer container = ElementCanvasGeometryComputation(scaleContext.withBaseZoomLevel())
                                        .computeTextContainer(elementGeometry.relativeGeometry(), elementShape);
  const float d = scaleContext.dimensions.scale.zoomFactor();
  return vellox::AbsoluteLayout<Layout>(
      captionRect.origin,
      Layout(captionRect.size, vellox::AbsoluteLayout<vellox::ScaledLayout<BaseLayout>>(
                                   vellox::Point::zero, vellox::ScaledLayout<BaseLayout>(d, BaseLayout{std::move(container)}))));
}

vellox::TextStyle captionTextStyle(const plexa_model::ElementCaptionStyle& captionStyle,
                                   const plexa_model::ElementSharedThemeValues& themeValues, bool hasDebugAppearance) {
  return text_style::forElementCaption(ElementCaptionTextStyleConfiguration{
      captionStyle.fontOptions, captionStyle.alignment, theme_color::velloxColor(themeValues.captionTextColor),
      ObjectFontSizeSpecificationSet::forElementCaption, text_line_height::forElementCaption(), hasDebugAppearance});
}

vellox::RelativeComponent staticCaptionTextBody(const ElementCaptionStaticTextComponentLayout& layout,
                                                const plexa_model::ElementCaption& caption,
                                                const plexa_model::ElementCaptionStyle& captionStyle,
                                                const plexa_model::ElementSharedThemeValues& themeValues) {
  vellox::Text text(caption.string, captionTextStyle(captionStyle, themeValues, false));
  return vellox::CompositeComponent(
      layout.size(), vellox::CompositeComponentLabel::composite,
      {vellox::absolute(layout.textLayout(), [&](const vellox::ScaledLayout<ScalableTextComponentBaseLayout>& scaled) {
        // The closure runs once: the text is moved into the component.
        return ScalableTextComponent(scaled, std::move(text));
      })});
}

vellox::RelativeComponent editableCaptionTextBody(const ElementCaptionEditableTextComponentLayout& layout,
                                                  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier,
                                                  const plexa_model::ElementCaption& caption, bool isEditing,
                                                  const plexa_model::ElementCaptionStyle& captionStyle,
                                                  const ElementCaptionAppearance& appearance,
                                                  const plexa_model::ElementSharedThemeValues& themeValues) {
  vellox::Text text(caption.string,
                    captionTextStyle(captionStyle, themeValues, appearance.debugAppearance.textHasDebugAppearance));
  return vellox::CompositeComponent(
      layout.size(), vellox::CompositeComponentLabel::composite,
      {vellox::absolute(layout.editableTextLayout(),
                        [&](const vellox::ScaledLayout<EditableTextComponentBaseLayout>& scaled) -> vellox::RelativeComponent {
                          // The closure runs once: the text is moved into the component.
                          EditableTextComponent editable(scaled, EditableTextInstance::elementCaption(elementIdentifier),
                                                         std::move(text), isEditing);
                          if (appearance.isDimmed) return vellox::transparent(0.2, std::move(editable));
                          return editable;
                        })});
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementCaptionStaticTextComponentLayout::computeFor(
    const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
    const CanvasScaleContext& scaleContext) {
  return captionTextLayout<Layout, ScalableTextComponentBaseLayout>(elementGeometry, elementShape, scaleContext);
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementCaptionEditableTextComponentLayout::computeFor(
    const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
    const CanvasScaleContext& scaleContext) {
  return captionTextLayout<Layout, EditableTextComponentBaseLayout>(elementGeometry, elementShape, scaleContext);
}

template vellox::AbsoluteLayout<ElementCaptionStaticTextComponentLayout>
ElementCaptionStaticTextComponentLayout::computeFor<ElementCaptionStaticTextComponentLayout>(
    const plexa_model::ElementGeometry&, plexa_model::ElementShape, const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementCaptionEditableTextComponentLayout>
ElementCaptionEditableTextComponentLayout::computeFor<ElementCaptionEditableTextComponentLayout>(
    const plexa_model::ElementGeometry&, plexa_model::ElementShape, const CanvasScaleContext&);

ElementCaptionStaticTextComponent::ElementCaptionStaticTextComponent(
    ElementCaptionStaticTextComponentLayout layout, plexa_model::ElementCaption caption,
    plexa_model::ElementCaptionStyle captionStyle, plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(staticCaptionTextBody(layout, caption, captionStyle, elementSharedThemeValues)),
      layout_(std::move(layout)),
      caption_(std::move(caption)),
      captionStyle_(captionStyle),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

ElementCaptionEditableTextComponent::ElementCaptionEditableTextComponent(
    ElementCaptionEditableTextComponentLayout layout, toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
    plexa_model::ElementCaption caption, bool isEditing, plexa_model::ElementCaptionStyle captionStyle,
    ElementCaptionAppearance appearance, plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(editableCaptionTextBody(layout, elementIdentifier, caption, isEditing, captionStyle, appearance,
                                                elementSharedThemeValues)),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)),
      caption_(std::move(caption)),
      isEditing_(isEditing),
      captionStyle_(captionStyle),
      appearance_(appearance),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

}  // namespace plexa_core
