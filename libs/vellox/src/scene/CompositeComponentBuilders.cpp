#include "vellox/scene/CompositeComponentBuilders.h"

#include <algorithm>

#include "vellox/geometry/Shape.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace vellox {

std::string_view toString(StackOrientation orientation) {
  switch (orientation) {
    case StackOrientation::horizontal:
      return "horizontal";
    case StackOrientation::vertical:
      return "vertical";
  }
  return {};
}

std::string_view toString(StackAlignment alignment) {
  switch (alignment) {
    case StackAlignment::start:
      return "start";
    case StackAlignment::center:
      return "center";
    case StackAlignment::end:
      return "end";
  }
  return {};
}

CompositeComponent composite(const Size& size, const std::vector<std::optional<AbsoluteComponent>>& children) {
  std::vector<AbsoluteComponent> present;
  present.reserve(children.size());
  for (const auto& child : children)
    if (child) present.push_back(*child);
  return CompositeComponent(size, CompositeComponentLabel::composite, std::move(present));
}

namespace detail {

CompositeComponent layeredComposite(CompositeComponentLabel label, RelativeComponent back, RelativeComponent front) {
  const Size size = (label == CompositeComponentLabel::background ? front : back).size();
  std::vector<AbsoluteComponent> children;
  children.reserve(2);
  children.push_back(absolute(Point::zero, std::move(back)));
  children.push_back(absolute(Point::zero, std::move(front)));
  return CompositeComponent(size, label, std::move(children));
}

}  // namespace detail

namespace {

// The component's full rectangle; where the line falls is the shape component's to decide.
CompositeComponent backgroundRect(std::optional<FillStyle> fillStyle, std::optional<StrokeStyle> strokeStyle,
                                   RelativeComponent component) {
  const Size size = component.size();
  RelativeComponent rectangle(
      shape(Rect(Point::zero, size), defaultShapeFillSpan, std::move(fillStyle), std::move(strokeStyle)));
  return detail::layeredComposite(CompositeComponentLabel::background, std::move(rectangle), std::move(component));
}

}  // namespace

CompositeComponent backgroundFill(const FillStyle& style, RelativeComponent component) {
  return backgroundRect(style, std::nullopt, std::move(component));
}

CompositeComponent backgroundColor(const Color& color, RelativeComponent component) {
  return backgroundFill(FillStyle(color, defaultFillRule), std::move(component));
}

CompositeComponent backgroundStroke(const StrokeStyle& style, RelativeComponent component) {
  return backgroundRect(std::nullopt, style, std::move(component));
}

CompositeComponent stack(StackOrientation orientation, StackAlignment alignment, float spacing,
                         const std::vector<std::optional<RelativeComponent>>& components) {
  const bool horizontal = orientation == StackOrientation::horizontal;
  const auto mainExtent = [&](const Size& size) { return horizontal ? size.width : size.height; };
  const auto crossExtent = [&](const Size& size) { return horizontal ? size.height : size.width; };

  std::vector<std::pair<const RelativeComponent*, Size>> present;
  present.reserve(components.size());
  float cross = 0;
  for (const auto& component : components) {
    if (!component) continue;
    present.emplace_back(&*component, component->size());
    cross = std::max(cross, crossExtent(present.back().second));
  }

  std::vector<AbsoluteComponent> children;
  children.reserve(present.size());
  float position = 0;
  float main = 0;
  for (const auto& [component, size] : present) {
    const float difference = cross - crossExtent(size);
    const float offset = alignment == StackAlignment::start    ? 0
                         : alignment == StackAlignment::center ? difference * 0.5f
                                                               : difference;
    children.push_back(
        absolute(horizontal ? Point(position, offset) : Point(offset, position), *component));
    // The stack ends where its last child does.
    main = position + mainExtent(size);
    position = main + spacing;
  }
  const Size size = horizontal ? Size(main, cross) : Size(cross, main);
  return CompositeComponent(size, CompositeComponentLabel::stack, std::move(children));
}

}  // namespace vellox
