#pragma once

#include <concepts>
#include <cstddef>
#include <string>

#include "vellox/geometry/Vector.h"

namespace vellox {

class EdgeInsets;

// An extent in canvas units; may be negative.
struct Size {
  float width = 0;
  float height = 0;

  static const Size zero;

  constexpr Size() = default;
  constexpr Size(float width, float height) : width(width), height(height) {}
  template <std::integral W, std::integral H>
  constexpr Size(W width, H height) : width(static_cast<float>(width)), height(static_cast<float>(height)) {}
  constexpr explicit Size(const Vector& vector) : width(vector.dx), height(vector.dy) {}

  constexpr bool isZero() const { return width == 0 && height == 0; }
  // A negative extent is not empty.
  constexpr bool isEmpty() const { return width == 0 || height == 0; }
  constexpr Size withWidth(float value) const { return {value, height}; }
  constexpr Size withHeight(float value) const { return {width, value}; }

  // Not clamped: the result may be negative.
  constexpr Size insetting(float d) const { return {width - 2 * d, height - 2 * d}; }
  constexpr void inset(float d) { *this = insetting(d); }
  Size insetting(const EdgeInsets& insets) const;
  void inset(const EdgeInsets& insets) { *this = insetting(insets); }

  std::string debugDescription() const;

  friend constexpr bool operator==(const Size&, const Size&) = default;

  friend constexpr Size operator+(const Size& s, const Vector& v) { return {s.width + v.dx, s.height + v.dy}; }
  friend constexpr Size operator-(const Size& s, const Vector& v) { return {s.width - v.dx, s.height - v.dy}; }
  friend constexpr Size& operator+=(Size& s, const Vector& v) { return s = s + v; }
  friend constexpr Size& operator-=(Size& s, const Vector& v) { return s = s - v; }
  friend constexpr Size operator+(const Size& a, const Size& b) { return {a.width + b.width, a.height + b.height}; }
  friend constexpr Size operator-(const Size& a, const Size& b) { return {a.width - b.width, a.height - b.height}; }
  friend constexpr Size& operator+=(Size& a, const Size& b) { return a = a + b; }
  friend constexpr Size& operator-=(Size& a, const Size& b) { return a = a - b; }
  friend constexpr Size operator*(const Size& s, float f) { return {s.width * f, s.height * f}; }
  friend constexpr Size operator*(float f, const Size& s) { return {f * s.width, f * s.height}; }
  friend constexpr Size& operator*=(Size& s, float f) { return s = s * f; }
  friend constexpr Size operator/(const Size& s, float f) { return {s.width / f, s.height / f}; }
  friend constexpr Size& operator/=(Size& s, float f) { return s = s / f; }
};

inline constexpr Size Size::zero{0.0f, 0.0f};

constexpr Vector::Vector(const Size& size) : dx(size.width), dy(size.height) {}
constexpr Size Vector::size() const { return {dx, dy}; }

}  // namespace vellox

template <>
struct std::hash<vellox::Size> {
  std::size_t operator()(const vellox::Size& value) const noexcept;
};
