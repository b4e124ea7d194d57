#pragma once

// Which parts of a component tree a walk may enter: a rule on a point or rectangles, judged
// against each component in its own coordinates, and a mode that says how exactly leaves are
// judged.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

// semantic: a primitive answers with its own geometry (hit testing); render: every component
// answers with its bounds, and shadows and clips take their whole subtree (dirty-rectangle
// culling).
enum class ComponentTraversalPredicateMode { semantic, render };
std::string_view toString(ComponentTraversalPredicateMode mode);

namespace component_traversal_predicate_cases {
struct ContainsPoint {
  Point point;
  bool operator==(const ContainsPoint&) const = default;
};
struct IntersectsRect {
  Rect rect;
  bool operator==(const IntersectsRect&) const = default;
};
}  // namespace component_traversal_predicate_cases

class ComponentTraversalPredicatePrimitiveRule
    : public TaggedUnion<component_traversal_predicate_cases::ContainsPoint,
                         component_traversal_predicate_cases::IntersectsRect> {
 public:
  using ContainsPoint = component_traversal_predicate_cases::ContainsPoint;
  using IntersectsRect = component_traversal_predicate_cases::IntersectsRect;

  static ComponentTraversalPredicatePrimitiveRule containsPoint(const Point& point) {
    return ComponentTraversalPredicatePrimitiveRule(ContainsPoint{point});
  }
  static ComponentTraversalPredicatePrimitiveRule intersectsRect(const Rect& rect) {
    return ComponentTraversalPredicatePrimitiveRule(IntersectsRect{rect});
  }

  std::string_view caseName() const { return is<ContainsPoint>() ? "containsPoint" : "intersectsRect"; }

  bool operator==(const ComponentTraversalPredicatePrimitiveRule&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

class ComponentTraversalPredicateRule;

// All (and) or any (or) of a list of rules; the list is shared and never changed.
class ComponentTraversalPredicateCompoundRule {
 public:
  enum class Kind { and_, or_ };

  // Empty: true for every component.
  static ComponentTraversalPredicateCompoundRule and_(std::vector<ComponentTraversalPredicateRule> rules);
  // Empty: false for every component.
  static ComponentTraversalPredicateCompoundRule or_(std::vector<ComponentTraversalPredicateRule> rules);

  Kind kind() const { return kind_; }
  const std::vector<ComponentTraversalPredicateRule>& rules() const { return *rules_; }

  std::string_view caseName() const { return kind_ == Kind::and_ ? "and" : "or"; }

  bool operator==(const ComponentTraversalPredicateCompoundRule& other) const;

 private:
  ComponentTraversalPredicateCompoundRule(Kind kind, std::vector<ComponentTraversalPredicateRule> rules);

  Kind kind_;
  std::shared_ptr<const std::vector<ComponentTraversalPredicateRule>> rules_;
};

class ComponentTraversalPredicateRule
    : public TaggedUnion<ComponentTraversalPredicatePrimitiveRule, ComponentTraversalPredicateCompoundRule> {
 public:
  static ComponentTraversalPredicateRule primitive(ComponentTraversalPredicatePrimitiveRule rule) {
    return ComponentTraversalPredicateRule(std::move(rule));
  }
  static ComponentTraversalPredicateRule compound(ComponentTraversalPredicateCompoundRule rule) {
    return ComponentTraversalPredicateRule(std::move(rule));
  }

  std::string_view caseName() const { return is<ComponentTraversalPredicatePrimitiveRule>() ? "primitive" : "compound"; }

  bool operator==(const ComponentTraversalPredicateRule&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// A rule with the mode it is judged in. The point or rectangles of the rule are in the
// coordinates of the component the walk starts at; walks carry them into each child's.
class ComponentTraversalPredicate {
 public:
  ComponentTraversalPredicate(ComponentTraversalPredicateRule rule, ComponentTraversalPredicateMode mode)
      : rule_(std::move(rule)), mode_(mode) {}

  static ComponentTraversalPredicate containsPoint(const Point& point, ComponentTraversalPredicateMode mode);
  static ComponentTraversalPredicate intersectsRect(const Rect& rect, ComponentTraversalPredicateMode mode);
  // An `or` of one rectangle rule per rectangle, in order; nothing passes an empty list.
  static ComponentTraversalPredicate intersectsAnyRect(const std::vector<Rect>& rects,
                                                       ComponentTraversalPredicateMode mode);

  const ComponentTraversalPredicateRule& rule() const { return rule_; }
  ComponentTraversalPredicateMode mode() const { return mode_; }

  bool operator==(const ComponentTraversalPredicate&) const = default;

 private:
  ComponentTraversalPredicateRule rule_;
  ComponentTraversalPredicateMode mode_;
};

}  // namespace vellox
