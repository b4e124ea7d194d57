#include "plexa_core/canvas/ElementSelectionComponent.h"

#include <optional>
#include <utility>

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent elementSelectionBody(const ElementSelectionComponentLayout& layout,
                                               const vellox::Color& selectionColor) {
  const vellox::FillStyle fill(selectionColor.withAlpha(1.0), vellox::defaultFillRule);
  std::vector<std::optional<vellox::AbsoluteComponent>> shapes;
  shapes.reserve(layout.shapes().size());
  for (const vellox::Shape& shape : layout.shapes())
    shapes.emplace_back(
        vellox::AbsoluteComponent(vellox::Point::zero, vellox::shape(shape, vellox::defaultShapeFillSpan, fill, std::nullopt)));
  return vellox::transparent(selectionColor.alpha(), vellox::composite(layout.size(), shapes));
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementSelectionComponentLayout::computeFor(const plexa_model::GridRect& elementFrame,
                                                                          plexa_model::ElementShape elementShape,
                                                                          const CanvasScaleContext& scaleContext,
                                                                          const std::vector<vellox::Shape>* canvasBodyShapes) {
  const ElementCanvasGeometryComputation computation(scaleContext);
  std::vector<vellox::Shape> shapes = canvasBodyShapes
                                          ? computation.canvasSelectionShapes(*canvasBodyShapes)
                                          : computation.computeCanvasSelectionShapes(elementFrame, elementShape);
  vellox::Rect united = vellox::Rect::null;
  for (const vellox::Shape& shape : shapes) united.formUnion(shape.boundingRect());
  const vellox::Vector toOrigin = vellox::Vector(united.origin.x, united.origin.y).negated();
  for (vellox::Shape& shape : shapes) shape = shape.translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin, Layout(united.size, std::move(shapes)));
}

template vellox::AbsoluteLayout<ElementSelectionComponentLayout>
ElementSelectionComponentLayout::computeFor<ElementSelectionComponentLayout>(const plexa_model::GridRect&,
                                                                             plexa_model::ElementShape,
                                                                             const CanvasScaleContext&,
                                                                             const std::vector<vellox::Shape>*);

ElementSelectionComponent::ElementSelectionComponent(ElementSelectionComponentLayout layout, vellox::Color selectionColor)
    : CustomComponentOf(elementSelectionBody(layout, selectionColor)),
      layout_(std::move(layout)),
      selectionColor_(selectionColor) {}

}  // namespace plexa_core
