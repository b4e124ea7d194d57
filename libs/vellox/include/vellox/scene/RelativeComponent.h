#pragma once

// The component family: immutable values that describe a drawing as a tree. Every kind is a
// small value; a component that holds another holds it through a shared, immutable box
// (RelativeComponent), so copying a tree copies references, never a subtree.
//
// Two views of one tree:
// - relative: what a component is and how large (a primitive leaf, a container of one child,
//   a composite of placed children, or an application-defined custom component);
// - node: how a walk descends (one child: an absolute component or a container; many: a
//   composite; or a custom component, whose child is its body).
// The unions of both views are declared in Component.h; this header holds the box and the
// placed form that the rest of the family is built from.

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/detail/ComponentBox.h"

namespace vellox {

class RenderOperation;
class RenderOperationList;

class Component;
class RelativeComponent;
class AbsoluteComponent;
class CustomComponent;
class BuiltinRelativeComponent;
class NodeComponent;
class BuiltinNodeComponent;
class BuiltinNodeOfOneComponent;
class PrimitiveComponent;
class ContainerComponent;
class CompositeComponent;

class ShapeComponent;
class PathComponent;
class TextComponent;
class ImageComponent;
class TilePatternComponent;

class HitAreaComponent;
class TransparentComponent;
class ShadowComponent;
class ClipComponent;
class InsetComponent;
class ScaleComponent;

// A component with a size and no position: a custom component or a built-in one, each held in
// one shared immutable box; a built-in one's box is sized for its kind and holds its handle
// (the BuiltinRelativeComponent that views it) too.
class RelativeComponent {
 public:
  static RelativeComponent custom(std::shared_ptr<const CustomComponent> component);
  static RelativeComponent builtin(BuiltinRelativeComponent component);

  // Boxes a copy of an application component.
  template <class Custom>
    requires std::derived_from<Custom, CustomComponent>
  RelativeComponent(Custom component)
      : RelativeComponent(custom(std::make_shared<const Custom>(std::move(component)))) {}
  // Boxes a copy of any built-in kind, through its asRelativeComponent().
  template <class Builtin>
    requires(!std::derived_from<Builtin, CustomComponent> && !std::same_as<Builtin, RelativeComponent> &&
             requires(const Builtin& value) {
               { value.asRelativeComponent() } -> std::same_as<RelativeComponent>;
             })
  RelativeComponent(const Builtin& component) : RelativeComponent(component.asRelativeComponent()) {}

  bool isCustom() const { return custom_ != nullptr; }
  // Only for the matching case.
  const CustomComponent& customComponent() const { return *custom_; }
  const std::shared_ptr<const CustomComponent>& customBox() const { return custom_; }
  const BuiltinRelativeComponent& builtinComponent() const { return *builtin_; }

  // f(const CustomComponent&) or f(const BuiltinRelativeComponent&).
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    if (custom_) return std::forward<Visitor>(visitor)(*custom_);
    return std::forward<Visitor>(visitor)(*builtin_);
  }

  // A custom component is as large as its body, through any number of nested custom ones.
  Size size() const;
  Rect bounds() const { return Rect(Point::zero, size()); }

  RelativeComponent asRelativeComponent() const { return *this; }
  Component asComponent() const;

  // The text of the boxed value.
  std::string debugDescription() const;

  // Shared boxes are equal at once; otherwise the boxed values are compared (custom
  // components by their type and their body).
  bool operator==(const RelativeComponent& other) const;

 private:
  RelativeComponent() = default;

  // Exactly one is set.
  std::shared_ptr<const CustomComponent> custom_;
  detail::BoxReference<BuiltinRelativeComponent> builtin_;
};

// A relative component placed at a position in its parent's coordinates: the root of every
// canvas object and every child of a composite. A node of one child, never itself relative.
class AbsoluteComponent {
 public:
  AbsoluteComponent(const Point& position, RelativeComponent component)
      : position_(position), component_(std::move(component)) {}

  const Point& position() const { return position_; }
  const RelativeComponent& component() const { return component_; }

  // The child's size; the position does not enter it.
  Size size() const { return component_.size(); }
  Rect bounds() const { return Rect(Point::zero, size()); }
  // In the parent's coordinates.
  Rect frame() const { return Rect(position_, size()); }

  Point convertPointToChild(const Point& point) const { return {point.x - position_.x, point.y - position_.y}; }
  Point convertPointFromChild(const Point& point) const { return {point.x + position_.x, point.y + position_.y}; }
  // Null passes through; any other rectangle is standardized, then moved.
  Rect convertRectToChild(const Rect& rect) const { return rect.translated(Vector(-position_.x, -position_.y)); }
  Rect convertRectFromChild(const Rect& rect) const { return rect.translated(position_.vector()); }
  bool requiresRenderOfChildSubtree() const { return false; }
  // A translate by the position around the child's operations.
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  BuiltinNodeOfOneComponent asBuiltinNodeOfOneComponent() const;
  BuiltinNodeComponent asBuiltinNodeComponent() const;
  NodeComponent asNodeComponent() const;
  Component asComponent() const;

  // absolute(position=(1.0, 2.0)).
  std::string debugDescription() const;

  bool operator==(const AbsoluteComponent&) const = default;

 private:
  Point position_;
  RelativeComponent component_;
};

}  // namespace vellox
