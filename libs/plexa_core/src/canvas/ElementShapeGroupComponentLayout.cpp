#include "plexa_core/canvas/ElementShapeGroupComponentLayout.h"

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

namespace {

float elementShapeDimensionFactor(const CanvasScaleContext& scaleContext) {
  return scaleContext.dimensions.scale.zoomFactor();
}

}  // namespace

template <class Layout>
std::vector<vellox::AbsoluteLayout<Layout>> ElementShapeInnerComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, plexa_model::ElementShape elementShape,
    const CanvasScaleContext& scaleContext, const std::vector<vellox::Shape>* canvasBodyShapes) {
  const float strokeWidth = 3 * elementShapeDimensionFactor(scaleContext);
  std::vector<vellox::Shape> computedShapes;
  if (!canvasBodyShapes)
    computedShapes = ElementCanvasGeometryComputation(scaleContext).computeCanvasBodyShapes(elementFrame, elementShape);
  std::vector<vellox::AbsoluteLayout<ElementShapeInnerComponentLayout>> layouts;
  layouts.reserve(canvasBodyShapes ? canvasBodyShapes->size() : computedShapes.size());
  for (const vellox::Shape& outline : canvasBodyShapes ? *canvasBodyShapes : computedShapes) {
    const vellox::Rect bounds = outline.boundingRect();
    const vellox::Vector toOrigin = vellox::Vector(bounds.origin.x, bounds.origin.y).negated();
    layouts.emplace_back(bounds.origin,
                         ElementShapeInnerComponentLayout(bounds.size, outline.translated(toOrigin), strokeWidth));
  }
  return layouts;
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementShapeGroupComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, plexa_model::ElementShape elementShape,
    ElementShadowDescriptor shadowDescriptor, const CanvasScaleContext& scaleContext,
    const std::vector<vellox::Shape>* canvasBodyShapes) {
  const float d = elementShapeDimensionFactor(scaleContext);
  const std::vector<vellox::AbsoluteLayout<ElementShapeInnerComponentLayout>> inner =
      ElementShapeInnerComponentLayout::computeFor<>(elementFrame, elementShape, scaleContext, canvasBodyShapes);

  std::vector<vellox::AbsoluteLayout<ElementShapeShadowedLayout>> shadowed;
  shadowed.reserve(inner.size());
  vellox::Rect united = vellox::Rect::null;
  for (std::size_t index = 0; index < inner.size(); ++index) {
    shadowed.push_back(
        inner[index].withShadow(elementShapeShadowLayout(elementShapeShadowSize(shadowDescriptor, index), d)));
    united.formUnion(shadowed.back().frame());
  }
  const vellox::Vector toOrigin = vellox::Vector(united.origin.x, united.origin.y).negated();
  for (auto& layout : shadowed) layout = std::move(layout).translated(toOrigin);
  return vellox::AbsoluteLayout<ElementShapeGroupComponentLayout>(
      united.origin, ElementShapeGroupComponentLayout(united.size, std::move(shadowed)));
}

template std::vector<vellox::AbsoluteLayout<ElementShapeInnerComponentLayout>>
ElementShapeInnerComponentLayout::computeFor<ElementShapeInnerComponentLayout>(const plexa_model::GridRect&,
                                                                               plexa_model::ElementShape,
                                                                               const CanvasScaleContext&,
                                                                               const std::vector<vellox::Shape>*);
template vellox::AbsoluteLayout<ElementShapeGroupComponentLayout>
ElementShapeGroupComponentLayout::computeFor<ElementShapeGroupComponentLayout>(const plexa_model::GridRect&,
                                                                               plexa_model::ElementShape,
                                                                               ElementShadowDescriptor,
                                                                               const CanvasScaleContext&,
                                                                               const std::vector<vellox::Shape>*);

}  // namespace plexa_core
