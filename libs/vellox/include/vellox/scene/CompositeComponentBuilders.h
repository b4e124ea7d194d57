#pragma once

// The builders that make composites: placed children, a background under or an overlay over
// a content, and stacks. Each closure runs once, while the builder runs.

#include <concepts>
#include <optional>
#include <utility>
#include <vector>

#include "vellox/scene/Color.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/StackAttributes.h"
#include "vellox/scene/StrokeStyle.h"

namespace vellox {

// The children without the absent ones, order kept.
CompositeComponent composite(const Size& size, const std::vector<std::optional<AbsoluteComponent>>& children);

namespace detail {
// Two children at (0, 0), the first drawn under the second, in the size of the one that is
// not the background or overlay.
CompositeComponent layeredComposite(CompositeComponentLabel label, RelativeComponent back, RelativeComponent front);

// The content with a decoration made for its size: under it for `background`, over it for
// `overlay`.
template <RelativeComponentProtocol Content, class Provide>
CompositeComponent decorated(CompositeComponentLabel label, const Content& content, Provide& provideDecoration) {
  RelativeComponent main = content.asRelativeComponent();
  RelativeComponent decoration(provideDecoration(main.size()));
  if (label == CompositeComponentLabel::background)
    return layeredComposite(label, std::move(decoration), std::move(main));
  return layeredComposite(label, std::move(main), std::move(decoration));
}
}  // namespace detail

// The background, made for the content's size, under the content.
template <RelativeComponentProtocol Content, class Provide>
  requires std::invocable<Provide&, const Size&>
CompositeComponent background(const Content& content, Provide&& provideBackground) {
  return detail::decorated(CompositeComponentLabel::background, content, provideBackground);
}

// The overlay, made for the content's size, over the content.
template <RelativeComponentProtocol Content, class Provide>
  requires std::invocable<Provide&, const Size&>
CompositeComponent overlay(const Content& content, Provide&& provideOverlay) {
  return detail::decorated(CompositeComponentLabel::overlay, content, provideOverlay);
}

// A rectangle of the component's full size, filled or stroked, under the component.
CompositeComponent backgroundFill(const FillStyle& style, RelativeComponent component);
CompositeComponent backgroundColor(const Color& color, RelativeComponent component);
CompositeComponent backgroundStroke(const StrokeStyle& style, RelativeComponent component);

// The present components one after another along the axis from 0, `spacing` apart, and
// aligned across it; as long as they are together along the axis and as wide as the widest
// across it.
CompositeComponent stack(StackOrientation orientation, StackAlignment alignment, float spacing,
                         const std::vector<std::optional<RelativeComponent>>& components);
inline CompositeComponent stack(const StackAttributes& attributes,
                                const std::vector<std::optional<RelativeComponent>>& components) {
  return stack(attributes.orientation, attributes.alignment, attributes.spacing, components);
}

}  // namespace vellox
