#pragma once

// The builders that wrap one child in a container, and those that turn an absolute layout
// into a placed component. Each child is converted to a RelativeComponent once, each closure
// runs once before the builder returns, and every size is computed here, so walks and hit
// tests never measure again. The composite builders are in CompositeComponentBuilders.h.

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "toolwerk/FatalError.h"
#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/HitArea.h"
#include "vellox/scene/Mask.h"
#include "vellox/scene/RelativeLayout.h"
#include "vellox/scene/Shadow.h"

namespace vellox {

namespace detail {
inline constexpr const char* zeroScaleFactorMessage = "A scale factor must not be zero";
}  // namespace detail

inline ClipComponent clip(Mask mask, RelativeComponent component) {
  return ClipComponent(std::move(mask), std::move(component));
}

// Also serves the callers that pass the hit area unlabelled.
inline HitAreaComponent hitArea(AnyHitArea hitArea, RelativeComponent component) {
  return HitAreaComponent(std::move(hitArea), std::move(component));
}

inline TransparentComponent transparent(double alpha, RelativeComponent component) {
  return TransparentComponent(alpha, std::move(component));
}

// As large as the child grown by the room the shadow needs on each side.
inline ShadowComponent shadow(Shadow shadow, RelativeComponent component) {
  return ShadowComponent(std::move(shadow), std::move(component));
}

// The child's size times the factor; a factor of 0 stops the program.
inline ScaleComponent scale(float factor, RelativeComponent component) {
  toolwerk::precondition(factor != 0, detail::zeroScaleFactorMessage);
  const Size childSize = component.size();
  return ScaleComponent(factor, Size(childSize.width * factor, childSize.height * factor), std::move(component));
}

// The child made from the layout at scale 1, drawn at the layout's factor. The factor is
// checked before the closure runs.
template <RelativeLayout L, class Provide>
  requires std::invocable<Provide&, const L&>
ScaleComponent scale(const ScaledLayout<L>& layout, Provide&& provideComponent) {
  toolwerk::precondition(layout.factor() != 0, detail::zeroScaleFactorMessage);
  return scale(layout.factor(), RelativeComponent(provideComponent(layout.baseLayout())));
}

// Of the given size; the child is made for the size within the insets, which may be negative.
template <class Provide>
  requires std::invocable<Provide&, const Size&>
InsetComponent padding(const EdgeInsets& insets, const Size& size, Provide&& provideComponent) {
  return InsetComponent::padding(insets, size, std::forward<Provide>(provideComponent));
}

// The child with the insets added around it.
inline InsetComponent margin(const EdgeInsets& insets, RelativeComponent component) {
  return InsetComponent::margin(insets, std::move(component));
}

// The child centred in `inSize`, then moved by `offset` (positive dy moves it down).
inline InsetComponent center(const Size& inSize, const Vector& offset, RelativeComponent component) {
  return InsetComponent::center(inSize, offset, std::move(component));
}

// The component the closure makes from the relative layout, at the layout's position.
template <RelativeLayout L, class Provide>
  requires std::invocable<Provide&, const L&>
AbsoluteComponent absolute(const AbsoluteLayout<L>& layout, Provide&& provideComponent) {
  return AbsoluteComponent(layout.position(), RelativeComponent(provideComponent(layout.relativeLayout())));
}

// Nothing, without running the closure, when there is no layout.
template <RelativeLayout L, class Provide>
  requires std::invocable<Provide&, const L&>
std::optional<AbsoluteComponent> absolute(const std::optional<AbsoluteLayout<L>>& layout, Provide&& provideComponent) {
  if (!layout) return std::nullopt;
  return absolute(*layout, provideComponent);
}

}  // namespace vellox
