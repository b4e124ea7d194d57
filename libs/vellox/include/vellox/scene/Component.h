#pragma once

// The unions of the component family, over the kinds of PrimitiveComponent.h,
// ContainerComponent.h, CompositeComponent.h, RelativeComponent.h and CustomComponent.h.
// Walks dispatch on their tags; each union answers every requirement of its protocol by the
// value in its active case.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "vellox/scene/ComponentProtocols.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/RelativeComponent.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

// The relative view of the built-in kinds.
class BuiltinRelativeComponent : public TaggedUnion<PrimitiveComponent, ContainerComponent, CompositeComponent> {
 public:
  static BuiltinRelativeComponent primitive(PrimitiveComponent value) { return BuiltinRelativeComponent(std::move(value)); }
  static BuiltinRelativeComponent container(ContainerComponent value) { return BuiltinRelativeComponent(std::move(value)); }
  static BuiltinRelativeComponent composite(CompositeComponent value) { return BuiltinRelativeComponent(std::move(value)); }

  Size size() const;
  Rect bounds() const { return Rect(Point::zero, size()); }

  const BuiltinRelativeComponent& asBuiltinRelativeComponent() const { return *this; }
  RelativeComponent asRelativeComponent() const { return RelativeComponent::builtin(*this); }
  Component asComponent() const;

  std::string debugDescription() const;

  bool operator==(const BuiltinRelativeComponent&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// A node of one child: an absolute component or a container.
class BuiltinNodeOfOneComponent : public TaggedUnion<AbsoluteComponent, ContainerComponent> {
 public:
  static BuiltinNodeOfOneComponent absolute(AbsoluteComponent value) { return BuiltinNodeOfOneComponent(std::move(value)); }
  static BuiltinNodeOfOneComponent container(ContainerComponent value) {
    return BuiltinNodeOfOneComponent(std::move(value));
  }

  Size size() const;
  Rect bounds() const { return Rect(Point::zero, size()); }
  const RelativeComponent& component() const;
  Point convertPointToChild(const Point& point) const;
  Rect convertRectToChild(const Rect& rect) const;
  Point convertPointFromChild(const Point& point) const;
  Rect convertRectFromChild(const Rect& rect) const;
  bool requiresRenderOfChildSubtree() const;
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  const BuiltinNodeOfOneComponent& asBuiltinNodeOfOneComponent() const { return *this; }
  BuiltinNodeComponent asBuiltinNodeComponent() const;
  NodeComponent asNodeComponent() const;
  Component asComponent() const;

  std::string debugDescription() const;

  bool operator==(const BuiltinNodeOfOneComponent&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// A built-in node: of one child or a composite.
class BuiltinNodeComponent : public TaggedUnion<BuiltinNodeOfOneComponent, CompositeComponent> {
 public:
  static BuiltinNodeComponent nodeOfOne(BuiltinNodeOfOneComponent value) { return BuiltinNodeComponent(std::move(value)); }
  static BuiltinNodeComponent composite(CompositeComponent value) { return BuiltinNodeComponent(std::move(value)); }

  Size size() const;
  Rect bounds() const { return Rect(Point::zero, size()); }
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  const BuiltinNodeComponent& asBuiltinNodeComponent() const { return *this; }
  NodeComponent asNodeComponent() const;
  Component asComponent() const;

  std::string debugDescription() const;

  bool operator==(const BuiltinNodeComponent&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// The node view: a built-in node or a custom component, whose one child is its body.
class NodeComponent {
 public:
  static NodeComponent builtin(BuiltinNodeComponent value) { return NodeComponent(std::move(value)); }
  static NodeComponent custom(std::shared_ptr<const CustomComponent> value) { return NodeComponent(std::move(value)); }

  bool isCustom() const { return std::holds_alternative<std::shared_ptr<const CustomComponent>>(value_); }
  // Only for the matching case.
  const CustomComponent& customComponent() const { return *std::get<std::shared_ptr<const CustomComponent>>(value_); }
  const BuiltinNodeComponent& builtinComponent() const { return std::get<BuiltinNodeComponent>(value_); }

  // f(const BuiltinNodeComponent&) or f(const CustomComponent&).
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    if (const auto* builtin = std::get_if<BuiltinNodeComponent>(&value_)) return std::forward<Visitor>(visitor)(*builtin);
    return std::forward<Visitor>(visitor)(customComponent());
  }

  Size size() const;
  Rect bounds() const { return Rect(Point::zero, size()); }

  const NodeComponent& asNodeComponent() const { return *this; }
  Component asComponent() const;

  std::string debugDescription() const;

  bool operator==(const NodeComponent& other) const;

 private:
  explicit NodeComponent(BuiltinNodeComponent value) : value_(std::move(value)) {}
  explicit NodeComponent(std::shared_ptr<const CustomComponent> value) : value_(std::move(value)) {}

  std::variant<BuiltinNodeComponent, std::shared_ptr<const CustomComponent>> value_;
};

// Any component: placed (absolute) or not (relative).
class Component : public TaggedUnion<AbsoluteComponent, RelativeComponent> {
 public:
  static Component absolute(AbsoluteComponent value) { return Component(std::move(value)); }
  static Component relative(RelativeComponent value) { return Component(std::move(value)); }

  // An absolute component's is its child's: the position does not enter it.
  Size size() const;
  Rect bounds() const { return Rect(Point::zero, size()); }

  const Component& asComponent() const { return *this; }

  std::string debugDescription() const;

  bool operator==(const Component&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

template <class Self>
NodeComponent CustomComponentOf<Self>::asNodeComponent() const {
  return NodeComponent::custom(std::make_shared<const Self>(static_cast<const Self&>(*this)));
}

template <class Self>
Component CustomComponentOf<Self>::asComponent() const {
  return Component::relative(asRelativeComponent());
}

// ---- Builders ---------------------------------------------------------------------------

// At (0, 0).
AbsoluteComponent absolute(RelativeComponent component);
AbsoluteComponent absolute(const Point& position, RelativeComponent component);

// Runs the closure once and returns what it returns.
template <class Closure>
  requires std::invocable<Closure&>
auto build(Closure&& closure) {
  return closure();
}

// Nothing, without running the closure, when `condition` is false.
template <class Closure>
  requires std::invocable<Closure&>
auto build(bool condition, Closure&& closure) -> std::optional<std::invoke_result_t<Closure&>> {
  if (!condition) return std::nullopt;
  return closure();
}

// Runs only the branch that `condition` selects. Branches of different kinds give a
// RelativeComponent.
template <class Then, class Else>
  requires std::invocable<Then&> && std::invocable<Else&>
auto build(bool condition, Then&& then, Else&& else_) {
  using ThenResult = std::invoke_result_t<Then&>;
  using Result =
      std::conditional_t<std::same_as<ThenResult, std::invoke_result_t<Else&>>, ThenResult, RelativeComponent>;
  if (condition) return Result(then());
  return Result(else_());
}

}  // namespace vellox
