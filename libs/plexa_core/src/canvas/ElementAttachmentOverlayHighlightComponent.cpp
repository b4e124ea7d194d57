#include "plexa_core/canvas/ElementAttachmentOverlayHighlightComponent.h"

#include <algorithm>
#include <utility>

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/Shadow.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

vellox::StrokeStyle attachmentOverlayHighlightStroke(const plexa_model::ThemeColor& color, float lineWidth) {
  return vellox::StrokeStyle(theme_color::velloxColor(color), lineWidth, vellox::defaultLineCap,
                             vellox::LineJoin::default_(), std::nullopt);
}

vellox::FillStyle attachmentOverlayHighlightFill(const plexa_model::ThemeColor& color) {
  return vellox::FillStyle(theme_color::velloxColor(color), vellox::defaultFillRule);
}

vellox::RelativeComponent attachmentOverlayAnchorsHighlightBody(
    const ElementAttachmentOverlayAnchorsHighlightComponentLayout& layout,
    const plexa_model::ElementSharedThemeValues& themeValues) {
  std::vector<std::optional<vellox::AbsoluteComponent>> circles;
  circles.reserve(layout.anchorLayouts().size());
  for (const ElementAttachmentOverlayAnchorHighlightLayout& anchorLayout : layout.anchorLayouts()) {
    circles.emplace_back(vellox::absolute(anchorLayout, [&](const auto& decorated) {
      return ElementAttachmentOverlayAnchorHighlightComponent(decorated, themeValues);
    }));
  }
  return vellox::composite(layout.size(), circles);
}

vellox::RelativeComponent attachmentOverlayHighlightBody(const ElementAttachmentOverlayHighlightComponentLayout& layout,
                                                         const plexa_model::ElementSharedThemeValues& themeValues) {
  if (const auto* anchors = layout.anchorsLayout())
    return ElementAttachmentOverlayAnchorsHighlightComponent(*anchors, themeValues);
  return ElementAttachmentOverlayAreaHighlightComponent(*layout.areaLayout(), themeValues);
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementAttachmentOverlayAnchorsHighlightComponentLayout::computeFor(
    const std::vector<plexa_model::ElementInteractiveAnchor>& interactiveAnchors,
    const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
    const CanvasScaleContext& scaleContext) {
  const float h = scaleContext.dimensions.handleScaleFactor();
  // Face and ring of 1.5 on each side, in this order, as the handles of relationships add them.
  const float diameter = 5 * h + (1.5f * h + 1.5f * h);
  const float strokeWidth = 1.5f * h;
  const vellox::ShadowLayout shadowLayout(-h, 2 * h);
  const ElementCanvasGeometryComputation geometry(scaleContext);

  std::vector<ElementAttachmentOverlayAnchorHighlightLayout> anchorLayouts;
  anchorLayouts.reserve(interactiveAnchors.size());
  for (const plexa_model::ElementInteractiveAnchor& anchor : interactiveAnchors) {
    const vellox::Point center = geometry.computeCanvasPoint(anchor, elementGeometry, elementShape);
    const vellox::Rect circle = vellox::Rect::fromCenter(center, vellox::Size(diameter, diameter));
    anchorLayouts.push_back(
        vellox::AbsoluteLayout<ElementAttachmentOverlayInnerAnchorHighlightComponentLayout>(
            circle.origin, ElementAttachmentOverlayInnerAnchorHighlightComponentLayout(circle.size, strokeWidth))
            .withShadow(shadowLayout));
  }
  vellox::Rect united = vellox::Rect::null;
  for (const ElementAttachmentOverlayAnchorHighlightLayout& anchorLayout : anchorLayouts)
    united.formUnion(anchorLayout.frame());
  // No circle at all: an empty layout at the frame's origin rather than the null rectangle's.
  if (united.isNull())
    united =
        vellox::Rect(GridToCanvasConvertor(scaleContext.scale).convert(elementGeometry.frame).origin, vellox::Size());
  const vellox::Vector toOrigin(-united.origin.x, -united.origin.y);
  for (ElementAttachmentOverlayAnchorHighlightLayout& anchorLayout : anchorLayouts)
    anchorLayout = anchorLayout.translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin, Layout(united.size, std::move(anchorLayouts)));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementAttachmentOverlayHighlightComponentLayout::computeFor(
    const ElementAttachmentOverlayAnchorsMap& anchorsMap,
    const std::optional<plexa_model::ElementInteractiveAnchor>& coveredAnchor,
    const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
    const CanvasScaleContext& scaleContext) {
  if (anchorsMap.is<ElementAttachmentOverlayAnchorsMap::Center>()) {
    const float k = std::max(scaleContext.dimensions.scale.zoomFactor(), 1.0f);
    const vellox::Shape grown = ElementCanvasGeometryComputation(scaleContext)
                                    .computeCanvasAttachmentOverlayShape(elementGeometry.frame, elementShape)
                                    .insetting(-5 * k);
    const vellox::Rect bounds = grown.boundingRect();
    return vellox::AbsoluteLayout<Layout>(
        bounds.origin, Layout::area(ElementAttachmentOverlayAreaHighlightComponentLayout(
                           grown.translated(vellox::Vector(-bounds.origin.x, -bounds.origin.y)), k)));
  }
  std::vector<plexa_model::ElementInteractiveAnchor> anchors = anchorsMap.interactiveAnchors();
  if (coveredAnchor) std::erase(anchors, *coveredAnchor);
  return ElementAttachmentOverlayAnchorsHighlightComponentLayout::computeFor<>(anchors, elementGeometry, elementShape,
                                                                               scaleContext)
      .mapRelativeLayout([](const ElementAttachmentOverlayAnchorsHighlightComponentLayout& layout) {
        return Layout::anchors(layout);
      });
}

template vellox::AbsoluteLayout<ElementAttachmentOverlayAnchorsHighlightComponentLayout>
ElementAttachmentOverlayAnchorsHighlightComponentLayout::computeFor<
    ElementAttachmentOverlayAnchorsHighlightComponentLayout>(const std::vector<plexa_model::ElementInteractiveAnchor>&,
                                                             const plexa_model::ElementGeometry&,
                                                             plexa_model::ElementShape, const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementAttachmentOverlayHighlightComponentLayout>
ElementAttachmentOverlayHighlightComponentLayout::computeFor<ElementAttachmentOverlayHighlightComponentLayout>(
    const ElementAttachmentOverlayAnchorsMap&, const std::optional<plexa_model::ElementInteractiveAnchor>&,
    const plexa_model::ElementGeometry&, plexa_model::ElementShape, const CanvasScaleContext&);

vellox::Size ElementAttachmentOverlayHighlightComponentLayout::size() const {
  return std::visit([](const auto& layout) { return vellox::Size(layout.size()); }, case_);
}

ElementAttachmentOverlayInnerAnchorHighlightComponent::ElementAttachmentOverlayInnerAnchorHighlightComponent(
    ElementAttachmentOverlayInnerAnchorHighlightComponentLayout layout,
    plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(
          vellox::ellipse(layout.size(), vellox::defaultShapeFillSpan,
                          attachmentOverlayHighlightFill(elementSharedThemeValues.attachmentOverlayAnchorInnerColor),
                          attachmentOverlayHighlightStroke(elementSharedThemeValues.attachmentOverlayAnchorOuterColor,
                                                           layout.strokeWidth()))),
      layout_(layout),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

ElementAttachmentOverlayAnchorHighlightComponent::ElementAttachmentOverlayAnchorHighlightComponent(
    vellox::ShadowDecoratedLayout<ElementAttachmentOverlayInnerAnchorHighlightComponentLayout> layout,
    plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(vellox::shadow(
          vellox::Shadow(layout.shadowLayout(),
                         theme_color::velloxColor(elementSharedThemeValues.attachmentOverlayAnchorShadowColor)),
          ElementAttachmentOverlayInnerAnchorHighlightComponent(layout.wrappedLayout(), elementSharedThemeValues))),
      layout_(layout),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

ElementAttachmentOverlayAnchorsHighlightComponent::ElementAttachmentOverlayAnchorsHighlightComponent(
    ElementAttachmentOverlayAnchorsHighlightComponentLayout layout,
    plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(attachmentOverlayAnchorsHighlightBody(layout, elementSharedThemeValues)),
      layout_(std::move(layout)),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

ElementAttachmentOverlayAreaHighlightComponent::ElementAttachmentOverlayAreaHighlightComponent(
    ElementAttachmentOverlayAreaHighlightComponentLayout layout,
    plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(
          vellox::shape(layout.shape(), vellox::defaultShapeFillSpan,
                        attachmentOverlayHighlightFill(elementSharedThemeValues.attachmentOverlayAreaFillColor),
                        attachmentOverlayHighlightStroke(elementSharedThemeValues.attachmentOverlayAreaBorderColor,
                                                         layout.strokeWidth()))),
      layout_(std::move(layout)),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

ElementAttachmentOverlayHighlightComponent::ElementAttachmentOverlayHighlightComponent(
    ElementAttachmentOverlayHighlightComponentLayout layout,
    plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(attachmentOverlayHighlightBody(layout, elementSharedThemeValues)),
      layout_(std::move(layout)),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

}  // namespace plexa_core
