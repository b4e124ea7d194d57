#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/HitTestable.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

// A convex polygon grown outwards by a corner radius, its corners circular arcs around the base
// polygon's vertices. Hit tests use the sharp-cornered circumscribed polygon.
class RoundedConvexPolygon : public TranslatableDefaults<RoundedConvexPolygon>,
                             public HitTestableDefaults<RoundedConvexPolygon>,
                             public InsettableDefaults<RoundedConvexPolygon> {
 public:
  static constexpr std::string_view debugTypeName = "RoundedConvexPolygon";

  // A negative or NaN radius is stored as 0.
  RoundedConvexPolygon(ConvexPolygon basePolygon, float cornerRadius);
  // The rectangle itself is the base: the shape reaches the radius beyond it.
  RoundedConvexPolygon(const Rect& baseRect, float cornerRadius);
  // Fits the rounded rectangle's outline: the base is its rectangle inset by the radius.
  explicit RoundedConvexPolygon(const RoundedRect& roundedRect);

  // The rectangle inset by the radius is the base, so the shape fits the rectangle.
  static RoundedConvexPolygon roundedRectIn(const Rect& rect, float cornerRadius);
  static RoundedConvexPolygon roundedRhombusIn(const Rect& rect, float cornerRadius);
  // The builder is called once, with the rectangle inset by the radius (possibly null).
  template <std::invocable<const Rect&> Builder>
  static RoundedConvexPolygon circumscribedIn(const Rect& rect, float cornerRadius, Builder&& polygonBuilder) {
    float radius = validRadius(cornerRadius);
    return RoundedConvexPolygon(ConvexPolygon(polygonBuilder(rect.insetting(radius))), radius);
  }
  template <std::invocable<const Rect&> Builder>
  static RoundedConvexPolygon circumscribedInRectOf(const Size& size, float cornerRadius, Builder&& polygonBuilder) {
    return circumscribedIn(Rect(size), cornerRadius, std::forward<Builder>(polygonBuilder));
  }

  const ConvexPolygon& basePolygon() const { return basePolygon_; }
  float cornerRadius() const { return cornerRadius_; }
  // Every edge of the base moved outwards by the radius, sharp corners.
  const ConvexPolygon& circumscribedPolygon() const { return circumscribedPolygon_; }
  // The base's bounds grown by the radius; null for an empty base.
  Rect boundingRect() const;

  using HitTestableDefaults<RoundedConvexPolygon>::contains;
  bool contains(const Point& p) const;
  bool intersects(const Rect& r) const;

  // Consumes the radius first, then insets the base by the rest.
  RoundedConvexPolygon insetting(float d) const;
  RoundedConvexPolygon translated(const Vector& v) const;

  // From the middle of the first circumscribed edge, one tangent arc per corner, closed.
  Path path() const;

  std::string debugDescription() const;

  friend bool operator==(const RoundedConvexPolygon& a, const RoundedConvexPolygon& b) {
    return a.basePolygon_ == b.basePolygon_ && a.cornerRadius_ == b.cornerRadius_;
  }

 private:
  static float validRadius(float radius) { return radius > 0 ? radius : 0; }

  ConvexPolygon basePolygon_;
  float cornerRadius_;
  // Derived once: every hit test and the path need it.
  ConvexPolygon circumscribedPolygon_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::RoundedConvexPolygon> {
  std::size_t operator()(const vellox::RoundedConvexPolygon& value) const noexcept;
};
