#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vellox/geometry/HitTestable.h"
#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RectEdge.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

class AngleInterval;
class EllipticalArc;

// The axis-aligned ellipse inscribed in a rectangle.
class Ellipse : public TranslatableDefaults<Ellipse>,
                public HitTestableDefaults<Ellipse>,
                public InsettableDefaults<Ellipse> {
 public:
  static constexpr std::string_view debugTypeName = "Ellipse";

  constexpr explicit Ellipse(const Rect& rect) : rect_(rect) {}
  constexpr explicit Ellipse(const Size& size) : rect_(size) {}
  // Both radii must be 0 or more.
  Ellipse(const Point& center, float horizontalRadius, float verticalRadius);

  constexpr const Rect& rect() const { return rect_; }
  constexpr const Rect& boundingRect() const { return rect_; }
  constexpr Point center() const {
    return {rect_.origin.x + rect_.size.width * 0.5f, rect_.origin.y + rect_.size.height * 0.5f};
  }
  // Signed: a negative extent gives a negative radius.
  constexpr float horizontalRadius() const { return rect_.size.width * 0.5f; }
  constexpr float verticalRadius() const { return rect_.size.height * 0.5f; }

  using HitTestableDefaults<Ellipse>::contains;
  // Outline included; an ellipse of zero width or height contains nothing.
  bool contains(const Point& p) const;
  bool intersects(const Rect& r) const;

  Ellipse insetting(float d) const { return Ellipse(rect_.insetting(d)); }
  Ellipse translated(const Vector& v) const { return Ellipse(rect_.translated(v)); }

  // Angles from the centre, 0 towards +x and half pi towards +y (defined with EllipticalArc).
  EllipticalArc arc(const AngleInterval& interval) const;
  // The half on the side of the edge, traversed in the direction.
  EllipticalArc arcForSemiEllipse(RectEdge edge, RotationDirection direction) const;

  std::string debugDescription() const;

  friend constexpr bool operator==(const Ellipse& a, const Ellipse& b) { return a.rect_ == b.rect_; }

 private:
  Rect rect_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::Ellipse> {
  std::size_t operator()(const vellox::Ellipse& value) const noexcept { return std::hash<vellox::Rect>()(value.rect()); }
};
