#include "plexa_core/canvas/ElementBodyDebugGeometryOverlayComponent.h"

#include <optional>
#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

std::string ElementBodyDebugAppearance::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementBodyDebugAppearance")
      .addBodyComponent("showsGeometryOverlay", showsGeometryOverlay)
      .build();
}

namespace {

const vellox::StrokeStyle& bodyOverlaySolidStroke() {
  static const vellox::StrokeStyle style(vellox::Color(1, 0, 0, 0.5), 1.0f, vellox::defaultLineCap,
                                         vellox::LineJoin::default_(), std::nullopt);
  return style;
}

const vellox::StrokeStyle& bodyOverlayDashedStroke() {
  static const vellox::StrokeStyle style(vellox::Color(1, 0, 0, 0.5), 1.0f, vellox::defaultLineCap,
                                         vellox::LineJoin::default_(), vellox::LineDashPattern({4, 1}, 0));
  return style;
}

vellox::AbsoluteComponent bodyOverlayOutline(const vellox::Shape& shape, const vellox::StrokeStyle& stroke) {
  return vellox::AbsoluteComponent(vellox::Point::zero,
                                   vellox::shape(shape, vellox::defaultShapeFillSpan, std::nullopt, stroke));
}

vellox::RelativeComponent elementBodyOverlayBody(const ElementBodyDebugGeometryOverlayComponentLayout& layout) {
  std::vector<std::optional<vellox::AbsoluteComponent>> shapes;
  shapes.reserve(layout.shapes().size());
  for (const vellox::Shape& shape : layout.shapes()) shapes.emplace_back(bodyOverlayOutline(shape, bodyOverlaySolidStroke()));
  return vellox::composite(
      layout.size(),
      {bodyOverlayOutline(vellox::Shape::rect(layout.modelFrameRect()), bodyOverlayDashedStroke()),
       bodyOverlayOutline(vellox::Shape::rect(layout.canvasFrameRect()), bodyOverlaySolidStroke()),
       vellox::AbsoluteComponent(vellox::Point::zero, vellox::composite(layout.size(), shapes))});
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementBodyDebugGeometryOverlayComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, plexa_model::ElementShape elementShape,
    const CanvasScaleContext& scaleContext) {
  const ElementCanvasGeometryComputation geometry(scaleContext);
  const vellox::Rect model = GridToCanvasConvertor(scaleContext.scale).convert(elementFrame);
  const vellox::Rect canvas = geometry.computeCanvasBodyFrame(elementFrame);
  std::vector<vellox::Shape> shapes = geometry.computeCanvasBodyShapes(elementFrame, elementShape);
  vellox::Rect united = model.union_(canvas);
  for (const vellox::Shape& shape : shapes) united.formUnion(shape.boundingRect());
  const vellox::Vector toOrigin = vellox::Vector(united.origin.x, united.origin.y).negated();
  for (vellox::Shape& shape : shapes) shape = shape.translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(
      united.origin, Layout(united.size, model.translated(toOrigin), canvas.translated(toOrigin), std::move(shapes)));
}

template vellox::AbsoluteLayout<ElementBodyDebugGeometryOverlayComponentLayout>
ElementBodyDebugGeometryOverlayComponentLayout::computeFor<ElementBodyDebugGeometryOverlayComponentLayout>(
    const plexa_model::GridRect&, plexa_model::ElementShape, const CanvasScaleContext&);

ElementBodyDebugGeometryOverlayComponent::ElementBodyDebugGeometryOverlayComponent(
    ElementBodyDebugGeometryOverlayComponentLayout layout)
    : CustomComponentOf(elementBodyOverlayBody(layout)), layout_(std::move(layout)) {}

}  // namespace plexa_core
