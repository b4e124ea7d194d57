#include "plexa_core/canvas/ElementComponent.h"

#include <utility>
#include <vector>

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent elementComponentBody(const ElementComponentLayout& layout,
                                               const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier,
                                               const ElementCaptionDescriptor& captionDescriptor,
                                               const plexa_model::ElementTypeAttributes& typeAttributes,
                                               const ElementAppearance& appearance,
                                               ElementShadowDescriptor shadowDescriptor,
                                               const plexa_model::ThemeValues& themeValues,
                                               const DynamicColorSet& dynamicColorSet) {
  const plexa_model::ElementThemeValues& elementThemeValues = themeValues.elementValues(typeAttributes.colorScheme);
  const vellox::Color& selectionColor = dynamicColorSet.colorsForTheme(themeValues.kind).selectionColor;
  // Hit areas, the selection outline while selected, the body: straight into the composite's
  // own list.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(3);
  children.push_back(vellox::absolute(layout.hitAreasLayout(), [&](const ElementHitAreasComponentLayout& hitAreas) {
    return ElementHitAreasComponent(hitAreas, elementIdentifier);
  }));
  if (layout.selectionLayout())
    children.push_back(vellox::absolute(*layout.selectionLayout(), [&](const ElementSelectionComponentLayout& selection) {
      return ElementSelectionComponent(selection, selectionColor);
    }));
  children.push_back(vellox::absolute(layout.bodyLayout(), [&](const ElementBodyComponentLayout& body) {
    return ElementBodyComponent(body, captionDescriptor, typeAttributes.captionStyle, appearance.bodyAppearance,
                                shadowDescriptor, elementThemeValues, themeValues.elementSharedValues);
  }));
  return vellox::CompositeComponent(layout.size(), vellox::CompositeComponentLabel::composite, std::move(children));
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementComponentLayout::computeFor(
    const plexa_model::Element& element, const ElementCaptionDescriptor& captionDescriptor,
    const plexa_model::ElementTypeAttributes& typeAttributes,
    const std::optional<plexa_model::ElementGeometry>& interactiveGeometry, const ElementAppearance& appearance,
    ElementShadowDescriptor shadowDescriptor, const CanvasScaleContext& scaleContext,
    const vellox::TextMeasurer& textMeasurer) {
  // One source for frame and caption inset: they are never mixed.
  const plexa_model::ElementGeometry& geometry = interactiveGeometry ? *interactiveGeometry : element.geometry;
  // The body's outline is worked out once and shared by the hit areas, the selection and the
  // shapes drawn.
  const std::vector<vellox::Shape> bodyShapes =
      ElementCanvasGeometryComputation(scaleContext).computeCanvasBodyShapes(geometry.frame, typeAttributes.shape);
  auto hitAreas =
      ElementHitAreasComponentLayout::computeFor<>(geometry.frame, typeAttributes.shape, scaleContext, &bodyShapes);
  std::optional<vellox::AbsoluteLayout<ElementSelectionComponentLayout>> selection;
  if (appearance.hasSelectionOutline)
    selection =
        ElementSelectionComponentLayout::computeFor<>(geometry.frame, typeAttributes.shape, scaleContext, &bodyShapes);
  auto body = ElementBodyComponentLayout::computeFor<>(geometry, captionDescriptor, typeAttributes,
                                                            appearance.bodyAppearance, shadowDescriptor, scaleContext,
                                                            textMeasurer, &bodyShapes);

  vellox::Rect united = hitAreas.frame();
  if (selection) united.formUnion(selection->frame());
  united.formUnion(body.frame());
  const vellox::Vector shift = vellox::Vector(united.origin.x, united.origin.y).negated();
  return vellox::AbsoluteLayout<Layout>(
      united.origin, Layout(united.size, std::move(hitAreas).translated(shift),
                            selection ? std::optional(std::move(*selection).translated(shift)) : std::nullopt,
                            std::move(body).translated(shift)));
}

template vellox::AbsoluteLayout<ElementComponentLayout> ElementComponentLayout::computeFor<ElementComponentLayout>(
    const plexa_model::Element&, const ElementCaptionDescriptor&, const plexa_model::ElementTypeAttributes&,
    const std::optional<plexa_model::ElementGeometry>&, const ElementAppearance&, ElementShadowDescriptor,
    const CanvasScaleContext&, const vellox::TextMeasurer&);

ElementComponent::ElementComponent(ElementComponentLayout layout,
                                   toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                   const ElementCaptionDescriptor& captionDescriptor,
                                   const plexa_model::ElementTypeAttributes& typeAttributes, ElementAppearance appearance,
                                   ElementShadowDescriptor shadowDescriptor, const plexa_model::ThemeValues& themeValues,
                                   const DynamicColorSet& dynamicColorSet)
    : CustomComponentOf(elementComponentBody(layout, elementIdentifier, captionDescriptor, typeAttributes, appearance,
                                             shadowDescriptor, themeValues, dynamicColorSet)),
      layout_(std::move(layout)),
      elementIdentifier_(std::move(elementIdentifier)),
      appearance_(appearance) {}

}  // namespace plexa_core
