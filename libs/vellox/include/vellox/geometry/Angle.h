#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Vector.h"

namespace vellox {

// An angle in radians. Angle 0 points to larger x, half pi to larger y (downwards).
class Angle {
 public:
  enum class NormalizationInterval { zeroToTwoPi, minusPiThroughPi };

  float radians = 0;

  // One unit in the last place below the floats nearest the true values; normalization
  // depends on these exact bits.
  static const Angle zero;
  static const Angle pi;
  static const Angle halfPi;
  static const Angle twoPi;

  constexpr Angle() = default;
  constexpr explicit Angle(float radians) : radians(radians) {}
  template <std::integral I>
  constexpr explicit Angle(I radians) : radians(static_cast<float>(radians)) {}
  // The unsigned angle between the vectors, 0 to pi; NaN for a zero vector.
  Angle(const Vector& vector1, const Vector& vector2);

  static constexpr Angle fromRadians(float radians) { return Angle(radians); }

  // The angle when the integer has an exact 32-bit float, else nothing.
  template <std::integral I>
  static constexpr std::optional<Angle> exactly(I value) {
    float converted = static_cast<float>(value);
    // Rounding may carry the float just past I's range (2^63 for int64); only then convert back.
    constexpr float limit = 2.0f * static_cast<float>(std::numeric_limits<I>::max() / 2 + 1);
    if (!(converted < limit)) return std::nullopt;
    if (static_cast<I>(converted) != value) return std::nullopt;
    return Angle(converted);
  }

  constexpr float magnitude() const { return radians < 0 ? -radians : radians; }
  constexpr void negate() { radians = -radians; }

  Angle normalized(NormalizationInterval interval) const;

  friend constexpr bool operator==(const Angle& a, const Angle& b) { return a.radians == b.radians; }
  friend constexpr bool operator<(const Angle& a, const Angle& b) { return a.radians < b.radians; }
  friend constexpr bool operator>(const Angle& a, const Angle& b) { return b < a; }
  // Defined through < so that a NaN operand makes <= and >= true, as for the other angle users.
  friend constexpr bool operator<=(const Angle& a, const Angle& b) { return !(b < a); }
  friend constexpr bool operator>=(const Angle& a, const Angle& b) { return !(a < b); }

  friend constexpr Angle operator-(const Angle& a) { return Angle(-a.radians); }
  friend constexpr Angle operator+(const Angle& a, const Angle& b) { return Angle(a.radians + b.radians); }
  friend constexpr Angle operator-(const Angle& a, const Angle& b) { return Angle(a.radians - b.radians); }
  friend constexpr Angle operator*(const Angle& a, const Angle& b) { return Angle(a.radians * b.radians); }
  friend constexpr Angle operator/(const Angle& a, const Angle& b) { return Angle(a.radians / b.radians); }
  friend constexpr Angle operator*(const Angle& a, float f) { return Angle(a.radians * f); }
  friend constexpr Angle operator/(const Angle& a, float f) { return Angle(a.radians / f); }
  friend constexpr Angle operator*(float f, const Angle& a) { return Angle(f * a.radians); }
  template <std::integral I>
  friend constexpr Angle operator*(const Angle& a, I n) { return a * static_cast<float>(n); }
  template <std::integral I>
  friend constexpr Angle operator/(const Angle& a, I n) { return a / static_cast<float>(n); }
  template <std::integral I>
  friend constexpr Angle operator*(I n, const Angle& a) { return static_cast<float>(n) * a; }

  constexpr Angle& operator+=(const Angle& b) { return *this = *this + b; }
  constexpr Angle& operator-=(const Angle& b) { return *this = *this - b; }
  constexpr Angle& operator*=(const Angle& b) { return *this = *this * b; }
  constexpr Angle& operator/=(const Angle& b) { return *this = *this / b; }
  constexpr Angle& operator*=(float f) { return *this = *this * f; }
  constexpr Angle& operator/=(float f) { return *this = *this / f; }
  template <std::integral I>
  constexpr Angle& operator*=(I n) { return *this = *this * n; }
  template <std::integral I>
  constexpr Angle& operator/=(I n) { return *this = *this / n; }
};

inline constexpr Angle Angle::zero{0.0f};
inline constexpr Angle Angle::pi{std::bit_cast<float>(std::uint32_t{0x40490FDA})};
inline constexpr Angle Angle::halfPi{std::bit_cast<float>(std::uint32_t{0x3FC90FDA})};
inline constexpr Angle Angle::twoPi{std::bit_cast<float>(std::uint32_t{0x40C90FDA})};

// Single-precision trigonometry on angles.
float sin(Angle angle);
float cos(Angle angle);
float tan(Angle angle);
// The two-argument arc tangent of y and x, in -pi to pi.
Angle atan2(float y, float x);

// A directed range of angles. Start and end are kept normalized to 0..2pi; an interval
// spanning a full turn or more is full, with its end equal to its start.
class AngleInterval {
 public:
  // Without a direction, counterClockwise when start < end (as given), else clockwise.
  AngleInterval(Angle start, Angle end, std::optional<RotationDirection> direction = std::nullopt);

  Angle start() const { return start_; }
  Angle end() const { return end_; }
  RotationDirection direction() const { return direction_; }
  bool isFull() const { return isFull_; }
  bool isDegenerate() const { return !isFull_ && start_ == end_; }

  friend bool operator==(const AngleInterval&, const AngleInterval&) = default;

 private:
  Angle start_;
  Angle end_;
  RotationDirection direction_;
  bool isFull_;
};

}  // namespace vellox
