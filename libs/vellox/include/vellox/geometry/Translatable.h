#pragma once

#include <concepts>
#include <vector>

#include "vellox/geometry/Vector.h"

namespace vellox {

struct Point;

template <class T>
concept Translatable = requires(const T& value, const Vector& v) {
  { value.translated(v) } -> std::same_as<T>;
};

template <class T>
concept Scalable = requires(const T& value, float f, const Point& anchor) {
  { value.scaled(f, f, anchor) } -> std::same_as<T>;
};

// What every translatable type gets from its translated(Vector): in-place translation and
// the + and - operators with a vector or a point. Derive from it as TranslatableDefaults<Self>.
template <class Self>
class TranslatableDefaults {
 public:
  constexpr void translate(const Vector& v) { self() = self().translated(v); }

  friend constexpr Self operator+(const Self& value, const Vector& v) { return value.translated(v); }
  friend constexpr Self operator-(const Self& value, const Vector& v) {
    return value.translated(Vector(-v.dx, -v.dy));
  }
  friend constexpr Self& operator+=(Self& value, const Vector& v) { return value = value.translated(v); }
  friend constexpr Self& operator-=(Self& value, const Vector& v) {
    return value = value.translated(Vector(-v.dx, -v.dy));
  }

  // Point is incomplete here; the template parameter defers the member access.
  template <std::same_as<Point> P>
  friend constexpr Self operator+(const Self& value, const P& p) { return value.translated(Vector(p.x, p.y)); }
  template <std::same_as<Point> P>
  friend constexpr Self operator-(const Self& value, const P& p) { return value.translated(Vector(-p.x, -p.y)); }
  template <std::same_as<Point> P>
  friend constexpr Self& operator+=(Self& value, const P& p) { return value = value + p; }
  template <std::same_as<Point> P>
  friend constexpr Self& operator-=(Self& value, const P& p) { return value = value - p; }

  // Lets adopters default their own equality without making every adopter comparable through
  // this base (the exact type is required, so no derived-to-base conversion applies).
  template <std::same_as<TranslatableDefaults> T>
  friend constexpr bool operator==(const T&, const T&) { return true; }

 private:
  constexpr Self& self() { return static_cast<Self&>(*this); }
};

// What every scalable type gets from its scaled(sx, sy, anchor): uniform scaling, in-place
// forms, and * and / by a float about the origin. Division multiplies by the reciprocal.
template <class Self>
class ScalableDefaults {
 public:
  template <std::same_as<Point> P>
  constexpr void scale(float sx, float sy, const P& anchor) { self() = self().scaled(sx, sy, anchor); }
  template <std::same_as<Point> P>
  constexpr Self scaled(float f, const P& anchor) const { return constSelf().scaled(f, f, anchor); }
  template <std::same_as<Point> P>
  constexpr void scale(float f, const P& anchor) { self() = self().scaled(f, f, anchor); }

  // Point is incomplete here; P defaults to it and defers the construction of the anchor.
  template <std::same_as<Point> P = Point>
  friend constexpr Self operator*(const Self& value, float f) { return value.scaled(f, f, P(0, 0)); }
  template <std::same_as<Point> P = Point>
  friend constexpr Self operator*(float f, const Self& value) { return value.scaled(f, f, P(0, 0)); }
  template <std::same_as<Point> P = Point>
  friend constexpr Self operator/(const Self& value, float f) {
    float reciprocal = 1 / f;
    return value.scaled(reciprocal, reciprocal, P(0, 0));
  }
  template <std::same_as<Point> P = Point>
  friend constexpr Self& operator*=(Self& value, float f) { return value = value * f; }
  template <std::same_as<Point> P = Point>
  friend constexpr Self& operator/=(Self& value, float f) { return value = value / f; }

  // Equality for defaulted comparisons of adopters only, as above.
  template <std::same_as<ScalableDefaults> T>
  friend constexpr bool operator==(const T&, const T&) { return true; }

 private:
  constexpr Self& self() { return static_cast<Self&>(*this); }
  constexpr const Self& constSelf() const { return static_cast<const Self&>(*this); }
};

// Arrays of translatable or scalable values, element by element in order.
template <Translatable T>
std::vector<T> translated(const std::vector<T>& values, const Vector& v) {
  std::vector<T> result;
  result.reserve(values.size());
  for (const T& value : values) result.push_back(value.translated(v));
  return result;
}

template <Scalable T>
std::vector<T> scaled(const std::vector<T>& values, float sx, float sy, const Point& anchor) {
  std::vector<T> result;
  result.reserve(values.size());
  for (const T& value : values) result.push_back(value.scaled(sx, sy, anchor));
  return result;
}

}  // namespace vellox
