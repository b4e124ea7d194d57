#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/scene/RelativeLayout.h"
#include "vellox/scene/Shadow.h"

namespace vellox {

// A relative layout placed at a position in the coordinates of whatever contains it; the
// absolute builders turn it into an AbsoluteComponent.
template <RelativeLayout L>
class AbsoluteLayout : public TranslatableDefaults<AbsoluteLayout<L>> {
 public:
  using Layout = L;

  AbsoluteLayout(const Point& position, L relativeLayout)
      : position_(position), relativeLayout_(std::move(relativeLayout)) {}

  const Point& position() const { return position_; }
  const L& relativeLayout() const& { return relativeLayout_; }
  L relativeLayout() && { return std::move(relativeLayout_); }

  Size size() const { return relativeLayout_.size(); }
  Rect frame() const { return Rect(position_, relativeLayout_.size()); }

  AbsoluteLayout translated(const Vector& v) const& { return AbsoluteLayout(position_.translated(v), relativeLayout_); }
  // A layout about to be dropped gives its relative layout up instead of copying it.
  AbsoluteLayout translated(const Vector& v) && {
    return AbsoluteLayout(position_.translated(v), std::move(relativeLayout_));
  }

  // The same content in the same place, in a frame grown by the shadow's insets on every side.
  AbsoluteLayout<ShadowDecoratedLayout<L>> withShadow(const ShadowLayout& shadowLayout) const {
    const EdgeInsets insets = shadowLayout.insets();
    return AbsoluteLayout<ShadowDecoratedLayout<L>>(Point(position_.x - insets.left(), position_.y - insets.top()),
                                                    ShadowDecoratedLayout<L>(shadowLayout, relativeLayout_));
  }

  // The function runs once, on the relative layout; the position stays.
  template <class Transform>
    requires std::invocable<Transform&, const L&> && RelativeLayout<std::invoke_result_t<Transform&, const L&>>
  auto mapRelativeLayout(Transform&& transform) const {
    using M = std::invoke_result_t<Transform&, const L&>;
    return AbsoluteLayout<M>(position_, transform(relativeLayout_));
  }

  // A value the relative layout gives in its own coordinates (a member pointer or any
  // accessor), in the coordinates of this layout's parent.
  template <class KeyPath>
    requires std::invocable<const KeyPath&, const L&> &&
             Translatable<std::remove_cvref_t<std::invoke_result_t<const KeyPath&, const L&>>>
  auto absoluteValue(const KeyPath& keyPath) const {
    return std::invoke(keyPath, relativeLayout_).translated(Vector(position_.x, position_.y));
  }

  bool operator==(const AbsoluteLayout&) const = default;

 private:
  Point position_;
  L relativeLayout_;
};

}  // namespace vellox
