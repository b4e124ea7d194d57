#include "plexa_core/canvas/ElementCaptionDebugGeometryOverlayComponent.h"

#include "ElementCaptionRect.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

// The caption overlay's own blues and cyan; the body overlay draws in reds of its own.
const vellox::StrokeStyle& captionOverlaySolid() {
  static const vellox::StrokeStyle style(vellox::Color::blue_.withAlpha(0.5), 1.0f, vellox::defaultLineCap,
                                         vellox::LineJoin::default_(), std::nullopt);
  return style;
}

const vellox::StrokeStyle& captionOverlayDashed() {
  static const vellox::StrokeStyle style(vellox::Color::blue_.withAlpha(0.5), 1.0f, vellox::defaultLineCap,
                                         vellox::LineJoin::default_(), vellox::LineDashPattern({4, 1}, 2));
  return style;
}

const vellox::StrokeStyle& captionOverlayDotted() {
  static const vellox::StrokeStyle style(vellox::Color::blue_.withAlpha(0.5), 1.0f, vellox::defaultLineCap,
                                         vellox::LineJoin::default_(), vellox::LineDashPattern({1}, 0));
  return style;
}

const vellox::FillStyle& captionOverlayFilled() {
  static const vellox::FillStyle style(vellox::Color::cyan.withAlpha(0.5), vellox::defaultFillRule);
  return style;
}

vellox::AbsoluteComponent captionOverlayStroked(const vellox::Shape& shape, const vellox::StrokeStyle& style) {
  return vellox::AbsoluteComponent(vellox::Point::zero,
                                   vellox::shape(shape, vellox::defaultShapeFillSpan, std::nullopt, style));
}

vellox::RelativeComponent captionOverlayBody(const ElementCaptionDebugGeometryOverlayComponentLayout& layout) {
  std::vector<std::optional<vellox::AbsoluteComponent>> compensation;
  for (const vellox::Rect& rect : layout.containerInsetCompensationRects())
    compensation.emplace_back(vellox::AbsoluteComponent(
        vellox::Point::zero,
        vellox::shape(rect, vellox::defaultShapeFillSpan, captionOverlayFilled(), std::nullopt)));

  std::vector<std::optional<vellox::AbsoluteComponent>> children;
  children.emplace_back(captionOverlayStroked(vellox::Shape::rect(layout.modelFrameRect()), captionOverlayDashed()));
  children.emplace_back(captionOverlayStroked(vellox::Shape::rect(layout.canvasFrameRect()), captionOverlaySolid()));
  children.emplace_back(captionOverlayStroked(vellox::Shape::rect(layout.containerInsetRect()), captionOverlayDotted()));
  children.emplace_back(vellox::AbsoluteComponent(vellox::Point::zero, vellox::composite(layout.size(), compensation)));
  if (layout.hitTestShape()) children.emplace_back(captionOverlayStroked(*layout.hitTestShape(), captionOverlaySolid()));
  if (layout.exclusionShape())
    children.emplace_back(captionOverlayStroked(*layout.exclusionShape(), captionOverlayDotted()));
  return vellox::composite(layout.size(), children);
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementCaptionDebugGeometryOverlayComponentLayout::computeFor(
    const plexa_model::ElementGeometry& elementGeometry, plexa_model::ElementShape elementShape,
    const CanvasScaleContext& scaleContext) {
  const ElementCanvasGeometryComputation computation(scaleContext);
  const plexa_model::GridRect& frame = elementGeometry.frame;
  const float d = scaleContext.dimensions.scale.zoomFactor();

  const vellox::Rect modelFrame = element_caption_rect::modelFrame(frame, elementShape, scaleContext);
  const vellox::Rect canvasFrame = element_caption_rect::canvasFrame(frame, elementShape, scaleContext);
  // The raw inset, negative values kept, so the overlay shows where the text area really lies;
  // an inset past the middle leaves the point in the middle.
  const vellox::Size inset =
      computation._computeTextContainerInset(frame.size, elementGeometry.captionInset, elementShape);
  vellox::Rect containerInsetRect = canvasFrame.insetting(vellox::EdgeInsets(inset));
  if (containerInsetRect.isNull()) containerInsetRect = vellox::Rect(canvasFrame.center(), vellox::Size(0, 0));
  std::vector<vellox::Rect> compensation =
      computation.computeCanvasCaptionDebugContainerCompensationRects(frame, elementShape);
  std::optional<vellox::Shape> hitTestShape;
  if (elementCaptionHasHitTestShape(elementShape))
    hitTestShape = computation.computeCanvasBodyPrimaryShape(frame, elementShape).insetting(3 * d);
  std::optional<vellox::Shape> exclusionShape = computation.computeCanvasCaptionDebugExclusionShape(frame, elementShape);

  vellox::Rect united = modelFrame.union_(canvasFrame).union_(containerInsetRect);
  for (const vellox::Rect& rect : compensation) united.formUnion(rect);
  if (hitTestShape) united.formUnion(hitTestShape->boundingRect());
  if (exclusionShape) united.formUnion(exclusionShape->boundingRect());

  const vellox::Vector toOrigin = vellox::Vector(united.origin.x, united.origin.y).negated();
  for (vellox::Rect& rect : compensation) rect = rect.translated(toOrigin);
  if (hitTestShape) hitTestShape = hitTestShape->translated(toOrigin);
  if (exclusionShape) exclusionShape = exclusionShape->translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(
      united.origin, Layout(united.size, modelFrame.translated(toOrigin), canvasFrame.translated(toOrigin),
                            containerInsetRect.translated(toOrigin), std::move(compensation), std::move(hitTestShape),
                            std::move(exclusionShape)));
}

template vellox::AbsoluteLayout<ElementCaptionDebugGeometryOverlayComponentLayout>
ElementCaptionDebugGeometryOverlayComponentLayout::computeFor<ElementCaptionDebugGeometryOverlayComponentLayout>(
    const plexa_model::ElementGeometry&, plexa_model::ElementShape, const CanvasScaleContext&);

ElementCaptionDebugGeometryOverlayComponent::ElementCaptionDebugGeometryOverlayComponent(
    ElementCaptionDebugGeometryOverlayComponentLayout layout)
    : CustomComponentOf(captionOverlayBody(layout)), layout_(std::move(layout)) {}

}  // namespace plexa_core
