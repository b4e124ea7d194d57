#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vellox/scene/ComponentTraversalSiblingsOrdering.h"
#include "vellox/scene/RelativeComponent.h"

namespace vellox {

// Which construction made a composite.
enum class CompositeComponentLabel { composite, background, overlay, stack };
// The raw value: "composite", "background", "overlay" or "stack".
std::string_view toString(CompositeComponentLabel label);

// A box of a fixed size holding placed children, back to front; what the children draw is cut
// at the box, and its size is never derived from them. The child list is shared between
// copies.
class CompositeComponent {
 public:
  class Children;

  CompositeComponent(const Size& size, CompositeComponentLabel label, std::vector<AbsoluteComponent> childComponents)
      : size_(size),
        label_(label),
        childComponents_(std::make_shared<const std::vector<AbsoluteComponent>>(std::move(childComponents))) {}

  const Size& size() const { return size_; }
  Rect bounds() const { return Rect(Point::zero, size_); }
  CompositeComponentLabel label() const { return label_; }
  const std::vector<AbsoluteComponent>& childComponents() const { return *childComponents_; }
  // The stored order, or reversed without copying.
  Children childComponents(ComponentTraversalSiblingsOrdering ordering) const;

  // A clip to the bounds around the children's operations.
  RenderOperation generateRenderOperation(std::vector<RenderOperation> childOperations) const;

  BuiltinRelativeComponent asBuiltinRelativeComponent() const;
  BuiltinNodeComponent asBuiltinNodeComponent() const;
  RelativeComponent asRelativeComponent() const;
  NodeComponent asNodeComponent() const;
  Component asComponent() const;

  // stack(bounds=(x=0.0, y=0.0, w=10.0, h=4.0), childrenCount=2).
  std::string debugDescription() const;

  bool operator==(const CompositeComponent& other) const {
    return size_ == other.size_ && label_ == other.label_ &&
           (childComponents_ == other.childComponents_ || *childComponents_ == *other.childComponents_);
  }

 private:
  Size size_;
  CompositeComponentLabel label_;
  std::shared_ptr<const std::vector<AbsoluteComponent>> childComponents_;
};

// A composite's children in one of the two orders; a view that the composite must outlive.
class CompositeComponent::Children {
 public:
  class Iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = AbsoluteComponent;
    using difference_type = std::ptrdiff_t;
    using pointer = const AbsoluteComponent*;
    using reference = const AbsoluteComponent&;

    Iterator() = default;
    Iterator(const AbsoluteComponent* position, bool reversed) : position_(position), reversed_(reversed) {}

    // A reversed iterator stands one past the element it reads, like std::reverse_iterator.
    reference operator*() const { return reversed_ ? *(position_ - 1) : *position_; }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      reversed_ ? --position_ : ++position_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator previous = *this;
      ++*this;
      return previous;
    }
    Iterator& operator--() {
      reversed_ ? ++position_ : --position_;
      return *this;
    }
    Iterator operator--(int) {
      Iterator previous = *this;
      --*this;
      return previous;
    }
    bool operator==(const Iterator& other) const { return position_ == other.position_; }

   private:
    const AbsoluteComponent* position_ = nullptr;
    bool reversed_ = false;
  };

  Children(const std::vector<AbsoluteComponent>& children, ComponentTraversalSiblingsOrdering ordering)
      : first_(children.data()),
        last_(children.data() + children.size()),
        reversed_(ordering == ComponentTraversalSiblingsOrdering::frontToBack) {}

  Iterator begin() const { return Iterator(reversed_ ? last_ : first_, reversed_); }
  Iterator end() const { return Iterator(reversed_ ? first_ : last_, reversed_); }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }

 private:
  const AbsoluteComponent* first_;
  const AbsoluteComponent* last_;
  bool reversed_;
};

inline CompositeComponent::Children CompositeComponent::childComponents(ComponentTraversalSiblingsOrdering ordering) const {
  return Children(*childComponents_, ordering);
}

}  // namespace vellox
