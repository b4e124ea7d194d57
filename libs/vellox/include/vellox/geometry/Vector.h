#pragma once

#include <cmath>
#include <cstddef>
#include <string>

namespace vellox {

struct Point;
struct Size;
class Angle;

// A displacement on the canvas, in canvas units.
struct Vector {
  float dx = 0;
  float dy = 0;

  static const Vector zero;

  constexpr Vector() = default;
  constexpr Vector(float dx, float dy) : dx(dx), dy(dy) {}
  // The displacement from point1 to point2.
  constexpr Vector(const Point& point1, const Point& point2);
  constexpr explicit Vector(const Point& point);
  constexpr explicit Vector(const Size& size);
  // (length * sin(angle), length * cos(angle)): angle 0 points along +y.
  Vector(Angle angle, float length);

  constexpr Size size() const;
  // Measured from the +y axis towards the +x axis (atan2 of dx over dy).
  Angle angle() const;

  constexpr bool isZero() const { return dx == 0 && dy == 0; }
  constexpr Vector withDx(float value) const { return {value, dy}; }
  constexpr Vector withDy(float value) const { return {dx, value}; }

  float length() const { return std::sqrt(dx * dx + dy * dy); }
  constexpr float squaredLength() const { return dx * dx + dy * dy; }

  Vector normalized() const {
    if (isZero()) return *this;
    float l = length();
    return {dx / l, dy / l};
  }
  void normalize() { *this = normalized(); }

  constexpr Vector negated() const { return {-dx, -dy}; }
  constexpr void negate() { *this = negated(); }

  constexpr float dotProduct(const Vector& other) const { return dx * other.dx + dy * other.dy; }
  constexpr float crossProductZ(const Vector& other) const { return dx * other.dy - dy * other.dx; }

  std::string debugDescription() const;

  friend constexpr bool operator==(const Vector&, const Vector&) = default;

  friend constexpr Vector operator+(const Vector& a, const Vector& b) { return {a.dx + b.dx, a.dy + b.dy}; }
  friend constexpr Vector operator-(const Vector& a, const Vector& b) { return {a.dx - b.dx, a.dy - b.dy}; }
  friend constexpr Vector operator*(const Vector& v, float f) { return {v.dx * f, v.dy * f}; }
  friend constexpr Vector operator*(float f, const Vector& v) { return {f * v.dx, f * v.dy}; }
  friend constexpr Vector operator/(const Vector& v, float f) { return {v.dx / f, v.dy / f}; }
};

inline constexpr Vector Vector::zero{0, 0};

}  // namespace vellox

template <>
struct std::hash<vellox::Vector> {
  std::size_t operator()(const vellox::Vector& value) const noexcept;
};
