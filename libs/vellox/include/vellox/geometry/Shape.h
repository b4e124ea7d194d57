#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/HitTestable.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

// One closed, fillable outline of any of the six kinds. Every operation forwards to the payload
// and never changes the kind.
class Shape : public TaggedUnion<Rect, RoundedRect, Ellipse, Pill, ConvexPolygon, RoundedConvexPolygon>,
              public TranslatableDefaults<Shape>,
              public HitTestableDefaults<Shape>,
              public InsettableDefaults<Shape> {
 public:
  static Shape rect(const Rect& value) { return Shape(value); }
  static Shape roundedRect(const RoundedRect& value) { return Shape(value); }
  static Shape ellipse(const Ellipse& value) { return Shape(value); }
  static Shape pill(const Pill& value) { return Shape(value); }
  static Shape convexPolygon(const ConvexPolygon& value) { return Shape(value); }
  static Shape roundedConvexPolygon(const RoundedConvexPolygon& value) { return Shape(value); }

  // Case indexes: rect 0, roundedRect 1, ellipse 2, pill 3, convexPolygon 4, roundedConvexPolygon 5.
  std::string_view caseName() const;

  using HitTestableDefaults<Shape>::contains;
  bool contains(const Point& p) const;
  bool intersects(const Rect& r) const;
  Shape insetting(float d) const;
  Shape translated(const Vector& v) const;
  Rect boundingRect() const;
  // From the origin to the far corner of the bounding rectangle, each side at least 0; zero for
  // an empty shape.
  Size containerSize() const;

  // The payload's own text, with nothing added.
  std::string debugDescription() const;

  friend bool operator==(const Shape&, const Shape&) = default;

 private:
  template <class Payload>
  explicit Shape(const Payload& payload) : TaggedUnion(payload) {}
};

}  // namespace vellox

template <>
struct std::hash<vellox::Shape> {
  std::size_t operator()(const vellox::Shape& value) const noexcept;
};
