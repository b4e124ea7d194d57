#pragma once

#include <concepts>
#include <string>

#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/geometry/Shape.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/ShapeConversion.h"
#include "vellox/scene/StrokeStyle.h"

namespace vellox {

// Every shape lowers itself to exactly one fill and one stroke operation; the style goes in
// unchanged. Rectangles, rounded rectangles and ellipses carry themselves (a negative size
// included, for the renderer to draw); the other kinds carry their outline path.
RenderOperation generateFillRenderOperation(const Rect& rect, const FillStyle& style);
RenderOperation generateStrokeRenderOperation(const Rect& rect, const StrokeStyle& style);
RenderOperation generateFillRenderOperation(const RoundedRect& roundedRect, const FillStyle& style);
RenderOperation generateStrokeRenderOperation(const RoundedRect& roundedRect, const StrokeStyle& style);
RenderOperation generateFillRenderOperation(const Ellipse& ellipse, const FillStyle& style);
RenderOperation generateStrokeRenderOperation(const Ellipse& ellipse, const StrokeStyle& style);
RenderOperation generateFillRenderOperation(const Pill& pill, const FillStyle& style);
RenderOperation generateStrokeRenderOperation(const Pill& pill, const StrokeStyle& style);
RenderOperation generateFillRenderOperation(const ConvexPolygon& polygon, const FillStyle& style);
RenderOperation generateStrokeRenderOperation(const ConvexPolygon& polygon, const StrokeStyle& style);
RenderOperation generateFillRenderOperation(const RoundedConvexPolygon& polygon, const FillStyle& style);
RenderOperation generateStrokeRenderOperation(const RoundedConvexPolygon& polygon, const StrokeStyle& style);
// A Shape fills and strokes exactly like its payload.
RenderOperation generateFillRenderOperation(const Shape& shape, const FillStyle& style);
RenderOperation generateStrokeRenderOperation(const Shape& shape, const StrokeStyle& style);

// What every closed shape of the canvas offers: hit testing, insetting, translation, a debug
// text, its bounding rectangle, its fill and stroke operations, its Shape form and its kind.
template <class S>
concept ShapeProtocol = requires(const S& shape, const Point& point, const Rect& rect, float distance,
                                 const Vector& delta, const FillStyle& fill, const StrokeStyle& stroke) {
  { shape.contains(point) } -> std::same_as<bool>;
  { shape.intersects(rect) } -> std::same_as<bool>;
  { shape.insetting(distance) } -> std::convertible_to<S>;
  { shape.translated(delta) } -> std::convertible_to<S>;
  { shape.debugDescription() } -> std::convertible_to<std::string>;
  { boundingRect(shape) } -> std::convertible_to<Rect>;
  { generateFillRenderOperation(shape, fill) } -> std::same_as<RenderOperation>;
  { generateStrokeRenderOperation(shape, stroke) } -> std::same_as<RenderOperation>;
  { asShape(shape) } -> std::same_as<Shape>;
  { typeString(shape) } -> std::convertible_to<std::string>;
};

}  // namespace vellox
