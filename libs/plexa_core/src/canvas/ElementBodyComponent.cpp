#include "plexa_core/canvas/ElementBodyComponent.h"

#include <vector>

#include "plexa_core/canvas/ElementShapeGroupComponent.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent elementBodyBody(const ElementBodyComponentLayout& layout,
                                          const ElementCaptionDescriptor& captionDescriptor,
                                          const plexa_model::ElementCaptionStyle& captionStyle,
                                          const ElementBodyAppearance& appearance, ElementShadowDescriptor shadowDescriptor,
                                          const plexa_model::ElementThemeValues& elementThemeValues,
                                          const plexa_model::ElementSharedThemeValues& elementSharedThemeValues) {
  // The present children straight into the composite's own list.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(4);
  children.push_back(vellox::absolute(layout.shapeGroupLayout(), [&](const ElementShapeGroupComponentLayout& group) {
    return ElementShapeGroupComponent(group, appearance.shapeAppearance, shadowDescriptor, elementThemeValues);
  }));
  if (layout.decorationLayout())
    children.push_back(
        vellox::absolute(*layout.decorationLayout(), [&](const ElementDecorationComponentLayout& decoration) {
          return ElementDecorationComponent(decoration, appearance.shapeAppearance, elementThemeValues);
        }));
  children.push_back(vellox::absolute(layout.captionLayout(), [&](const ElementCaptionComponentLayout& caption) {
    return ElementCaptionComponent(caption, captionDescriptor, captionStyle, appearance.captionAppearance,
                                   elementSharedThemeValues);
  }));
  if (layout.debugGeometryOverlayLayout())
    children.push_back(vellox::absolute(*layout.debugGeometryOverlayLayout(),
                                        [](const ElementBodyDebugGeometryOverlayComponentLayout& overlay) {
                                          return ElementBodyDebugGeometryOverlayComponent(overlay);
                                        }));
  return vellox::CompositeComponent(layout.size(), vellox::CompositeComponentLabel::composite, std::move(children));
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementBodyComponentLayout::computeFor(
    const plexa_model::ElementGeometry& elementGeometry, const ElementCaptionDescriptor& captionDescriptor,
    const plexa_model::ElementTypeAttributes& typeAttributes, const ElementBodyAppearance& appearance,
    ElementShadowDescriptor shadowDescriptor, const CanvasScaleContext& scaleContext,
    const vellox::TextMeasurer& textMeasurer, const std::vector<vellox::Shape>* canvasBodyShapes) {
  auto shapeGroup = ElementShapeGroupComponentLayout::computeFor<>(elementGeometry.frame, typeAttributes.shape,
                                                                  shadowDescriptor, scaleContext, canvasBodyShapes);
  auto decoration =
      ElementDecorationComponentLayout::computeFor<>(elementGeometry.frame, typeAttributes.shape, scaleContext);
  auto caption = ElementCaptionComponentLayout::computeFor<>(elementGeometry, typeAttributes, captionDescriptor,
                                                            appearance.captionAppearance, scaleContext, textMeasurer);
  std::optional<vellox::AbsoluteLayout<ElementBodyDebugGeometryOverlayComponentLayout>> overlay;
  if (appearance.debugAppearance.showsGeometryOverlay)
    overlay = ElementBodyDebugGeometryOverlayComponentLayout::computeFor<>(elementGeometry.frame, typeAttributes.shape,
                                                                          scaleContext);

  vellox::Rect united = shapeGroup.frame();
  if (decoration) united.formUnion(decoration->frame());
  united.formUnion(caption.frame());
  if (overlay) united.formUnion(overlay->frame());
  const vellox::Vector shift = vellox::Vector(united.origin.x, united.origin.y).negated();
  return vellox::AbsoluteLayout<Layout>(
      united.origin,
      Layout(united.size, std::move(shapeGroup).translated(shift),
             decoration ? std::optional(std::move(*decoration).translated(shift)) : std::nullopt,
             std::move(caption).translated(shift),
             overlay ? std::optional(std::move(*overlay).translated(shift)) : std::nullopt));
}

template vellox::AbsoluteLayout<ElementBodyComponentLayout> ElementBodyComponentLayout::computeFor<ElementBodyComponentLayout>(
    const plexa_model::ElementGeometry&, const ElementCaptionDescriptor&, const plexa_model::ElementTypeAttributes&,
    const ElementBodyAppearance&, ElementShadowDescriptor, const CanvasScaleContext&, const vellox::TextMeasurer&,
    const std::vector<vellox::Shape>*);

ElementBodyComponent::ElementBodyComponent(ElementBodyComponentLayout layout,
                                           const ElementCaptionDescriptor& captionDescriptor,
                                           const plexa_model::ElementCaptionStyle& captionStyle,
                                           ElementBodyAppearance appearance, ElementShadowDescriptor shadowDescriptor,
                                           const plexa_model::ElementThemeValues& elementThemeValues,
                                           const plexa_model::ElementSharedThemeValues& elementSharedThemeValues)
    : CustomComponentOf(elementBodyBody(layout, captionDescriptor, captionStyle, appearance, shadowDescriptor,
                                        elementThemeValues, elementSharedThemeValues)),
      layout_(std::move(layout)),
      appearance_(appearance),
      shadowDescriptor_(shadowDescriptor) {}

}  // namespace plexa_core
