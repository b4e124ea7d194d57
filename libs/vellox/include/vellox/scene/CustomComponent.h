#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vellox/scene/RelativeComponent.h"

namespace vellox {

// A component defined by the application: it stands for a tree of its own, its body, which is
// built once when the component is made and kept, so sizing and walking it never rebuild it.
// Applications derive from CustomComponentOf<Self>.
class CustomComponent {
 public:
  virtual ~CustomComponent() = default;

  // The body.
  const RelativeComponent& component() const { return body_; }

  // The body's size.
  Size size() const { return body_.size(); }
  Rect bounds() const { return Rect(Point::zero, size()); }

  // The adopting type's own name.
  virtual std::string_view typeName() const = 0;
  // The type's name alone.
  virtual std::string debugDescription() const { return std::string(typeName()); }

  // Same type and equal bodies: what the two draw and hit is the same.
  bool operator==(const CustomComponent& other) const;

 protected:
  explicit CustomComponent(RelativeComponent body) : body_(std::move(body)) {}
  CustomComponent(const CustomComponent&) = default;
  CustomComponent& operator=(const CustomComponent&) = default;

 private:
  RelativeComponent body_;
};

// Base of every application component: `class Caption : public CustomComponentOf<Caption>`
// with `static constexpr std::string_view debugTypeName = "Caption";`, passing the body to
// the constructor.
template <class Self>
class CustomComponentOf : public CustomComponent {
 public:
  std::string_view typeName() const override { return Self::debugTypeName; }

  RelativeComponent asRelativeComponent() const {
    return RelativeComponent::custom(std::make_shared<const Self>(static_cast<const Self&>(*this)));
  }
  // Defined with the node and component unions (Component.h).
  NodeComponent asNodeComponent() const;
  Component asComponent() const;

 protected:
  using CustomComponent::CustomComponent;
};

}  // namespace vellox
