#pragma once

// The geometry of a piece of drawing computed before any component exists: a relative layout
// knows its size, not its position. The wrappers here are generic over the layout they wrap
// and hold it inline, so wrapping allocates nothing.

#include <concepts>
#include <utility>

#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/Shadow.h"

namespace vellox {

template <class L>
concept RelativeLayout = requires(const L& layout) {
  { layout.size() } -> std::convertible_to<Size>;
};

// A layout drawn at a scale factor. Any factor is accepted here; the scale builders refuse 0.
template <RelativeLayout L>
class ScaledLayout {
 public:
  ScaledLayout(float factor, L baseLayout) : factor_(factor), baseLayout_(std::move(baseLayout)) {}

  float factor() const { return factor_; }
  // At scale 1.
  const L& baseLayout() const { return baseLayout_; }

  Size size() const {
    const Size base = baseLayout_.size();
    return Size(factor_ * base.width, factor_ * base.height);
  }

  bool operator==(const ScaledLayout&) const = default;

 private:
  float factor_;
  L baseLayout_;
};

// A layout grown by the room its drop shadow needs; the wrapped content lies at the insets'
// (left, top).
template <RelativeLayout L>
class ShadowDecoratedLayout {
 public:
  ShadowDecoratedLayout(ShadowLayout shadowLayout, L wrappedLayout)
      : shadowLayout_(shadowLayout), wrappedLayout_(std::move(wrappedLayout)) {}

  const ShadowLayout& shadowLayout() const { return shadowLayout_; }
  const L& wrappedLayout() const { return wrappedLayout_; }

  Size size() const {
    const EdgeInsets insets = shadowLayout_.insets();
    const Size wrapped = wrappedLayout_.size();
    return Size(wrapped.width + insets.left() + insets.right(), wrapped.height + insets.top() + insets.bottom());
  }

  bool operator==(const ShadowDecoratedLayout&) const = default;

 private:
  ShadowLayout shadowLayout_;
  L wrappedLayout_;
};

}  // namespace vellox
