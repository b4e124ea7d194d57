#include "vellox/scene/ShapeRenderOperations.h"

#include "vellox/geometry/Path.h"

namespace vellox {

RenderOperation generateFillRenderOperation(const Rect& rect, const FillStyle& style) {
  return RenderOperation::fillRect(rect, style);
}
RenderOperation generateStrokeRenderOperation(const Rect& rect, const StrokeStyle& style) {
  return RenderOperation::strokeRect(rect, style);
}

RenderOperation generateFillRenderOperation(const RoundedRect& roundedRect, const FillStyle& style) {
  return RenderOperation::fillRoundedRect(roundedRect, style);
}
RenderOperation generateStrokeRenderOperation(const RoundedRect& roundedRect, const StrokeStyle& style) {
  return RenderOperation::strokeRoundedRect(roundedRect, style);
}

RenderOperation generateFillRenderOperation(const Ellipse& ellipse, const FillStyle& style) {
  return RenderOperation::fillEllipse(ellipse, style);
}
RenderOperation generateStrokeRenderOperation(const Ellipse& ellipse, const StrokeStyle& style) {
  return RenderOperation::strokeEllipse(ellipse, style);
}

RenderOperation generateFillRenderOperation(const Pill& pill, const FillStyle& style) {
  return RenderOperation::fillPath(pill.path(), style);
}
RenderOperation generateStrokeRenderOperation(const Pill& pill, const StrokeStyle& style) {
  return RenderOperation::strokePath(pill.path(), style);
}

RenderOperation generateFillRenderOperation(const ConvexPolygon& polygon, const FillStyle& style) {
  return RenderOperation::fillPath(polygon.path(), style);
}
RenderOperation generateStrokeRenderOperation(const ConvexPolygon& polygon, const StrokeStyle& style) {
  return RenderOperation::strokePath(polygon.path(), style);
}

RenderOperation generateFillRenderOperation(const RoundedConvexPolygon& polygon, const FillStyle& style) {
  return RenderOperation::fillPath(polygon.path(), style);
}
RenderOperation generateStrokeRenderOperation(const RoundedConvexPolygon& polygon, const StrokeStyle& style) {
  return RenderOperation::strokePath(polygon.path(), style);
}

RenderOperation generateFillRenderOperation(const Shape& shape, const FillStyle& style) {
  return shape.visit([&](const auto& payload) { return generateFillRenderOperation(payload, style); });
}
RenderOperation generateStrokeRenderOperation(const Shape& shape, const StrokeStyle& style) {
  return shape.visit([&](const auto& payload) { return generateStrokeRenderOperation(payload, style); });
}

}  // namespace vellox
