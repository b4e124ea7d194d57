#pragma once

#include <cstddef>
#include <iterator>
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
// at the box, and its size is never derived from them. The value lives in one shared box, made
// with it, which also serves as its box as a relative component: copies share the child list,
// and boxing the composite allocates nothing more.
class CompositeComponent {
 public:
  class Children;

  // What the box holds.
  struct Content {
    Size size;
    CompositeComponentLabel label;
    std::vector<AbsoluteComponent> childComponents;

    bool operator==(const Content&) const = default;
  };

  CompositeComponent(const Size& size, CompositeComponentLabel label, std::vector<AbsoluteComponent> childComponents)
      : content_(detail::boxComponent(Content{size, label, std::move(childComponents)})) {}
  // The box's own handle, viewing the content it holds.
  explicit CompositeComponent(detail::BoxReference<Content> content) : content_(std::move(content)) {}

  const Size& size() const { return content_->size; }
  Rect bounds() const { return Rect(Point::zero, content_->size); }
  CompositeComponentLabel label() const { return content_->label; }
  const std::vector<AbsoluteComponent>& childComponents() const { return content_->childComponents; }
  // The stored order, or reversed without copying.
  Children childComponents(ComponentTraversalSiblingsOrdering ordering) const;
  // The box the content lives in.
  const detail::ComponentBoxBase* box() const { return content_.box(); }

  // A clip to the bounds around the children's operations.
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  BuiltinRelativeComponent asBuiltinRelativeComponent() const;
  BuiltinNodeComponent asBuiltinNodeComponent() const;
  RelativeComponent asRelativeComponent() const;
  NodeComponent asNodeComponent() const;
  Component asComponent() const;

  // stack(bounds=(x=0.0, y=0.0, w=10.0, h=4.0), childrenCount=2).
  std::string debugDescription() const;

  // Contents in one box are equal at once; otherwise size, label and children are compared.
  bool operator==(const CompositeComponent& other) const { return content_ == other.content_; }

 private:
  detail::BoxReference<Content> content_;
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
  return Children(content_->childComponents, ordering);
}

}  // namespace vellox
