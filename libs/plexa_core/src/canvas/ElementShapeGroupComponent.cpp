#include "plexa_core/canvas/ElementShapeGroupComponent.h"

#include <optional>
#include <utility>
#include <vector>

#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent elementShapeInnerBody(const ElementShapeInnerComponentLayout& layout,
                                                const ElementShapeAppearance& appearance,
                                                const plexa_model::ElementThemeValues& elementThemeValues) {
  return vellox::shape(
      layout.shape(), vellox::ShapeFillSpan::toMiddleStrokePath,
      vellox::FillStyle(elementShapeFillColor(appearance.backgroundAppearance, elementThemeValues),
                        vellox::defaultFillRule),
      vellox::StrokeStyle(elementShapeBorderColor(appearance.borderAppearance, elementThemeValues), layout.strokeWidth(),
                          vellox::defaultLineCap, vellox::LineJoin::default_(), std::nullopt));
}

vellox::RelativeComponent elementShapeShadowedBody(const ElementShapeShadowedLayout& layout,
                                                   const ElementShapeAppearance& appearance,
                                                   ElementShapeShadowSize shadowSize,
                                                   const plexa_model::ElementThemeValues& elementThemeValues) {
  return vellox::shadow(
      vellox::Shadow(layout.shadowLayout(), elementShapeShadowColor(shadowSize, elementThemeValues)),
      ElementShapeInnerComponent(layout.wrappedLayout(), appearance, elementThemeValues));
}

vellox::RelativeComponent elementShapeGroupBody(const ElementShapeGroupComponentLayout& layout,
                                                const ElementShapeAppearance& appearance,
                                                ElementShadowDescriptor shadowDescriptor,
                                                const plexa_model::ElementThemeValues& elementThemeValues) {
  // Every outline is present: straight into the composite's own list.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(layout.shapeLayouts().size());
  for (std::size_t index = 0; index < layout.shapeLayouts().size(); ++index) {
    children.push_back(vellox::absolute(layout.shapeLayouts()[index], [&](const ElementShapeShadowedLayout& shadowed) {
      return ElementShapeComponent(shadowed, appearance, elementShapeShadowSize(shadowDescriptor, index),
                                   elementThemeValues);
    }));
  }
  return vellox::CompositeComponent(layout.size(), vellox::CompositeComponentLabel::composite, std::move(children));
}

}  // namespace

ElementShapeInnerComponent::ElementShapeInnerComponent(ElementShapeInnerComponentLayout layout,
                                                       ElementShapeAppearance appearance,
                                                       plexa_model::ElementThemeValues elementThemeValues)
    : CustomComponentOf(elementShapeInnerBody(layout, appearance, elementThemeValues)),
      layout_(std::move(layout)),
      appearance_(appearance),
      elementThemeValues_(std::move(elementThemeValues)) {}

ElementShapeComponent::ElementShapeComponent(ElementShapeShadowedLayout layout, ElementShapeAppearance appearance,
                                             ElementShapeShadowSize shadowSize,
                                             plexa_model::ElementThemeValues elementThemeValues)
    : CustomComponentOf(elementShapeShadowedBody(layout, appearance, shadowSize, elementThemeValues)),
      layout_(std::move(layout)),
      appearance_(appearance),
      shadowSize_(shadowSize),
      elementThemeValues_(std::move(elementThemeValues)) {}

ElementShapeGroupComponent::ElementShapeGroupComponent(ElementShapeGroupComponentLayout layout,
                                                       ElementShapeAppearance appearance,
                                                       ElementShadowDescriptor shadowDescriptor,
                                                       plexa_model::ElementThemeValues elementThemeValues)
    : CustomComponentOf(elementShapeGroupBody(layout, appearance, shadowDescriptor, elementThemeValues)),
      layout_(std::move(layout)),
      appearance_(appearance),
      shadowDescriptor_(shadowDescriptor),
      elementThemeValues_(std::move(elementThemeValues)) {}

}  // namespace plexa_core
