#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "vellox/geometry/Translatable.h"
#include "vellox/geometry/Vector.h"

namespace vellox {

struct Rect;

// A position on the canvas; y grows downwards.
struct Point : TranslatableDefaults<Point>, ScalableDefaults<Point> {
  float x = 0;
  float y = 0;

  static const Point zero;

  constexpr Point() = default;
  constexpr Point(float x, float y) : x(x), y(y) {}
  constexpr explicit Point(const Vector& vector) : x(vector.dx), y(vector.dy) {}

  constexpr Vector vector() const { return {x, y}; }
  constexpr bool isZero() const { return x == 0 && y == 0; }
  constexpr Point withX(float value) const { return {value, y}; }
  constexpr Point withY(float value) const { return {x, value}; }

  constexpr Point translated(const Vector& v) const { return {x + v.dx, y + v.dy}; }

  using ScalableDefaults<Point>::scaled;
  using ScalableDefaults<Point>::scale;
  constexpr Point scaled(float sx, float sy, const Point& anchor) const {
    return {(x - anchor.x) * sx + anchor.x, (y - anchor.y) * sy + anchor.y};
  }

  // Halfway cases go to the even neighbour (the default rounding mode), not away from zero.
  Point rounded() const { return {std::nearbyint(x), std::nearbyint(y)}; }
  void round() { *this = rounded(); }

  constexpr Point negated() const { return {-x, -y}; }
  constexpr void negate() { *this = negated(); }

  // Each coordinate limited to the rectangle's stored span (no standardizing, no null check).
  Point clamped(const Rect& rect) const;
  void clamp(const Rect& rect) { *this = clamped(rect); }

  std::string debugDescription() const;

  friend constexpr bool operator==(const Point&, const Point&) = default;
};

inline constexpr Point Point::zero{0, 0};

constexpr Vector::Vector(const Point& point1, const Point& point2)
    : dx(point2.x - point1.x), dy(point2.y - point1.y) {}
constexpr Vector::Vector(const Point& point) : dx(point.x), dy(point.y) {}

// Every point moved by the vector, in order.
std::vector<Point> translated(const std::vector<Point>& points, const Vector& v);

}  // namespace vellox

template <>
struct std::hash<vellox::Point> {
  std::size_t operator()(const vellox::Point& value) const noexcept;
};
