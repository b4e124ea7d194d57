#include "plexa_core/canvas/ElementUntypedPreviewComponent.h"

#include <array>
#include <optional>
#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

// Multiples of the dimensions' zoom factor. The rear outline lies 3.5 outside the front one
// and its radius is 3.5 larger, so the outlines stay parallel round the corners.
struct ElementUntypedPreviewRectMetrics {
  float inset;
  float cornerRadius;
};

constexpr ElementUntypedPreviewRectMetrics elementUntypedPreviewRectMetrics(ElementUntypedPreviewRectInstance instance) {
  return instance == ElementUntypedPreviewRectInstance::rear ? ElementUntypedPreviewRectMetrics{-3.0f, 5.5f}
                                                             : ElementUntypedPreviewRectMetrics{0.5f, 2.0f};
}

constexpr float elementUntypedPreviewStrokeWidth = 1.5f;

}  // namespace

std::string_view toString(ElementUntypedPreviewRectInstance instance) {
  return instance == ElementUntypedPreviewRectInstance::rear ? "rear" : "front";
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementUntypedPreviewRectComponentLayout::computeFor(
    ElementUntypedPreviewRectInstance rectInstance, const plexa_model::GridRect& frame,
    const CanvasScaleContext& scaleContext) {
  const float f = scaleContext.dimensions.scale.zoomFactor();
  const ElementUntypedPreviewRectMetrics metrics = elementUntypedPreviewRectMetrics(rectInstance);
  const vellox::Rect rect = GridToCanvasConvertor(scaleContext.scale).convert(frame).insetting(metrics.inset * f);
  return vellox::AbsoluteLayout<Layout>(
      rect.origin, Layout(rect.size, elementUntypedPreviewStrokeWidth * f, metrics.cornerRadius * f));
}

template vellox::AbsoluteLayout<ElementUntypedPreviewRectComponentLayout>
ElementUntypedPreviewRectComponentLayout::computeFor<ElementUntypedPreviewRectComponentLayout>(
    ElementUntypedPreviewRectInstance, const plexa_model::GridRect&, const CanvasScaleContext&);

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementUntypedPreviewComponentLayout::computeFor(
    const ElementUntypedPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext) {
  const plexa_model::GridRect frame =
      plexa_model::computeDefaultElementGeometry(plexa_model::ElementShape::rect, previewDescriptor.centerPoint).frame;
  const auto rear =
      ElementUntypedPreviewRectComponentLayout::computeFor(ElementUntypedPreviewRectInstance::rear, frame, scaleContext);
  const auto front =
      ElementUntypedPreviewRectComponentLayout::computeFor(ElementUntypedPreviewRectInstance::front, frame, scaleContext);
  const vellox::Rect united = vellox::Rect::formingUnionOf(std::array{rear.frame(), front.frame()});
  const vellox::Vector shift = vellox::Vector(united.origin.x, united.origin.y).negated();
  return vellox::AbsoluteLayout<Layout>(united.origin, Layout(united.size, rear.translated(shift), front.translated(shift)));
}

template vellox::AbsoluteLayout<ElementUntypedPreviewComponentLayout>
ElementUntypedPreviewComponentLayout::computeFor<ElementUntypedPreviewComponentLayout>(const ElementUntypedPreviewDescriptor&,
                                                                                       const CanvasScaleContext&);

ElementUntypedPreviewRectComponent::ElementUntypedPreviewRectComponent(ElementUntypedPreviewRectComponentLayout layout,
                                                                       ElementUntypedPreviewRectInstance instance,
                                                                       const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(vellox::roundedRect(
          layout.size(), layout.cornerRadius(), vellox::defaultShapeFillSpan,
          vellox::FillStyle(theme_color::velloxColor(themeValues.untypedObjectPreviewFillColor), vellox::defaultFillRule),
          vellox::StrokeStyle(theme_color::velloxColor(themeValues.untypedObjectPreviewStrokeColor), layout.strokeWidth(),
                              vellox::defaultLineCap, vellox::LineJoin::default_(), std::nullopt))),
      layout_(layout),
      instance_(instance) {}

ElementUntypedPreviewComponent::ElementUntypedPreviewComponent(ElementUntypedPreviewComponentLayout layout,
                                                               const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(vellox::composite(
          layout.size(),
          {vellox::absolute(layout.rearRectLayout(),
                            [&](const ElementUntypedPreviewRectComponentLayout& rect) {
                              return ElementUntypedPreviewRectComponent(rect, ElementUntypedPreviewRectInstance::rear,
                                                                        themeValues);
                            }),
           vellox::absolute(layout.frontRectLayout(), [&](const ElementUntypedPreviewRectComponentLayout& rect) {
             return ElementUntypedPreviewRectComponent(rect, ElementUntypedPreviewRectInstance::front, themeValues);
           })})),
      layout_(layout) {}

}  // namespace plexa_core
