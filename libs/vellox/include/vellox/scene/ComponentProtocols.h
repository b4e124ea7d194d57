#pragma once

// The component protocols: what generic code may ask of a component (concepts), and the
// conversions every kind of a protocol gets from its one own conversion (mixins). The
// mixins' members are instantiated once, for the kinds of the family, in the library.

#include <concepts>
#include <string>

#include "vellox/scene/RelativeComponent.h"

namespace vellox {

// Anything that can stand in a component tree.
template <class T>
concept ComponentProtocol = requires(const T& value) {
  { value.asComponent() } -> std::convertible_to<Component>;
  { value.size() } -> std::convertible_to<Size>;
  { value.debugDescription() } -> std::convertible_to<std::string>;
};

// Anything with a size and no position, which a parent can place.
template <class T>
concept RelativeComponentProtocol = ComponentProtocol<T> && requires(const T& value) {
  { value.asRelativeComponent() } -> std::convertible_to<RelativeComponent>;
};

// Anything a walk descends into.
template <class T>
concept NodeComponentProtocol = ComponentProtocol<T> && requires(const T& value) {
  { value.asNodeComponent() } -> std::convertible_to<NodeComponent>;
};

// The views a container has through its own case of ContainerComponent.
template <class Self>
class ContainerComponentDefaults {
 public:
  Rect bounds() const { return Rect(Point::zero, self().size()); }

  BuiltinRelativeComponent asBuiltinRelativeComponent() const;
  BuiltinNodeOfOneComponent asBuiltinNodeOfOneComponent() const;
  BuiltinNodeComponent asBuiltinNodeComponent() const;
  RelativeComponent asRelativeComponent() const;
  NodeComponent asNodeComponent() const;
  Component asComponent() const;

  bool operator==(const ContainerComponentDefaults&) const = default;

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

// The views a primitive has through its own case of PrimitiveComponent.
template <class Self>
class PrimitiveComponentDefaults {
 public:
  Rect bounds() const { return Rect(Point::zero, self().size()); }

  BuiltinRelativeComponent asBuiltinRelativeComponent() const;
  RelativeComponent asRelativeComponent() const;
  Component asComponent() const;

  bool operator==(const PrimitiveComponentDefaults&) const = default;

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

}  // namespace vellox
