#pragma once

#include <concepts>
#include <ranges>
#include <vector>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/RenderComponentVisitor.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {

// A drawing back end: executes render operations, nested ones included, in a context of its
// own choosing (for the Qt back end a painter). A back end implements render(operation,
// context) alone; the other forms are built on it. Implementations bring those into scope
// with `using Renderer<Context>::render;`, since declaring render hides them otherwise.
template <class Context>
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void render(const RenderOperation& operation, Context& context) = 0;

  // Each operation once, in order.
  template <std::ranges::input_range Operations>
    requires std::same_as<std::ranges::range_value_t<Operations>, RenderOperation>
  void render(const Operations& operations, Context& context) {
    for (const RenderOperation& operation : operations) render(operation, context);
  }

  // The operations as one translate by the position, also for an empty list or (0, 0).
  template <std::ranges::input_range Operations>
    requires std::same_as<std::ranges::range_value_t<Operations>, RenderOperation>
  void render(const Operations& operations, const Point& position, Context& context) {
    std::vector<RenderOperation> list(std::ranges::begin(operations), std::ranges::end(operations));
    render(RenderOperation::translate(Vector(position.x, position.y), std::move(list)), context);
  }

  // The whole tree, back to front.
  template <TraversableComponent C>
  void renderComponent(const C& component, Context& context) {
    render(generateComponentRenderOperations(component), context);
  }

 protected:
  Renderer() = default;
  Renderer(const Renderer&) = default;
  Renderer& operator=(const Renderer&) = default;
};

}  // namespace vellox
