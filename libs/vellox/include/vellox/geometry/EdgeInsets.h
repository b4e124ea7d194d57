#pragma once

#include <string>
#include <unordered_map>

#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/RectEdge.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Vector.h"

namespace vellox {

// Distances in from each edge of a rectangle; negative values grow it.
class EdgeInsets {
 public:
  static constexpr std::string_view debugTypeName = "EdgeInsets";
  static const EdgeInsets zero;

  constexpr EdgeInsets() = default;
  constexpr EdgeInsets(float top, float right, float bottom, float left)
      : top_(top), right_(right), bottom_(bottom), left_(left) {}
  // `horizontal`: right and left; `vertical`: top and bottom; the others 0.
  constexpr EdgeInsets(float value, Orientation orientation)
      : EdgeInsets(orientation == Orientation::vertical ? value : 0, orientation == Orientation::horizontal ? value : 0,
                   orientation == Orientation::vertical ? value : 0, orientation == Orientation::horizontal ? value : 0) {}
  // Width on right and left, height on top and bottom.
  constexpr explicit EdgeInsets(const Size& size) : EdgeInsets(size.height, size.width, size.height, size.width) {}

  static constexpr EdgeInsets uniform(float value) { return {value, value, value, value}; }
  static constexpr EdgeInsets horizontalVertical(float horizontal, float vertical) {
    return {vertical, horizontal, vertical, horizontal};
  }
  // A missing key gives 0.
  static EdgeInsets orientationsToValues(const std::unordered_map<Orientation, float>& values);
  static EdgeInsets edgesToValues(const std::unordered_map<RectEdge, float>& values);

  constexpr float top() const { return top_; }
  constexpr float right() const { return right_; }
  constexpr float bottom() const { return bottom_; }
  constexpr float left() const { return left_; }

  constexpr bool isZero() const { return *this == zero; }
  constexpr float width() const { return right_ + left_; }
  constexpr float height() const { return top_ + bottom_; }
  constexpr Size size() const { return {right_ + left_, top_ + bottom_}; }

  // From the corner into the inset area.
  constexpr Vector inVector(RectCorner corner) const {
    switch (corner) {
      case RectCorner::topLeft: return {left_, top_};
      case RectCorner::topRight: return {-right_, top_};
      case RectCorner::bottomLeft: return {left_, -bottom_};
      case RectCorner::bottomRight: return {-right_, -bottom_};
    }
    return {};
  }
  constexpr Vector outVector(RectCorner corner) const { return inVector(corner).negated(); }

  constexpr EdgeInsets negated() const { return {-top_, -right_, -bottom_, -left_}; }
  constexpr void negate() { *this = negated(); }

  std::string debugDescription() const;

  friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
  friend constexpr EdgeInsets operator*(const EdgeInsets& e, float f) {
    return {e.top_ * f, e.right_ * f, e.bottom_ * f, e.left_ * f};
  }
  friend constexpr EdgeInsets operator*(float f, const EdgeInsets& e) {
    return {f * e.top_, f * e.right_, f * e.bottom_, f * e.left_};
  }
  constexpr EdgeInsets& operator*=(float f) { return *this = *this * f; }

 private:
  float top_ = 0;
  float right_ = 0;
  float bottom_ = 0;
  float left_ = 0;
};

inline constexpr EdgeInsets EdgeInsets::zero{};

}  // namespace vellox
