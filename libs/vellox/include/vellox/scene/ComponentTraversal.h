#pragma once

// The two walks over a component tree, through which rendering, hit testing and debug trees
// reach every component:
// - pre/post order: every entered node is announced before and after its subtree, every
//   leaf once; it always runs to completion;
// - post order: every component after its subtree, and only when something below it was
//   visited; the visitor can end it.
// Both pass the absolute position of each component's coordinate origin (offsets added on
// the way down, never scaled) and prune subtrees with an optional predicate, carried into
// each child's coordinates. Walks are generic over the visitor, so every visit is a direct
// call.

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentPrePostOrderVisitorStack.h"
#include "vellox/scene/ComponentTraversalPredicate.h"
#include "vellox/scene/ComponentTraversalSiblingsOrdering.h"

namespace vellox {

// Visits in pre and post order; a visitor is changed in place by the walk.
template <class V>
concept ComponentPrePostOrderVisitor =
    requires(V& visitor, const NodeComponent& node, const PrimitiveComponent& leaf, const Point& position) {
      visitor.visitPreOrder(node, position);
      visitor.visitPostOrder(node, position);
      visitor.visitLeaf(leaf, position);
    };

// Visits in post order; setting `shouldTerminate` ends the walk.
template <class V>
concept ComponentPostOrderVisitor =
    requires(V& visitor, const Component& component, const Point& position, bool& shouldTerminate) {
      visitor.visitComponent(component, position, shouldTerminate);
    };

// A post-order visitor told the kind of every component: derive from
// ComponentPostOrderAtomicVisitor<Self> and give Self the five visits.
template <class Self>
class ComponentPostOrderAtomicVisitor {
 public:
  void visitComponent(const Component& component, const Point& absolutePosition, bool& shouldTerminate) {
    Self& self = static_cast<Self&>(*this);
    if (const auto* absolute = component.getIf<AbsoluteComponent>()) {
      self.visitAbsoluteComponent(*absolute, absolutePosition, shouldTerminate);
      return;
    }
    const RelativeComponent& relative = component.as<RelativeComponent>();
    if (relative.isCustom()) {
      self.visitCustomComponent(relative.customComponent(), absolutePosition, shouldTerminate);
      return;
    }
    const BuiltinRelativeComponent& builtin = relative.builtinComponent();
    if (const auto* composite = builtin.getIf<CompositeComponent>())
      self.visitCompositeComponent(*composite, absolutePosition, shouldTerminate);
    else if (const auto* container = builtin.getIf<ContainerComponent>())
      self.visitContainerComponent(*container, absolutePosition, shouldTerminate);
    else
      self.visitPrimitiveComponent(builtin.as<PrimitiveComponent>(), absolutePosition, shouldTerminate);
  }
};

namespace detail {

// The predicates of one walk, flattened into one buffer that the walk reuses from level to
// level: carrying a predicate into a child appends its converted rules and the walk drops
// them again on the way back up, so after the first few levels no node allocates.
class TraversalPredicateBuffer {
 public:
  // A predicate in the buffer; no rules means no predicate, which everything satisfies.
  struct Span {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool isAbsent() const { return length == 0; }
  };

  // Rules in prefix order; a compound rule's subtree is the `extent` rules starting at it.
  struct Rule {
    enum class Kind : std::uint8_t { containsPoint, intersectsRect, and_, or_ };
    Kind kind;
    std::uint32_t extent;
    // A point rule keeps its point in the origin.
    Rect rect;
  };

  // The mode of every predicate added until the next clear().
  void clear(ComponentTraversalPredicateMode mode) {
    rules_.clear();
    mode_ = mode;
  }
  ComponentTraversalPredicateMode mode() const { return mode_; }

  // Appends the predicate; an absent one gives an absent span and keeps the mode.
  Span add(const std::optional<ComponentTraversalPredicate>& predicate);

  bool isSatisfied(Span span, const Rect& rect) const { return span.isAbsent() || holds(span.offset, rect); }
  bool isSatisfied(Span span, const PrimitiveComponent& primitive) const;

  // The predicate for the child of a node of one child: none below a node that needs its
  // whole subtree drawn, else every rule converted into the child's coordinates.
  template <class NodeOfOne>
  Span carriedInto(const NodeOfOne& node, Span span) {
    if (span.isAbsent()) return span;
    if (mode_ == ComponentTraversalPredicateMode::render && node.requiresRenderOfChildSubtree()) return Span{};
    const auto start = static_cast<std::uint32_t>(rules_.size());
    rules_.resize(rules_.size() + span.length);
    for (std::uint32_t index = 0; index < span.length; ++index) {
      Rule rule = rules_[span.offset + index];
      if (rule.kind == Rule::Kind::containsPoint)
        rule.rect.origin = node.convertPointToChild(rule.rect.origin);
      else if (rule.kind == Rule::Kind::intersectsRect)
        rule.rect = node.convertRectToChild(rule.rect);
      rules_[start + index] = rule;
    }
    return Span{start, span.length};
  }

  // Drops everything added after `size()` returned `mark`.
  std::uint32_t size() const { return static_cast<std::uint32_t>(rules_.size()); }
  void truncate(std::uint32_t mark) { rules_.resize(mark); }

 private:
  void append(const ComponentTraversalPredicateRule& rule);
  bool holds(std::uint32_t index, const Rect& rect) const;
  bool holds(std::uint32_t index, const PrimitiveComponent& primitive) const;

  std::vector<Rule> rules_;
  ComponentTraversalPredicateMode mode_ = ComponentTraversalPredicateMode::semantic;
};

inline Point offsetBy(const Point& position, const Point& offset) {
  return Point(position.x + offset.x, position.y + offset.y);
}

template <ComponentPrePostOrderVisitor Visitor>
class ComponentPrePostOrderTraverser {
 public:
  using Span = TraversalPredicateBuffer::Span;

  ComponentPrePostOrderTraverser(ComponentTraversalSiblingsOrdering siblingsOrdering,
                                 TraversalPredicateBuffer& predicates, Visitor& visitor)
      : siblingsOrdering_(siblingsOrdering), predicates_(predicates), visitor_(visitor) {}

  void walk(const Component& component, const Point& position, Span predicate) {
    if (const auto* absolute = component.getIf<AbsoluteComponent>())
      walkAbsolute(*absolute, position, predicate);
    else
      walkRelative(component.as<RelativeComponent>(), position, predicate);
  }

  void walkAbsolute(const AbsoluteComponent& absolute, const Point& position, Span predicate) {
    if (!predicates_.isSatisfied(predicate, absolute.frame())) return;
    walkNodeOfOne(absolute, BuiltinNodeOfOneComponent::absolute(absolute), position, predicate);
  }

 private:
  void walkRelative(const RelativeComponent& relative, const Point& position, Span predicate) {
    if (relative.isCustom()) {
      const CustomComponent& custom = relative.customComponent();
      if (!predicates_.isSatisfied(predicate, custom.bounds())) return;
      const NodeComponent node = NodeComponent::custom(relative.customBox());
      visitor_.visitPreOrder(node, position);
      walkRelative(custom.component(), position, predicate);
      visitor_.visitPostOrder(node, position);
      return;
    }
    const BuiltinRelativeComponent& builtin = relative.builtinComponent();
    if (const auto* primitive = builtin.getIf<PrimitiveComponent>()) {
      if (predicates_.isSatisfied(predicate, *primitive)) visitor_.visitLeaf(*primitive, position);
    } else if (const auto* container = builtin.getIf<ContainerComponent>()) {
      if (!predicates_.isSatisfied(predicate, container->bounds())) return;
      walkNodeOfOne(*container, BuiltinNodeOfOneComponent::container(*container), position, predicate);
    } else {
      const CompositeComponent& composite = builtin.as<CompositeComponent>();
      if (!predicates_.isSatisfied(predicate, composite.bounds())) return;
      const NodeComponent node = NodeComponent::builtin(BuiltinNodeComponent::composite(composite));
      visitor_.visitPreOrder(node, position);
      // Each child is judged by its own frame, in the composite's coordinates.
      for (const AbsoluteComponent& child : composite.childComponents(siblingsOrdering_))
        walkAbsolute(child, position, predicate);
      visitor_.visitPostOrder(node, position);
    }
  }

  template <class NodeOfOne>
  void walkNodeOfOne(const NodeOfOne& nodeOfOne, BuiltinNodeOfOneComponent nodeValue, const Point& position,
                     Span predicate) {
    const std::uint32_t mark = predicates_.size();
    const Span childPredicate = predicates_.carriedInto(nodeOfOne, predicate);
    const Point childPosition = offsetBy(position, nodeOfOne.convertPointFromChild(Point::zero));
    const NodeComponent node = NodeComponent::builtin(BuiltinNodeComponent::nodeOfOne(std::move(nodeValue)));
    visitor_.visitPreOrder(node, position);
    walkRelative(nodeOfOne.component(), childPosition, childPredicate);
    visitor_.visitPostOrder(node, position);
    predicates_.truncate(mark);
  }

  ComponentTraversalSiblingsOrdering siblingsOrdering_;
  TraversalPredicateBuffer& predicates_;
  Visitor& visitor_;
};

template <ComponentPostOrderVisitor Visitor>
class ComponentPostOrderTraverser {
 public:
  using Span = TraversalPredicateBuffer::Span;
  enum class Outcome { visited, skipped, terminated };

  ComponentPostOrderTraverser(ComponentTraversalSiblingsOrdering siblingsOrdering,
                              TraversalPredicateBuffer& predicates, Visitor& visitor)
      : siblingsOrdering_(siblingsOrdering), predicates_(predicates), visitor_(visitor) {}

  Outcome walk(const Component& component, const Point& position, Span predicate) {
    if (const auto* absolute = component.getIf<AbsoluteComponent>()) return walkAbsolute(*absolute, position, predicate);
    return walkRelative(component.as<RelativeComponent>(), position, predicate);
  }

  Outcome walkAbsolute(const AbsoluteComponent& absolute, const Point& position, Span predicate) {
    if (!predicates_.isSatisfied(predicate, absolute.frame())) return Outcome::skipped;
    const Outcome child = walkChild(absolute, position, predicate);
    if (child != Outcome::visited) return child;
    return visit(Component::absolute(absolute), position);
  }

 private:
  Outcome visit(const Component& component, const Point& position) {
    bool shouldTerminate = false;
    visitor_.visitComponent(component, position, shouldTerminate);
    return shouldTerminate ? Outcome::terminated : Outcome::visited;
  }

  Outcome walkRelative(const RelativeComponent& relative, const Point& position, Span predicate) {
    if (relative.isCustom()) {
      // Not judged itself: visited when something in its body was.
      const Outcome body = walkRelative(relative.customComponent().component(), position, predicate);
      if (body != Outcome::visited) return body;
      return visit(Component::relative(relative), position);
    }
    const BuiltinRelativeComponent& builtin = relative.builtinComponent();
    if (const auto* primitive = builtin.getIf<PrimitiveComponent>()) {
      if (!predicates_.isSatisfied(predicate, *primitive)) return Outcome::skipped;
      return visit(Component::relative(relative), position);
    }
    if (const auto* container = builtin.getIf<ContainerComponent>()) {
      if (!predicates_.isSatisfied(predicate, container->bounds())) return Outcome::skipped;
      const Outcome child = walkChild(*container, position, predicate);
      if (child != Outcome::visited) return child;
      return visit(Component::relative(relative), position);
    }
    const CompositeComponent& composite = builtin.as<CompositeComponent>();
    if (!predicates_.isSatisfied(predicate, composite.bounds())) return Outcome::skipped;
    bool anyVisited = false;
    for (const AbsoluteComponent& child : composite.childComponents(siblingsOrdering_)) {
      const Outcome outcome = walkAbsolute(child, position, predicate);
      if (outcome == Outcome::terminated) return outcome;
      anyVisited = anyVisited || outcome == Outcome::visited;
    }
    if (!anyVisited) return Outcome::skipped;
    return visit(Component::relative(relative), position);
  }

  template <class NodeOfOne>
  Outcome walkChild(const NodeOfOne& nodeOfOne, const Point& position, Span predicate) {
    const std::uint32_t mark = predicates_.size();
    const Span childPredicate = predicates_.carriedInto(nodeOfOne, predicate);
    const Point childPosition = offsetBy(position, nodeOfOne.convertPointFromChild(Point::zero));
    const Outcome outcome = walkRelative(nodeOfOne.component(), childPosition, childPredicate);
    predicates_.truncate(mark);
    return outcome;
  }

  ComponentTraversalSiblingsOrdering siblingsOrdering_;
  TraversalPredicateBuffer& predicates_;
  Visitor& visitor_;
};

}  // namespace detail

// Anything that can start a walk: every component kind and union.
template <class C>
concept TraversableComponent = requires(const C& component) {
  { component.asComponent() } -> std::convertible_to<Component>;
};

namespace detail {
template <template <class> class Traverser, class C, class Visitor>
void traverse(const C& component, ComponentTraversalSiblingsOrdering siblingsOrdering,
              const std::optional<ComponentTraversalPredicate>& predicate, Visitor& visitor) {
  TraversalPredicateBuffer predicates;
  const auto span = predicates.add(predicate);
  Traverser<Visitor>(siblingsOrdering, predicates, visitor).walk(component.asComponent(), Point::zero, span);
}
}  // namespace detail

// Walks the component from absolute position (0, 0); no predicate lets everything through.
template <TraversableComponent C, ComponentPrePostOrderVisitor Visitor>
void traversePrePostOrder(const C& component, ComponentTraversalSiblingsOrdering siblingsOrdering,
                          const std::optional<ComponentTraversalPredicate>& predicate, Visitor& visitor) {
  detail::traverse<detail::ComponentPrePostOrderTraverser>(component, siblingsOrdering, predicate, visitor);
}

template <TraversableComponent C, ComponentPostOrderVisitor Visitor>
void traversePostOrder(const C& component, ComponentTraversalSiblingsOrdering siblingsOrdering,
                       const std::optional<ComponentTraversalPredicate>& predicate, Visitor& visitor) {
  detail::traverse<detail::ComponentPostOrderTraverser>(component, siblingsOrdering, predicate, visitor);
}

// Builds the debug tree of a component: a node per leaf, and per node or custom component
// that has a leaf below it.
class TreeDescriptionComponentVisitor {
 public:
  void visitPreOrder(const NodeComponent&, const Point&) { stack_.pushLevel(); }
  void visitPostOrder(const NodeComponent& node, const Point&);
  void visitLeaf(const PrimitiveComponent& leaf, const Point&);

  const ComponentPrePostOrderVisitorStack<toolwerk::TreeDescriptionNode>& stack() const { return stack_; }

 private:
  ComponentPrePostOrderVisitorStack<toolwerk::TreeDescriptionNode> stack_;
};

// The debug tree of any component; "empty" when the tree has no leaf.
toolwerk::TreeDescriptionNode componentTreeDescriptionNode(const Component& component);

template <TraversableComponent C>
toolwerk::TreeDescriptionNode treeDescriptionNode(const C& component) {
  return componentTreeDescriptionNode(component.asComponent());
}

template <TraversableComponent C>
std::string treeDescription(const C& component) {
  return treeDescriptionNode(component).treeDescription();
}

}  // namespace vellox
