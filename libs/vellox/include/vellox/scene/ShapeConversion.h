#pragma once

#include <string>
#include <string_view>

#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Shape.h"

namespace vellox {

// The shape values as a Shape, for whatever stores "any shape".
inline Shape asShape(const Rect& rect) { return Shape::rect(rect); }
inline Shape asShape(const RoundedRect& roundedRect) { return Shape::roundedRect(roundedRect); }
inline Shape asShape(const Ellipse& ellipse) { return Shape::ellipse(ellipse); }
inline Shape asShape(const Pill& pill) { return Shape::pill(pill); }
inline Shape asShape(const ConvexPolygon& polygon) { return Shape::convexPolygon(polygon); }
inline Shape asShape(const RoundedConvexPolygon& polygon) { return Shape::roundedConvexPolygon(polygon); }
inline Shape asShape(const Shape& shape) { return shape; }

// The smallest axis-aligned rectangle holding the shape.
inline const Rect& boundingRect(const Rect& rect) { return rect; }
template <class AnyShape>
  requires requires(const AnyShape& shape) { { shape.boundingRect() } -> std::convertible_to<Rect>; }
decltype(auto) boundingRect(const AnyShape& shape) {
  return shape.boundingRect();
}

// The name of the shape's kind: its type's own name; a Shape names its payload's kind.
template <toolwerk::HasDebugTypeName AnyShape>
std::string typeString(const AnyShape&) {
  return toolwerk::debugTypeName<AnyShape>();
}
inline std::string typeString(const Rect&) { return "Rect"; }
std::string typeString(const Shape& shape);

}  // namespace vellox
