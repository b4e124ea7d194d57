#include "vellox/geometry/Angle.h"

#include <cmath>

namespace vellox {

Angle::Angle(const Vector& vector1, const Vector& vector2) {
  float dot = vector1.dx * vector2.dx + vector1.dy * vector2.dy;
  float length1 = std::sqrt(vector1.dx * vector1.dx + vector1.dy * vector1.dy);
  float length2 = std::sqrt(vector2.dx * vector2.dx + vector2.dy * vector2.dy);
  radians = std::acos(dot / (length1 * length2));
}

Angle Angle::normalized(NormalizationInterval interval) const {
  const float r = radians;
  const float pi = Angle::pi.radians;
  const float twoPi = Angle::twoPi.radians;
  switch (interval) {
    case NormalizationInterval::zeroToTwoPi: {
      if (0 <= r && r < twoPi) return *this;
      float m = std::remainder(r, twoPi);
      return Angle(m < 0 ? m + twoPi : m);
    }
    case NormalizationInterval::minusPiThroughPi: {
      if (-pi < r && r <= pi) return *this;
      float m = std::remainder(r, twoPi);
      if (m > pi) return Angle(m - twoPi);
      if (m > -pi) return Angle(m);
      return Angle(m + twoPi);
    }
  }
  return *this;
}

float sin(Angle angle) { return std::sin(angle.radians); }
float cos(Angle angle) { return std::cos(angle.radians); }
float tan(Angle angle) { return std::tan(angle.radians); }
Angle atan2(float y, float x) { return Angle(std::atan2(y, x)); }

Vector::Vector(Angle angle, float length) : dx(length * std::sin(angle.radians)), dy(length * std::cos(angle.radians)) {}

Angle Vector::angle() const { return Angle(std::atan2(dx, dy)); }

AngleInterval::AngleInterval(Angle start, Angle end, std::optional<RotationDirection> direction) {
  float span = std::fabs(start.radians - end.radians);
  start_ = start.normalized(Angle::NormalizationInterval::zeroToTwoPi);
  // A NaN span fails the comparison below but still counts as a full turn.
  isFull_ = !(span < Angle::twoPi.radians);
  end_ = isFull_ ? start_ : end.normalized(Angle::NormalizationInterval::zeroToTwoPi);
  direction_ = direction.value_or(start.radians < end.radians ? RotationDirection::counterClockwise
                                                               : RotationDirection::clockwise);
}

std::string_view toString(RotationDirection direction) {
  switch (direction) {
    case RotationDirection::clockwise: return "clockwise";
    case RotationDirection::counterClockwise: return "counterClockwise";
  }
  return {};
}

std::string_view toString(Orientation orientation) {
  switch (orientation) {
    case Orientation::horizontal: return "horizontal";
    case Orientation::vertical: return "vertical";
  }
  return {};
}

std::string_view toString(AxisDirection direction) {
  switch (direction) {
    case AxisDirection::up: return "up";
    case AxisDirection::down: return "down";
  }
  return {};
}

}  // namespace vellox
