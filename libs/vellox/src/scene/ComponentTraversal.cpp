#include "vellox/scene/ComponentTraversal.h"

#include <limits>

#include "toolwerk/FatalError.h"

namespace vellox {

// ---- Predicates ---------------------------------------------------------------------------

std::string_view toString(ComponentTraversalPredicateMode mode) {
  switch (mode) {
    case ComponentTraversalPredicateMode::semantic:
      return "semantic";
    case ComponentTraversalPredicateMode::render:
      return "render";
  }
  return {};
}

ComponentTraversalPredicateCompoundRule::ComponentTraversalPredicateCompoundRule(
    Kind kind, std::vector<ComponentTraversalPredicateRule> rules)
    : kind_(kind), rules_(std::make_shared<const std::vector<ComponentTraversalPredicateRule>>(std::move(rules))) {}

ComponentTraversalPredicateCompoundRule ComponentTraversalPredicateCompoundRule::and_(
    std::vector<ComponentTraversalPredicateRule> rules) {
  return ComponentTraversalPredicateCompoundRule(Kind::and_, std::move(rules));
}

ComponentTraversalPredicateCompoundRule ComponentTraversalPredicateCompoundRule::or_(
    std::vector<ComponentTraversalPredicateRule> rules) {
  return ComponentTraversalPredicateCompoundRule(Kind::or_, std::move(rules));
}

bool ComponentTraversalPredicateCompoundRule::operator==(const ComponentTraversalPredicateCompoundRule& other) const {
  return kind_ == other.kind_ && (rules_ == other.rules_ || *rules_ == *other.rules_);
}

ComponentTraversalPredicate ComponentTraversalPredicate::containsPoint(const Point& point,
                                                                       ComponentTraversalPredicateMode mode) {
  return ComponentTraversalPredicate(
      ComponentTraversalPredicateRule::primitive(ComponentTraversalPredicatePrimitiveRule::containsPoint(point)), mode);
}

ComponentTraversalPredicate ComponentTraversalPredicate::intersectsRect(const Rect& rect,
                                                                        ComponentTraversalPredicateMode mode) {
  return ComponentTraversalPredicate(
      ComponentTraversalPredicateRule::primitive(ComponentTraversalPredicatePrimitiveRule::intersectsRect(rect)), mode);
}

ComponentTraversalPredicate ComponentTraversalPredicate::intersectsAnyRect(const std::vector<Rect>& rects,
                                                                           ComponentTraversalPredicateMode mode) {
  std::vector<ComponentTraversalPredicateRule> rules;
  rules.reserve(rects.size());
  for (const Rect& rect : rects)
    rules.push_back(
        ComponentTraversalPredicateRule::primitive(ComponentTraversalPredicatePrimitiveRule::intersectsRect(rect)));
  return ComponentTraversalPredicate(
      ComponentTraversalPredicateRule::compound(ComponentTraversalPredicateCompoundRule::or_(std::move(rules))), mode);
}

// ---- The flattened predicate of a walk ----------------------------------------------------

namespace detail {

TraversalPredicateBuffer::Span TraversalPredicateBuffer::add(
    const std::optional<ComponentTraversalPredicate>& predicate) {
  if (!predicate) return Span{};
  mode_ = predicate->mode();
  const std::uint32_t start = size();
  append(predicate->rule());
  return Span{start, size() - start};
}

void TraversalPredicateBuffer::append(const ComponentTraversalPredicateRule& rule) {
  toolwerk::precondition(rules_.size() < std::numeric_limits<std::uint32_t>::max(), "Traversal predicate too large");
  if (const auto* primitive = rule.getIf<ComponentTraversalPredicatePrimitiveRule>()) {
    if (const auto* point = primitive->getIf<ComponentTraversalPredicatePrimitiveRule::ContainsPoint>())
      rules_.push_back(Rule{Rule::Kind::containsPoint, 1, Rect(point->point, Size(0, 0))});
    else
      rules_.push_back(
          Rule{Rule::Kind::intersectsRect, 1, primitive->as<ComponentTraversalPredicatePrimitiveRule::IntersectsRect>().rect});
    return;
  }
  const auto& compound = rule.as<ComponentTraversalPredicateCompoundRule>();
  // Either of one rule is that rule (an export's one rectangle): one test per component.
  if (compound.rules().size() == 1) {
    append(compound.rules().front());
    return;
  }
  const std::size_t index = rules_.size();
  rules_.push_back(Rule{compound.kind() == ComponentTraversalPredicateCompoundRule::Kind::and_ ? Rule::Kind::and_
                                                                                               : Rule::Kind::or_,
                        0, Rect::zero});
  for (const auto& inner : compound.rules()) append(inner);
  rules_[index].extent = static_cast<std::uint32_t>(rules_.size() - index);
}

namespace {

// What a rectangle rule and a point rule ask of a component's box or of a leaf itself.
bool containsPoint(const Rect& rect, const Point& point) { return rect.contains(point); }
bool intersectsRect(const Rect& rect, const Rect& other) { return other.intersects(rect); }
bool containsPoint(const PrimitiveComponent& primitive, const Point& point) { return primitive.containsPoint(point); }
bool intersectsRect(const PrimitiveComponent& primitive, const Rect& rect) { return primitive.intersectsRect(rect); }

template <class Subject>
bool holdsRule(const std::vector<TraversalPredicateBuffer::Rule>& rules, std::uint32_t index, const Subject& subject) {
  using Kind = TraversalPredicateBuffer::Rule::Kind;
  const auto& rule = rules[index];
  switch (rule.kind) {
    case Kind::containsPoint:
      return containsPoint(subject, rule.rect.origin);
    case Kind::intersectsRect:
      return intersectsRect(subject, rule.rect);
    case Kind::and_:
    case Kind::or_: {
      // In list order, stopping at the first answer that settles the rule.
      const bool isAnd = rule.kind == Kind::and_;
      const std::uint32_t end = index + rule.extent;
      for (std::uint32_t inner = index + 1; inner < end; inner += rules[inner].extent)
        if (holdsRule(rules, inner, subject) != isAnd) return !isAnd;
      return isAnd;
    }
  }
  toolwerk::fatalError__impossibleCase();
}

}  // namespace

bool TraversalPredicateBuffer::holds(std::uint32_t index, const Rect& rect) const {
  return holdsRule(rules_, index, rect);
}

bool TraversalPredicateBuffer::holds(std::uint32_t index, const PrimitiveComponent& primitive) const {
  return holdsRule(rules_, index, primitive);
}

bool TraversalPredicateBuffer::isSatisfied(Span span, const PrimitiveComponent& primitive) const {
  if (span.isAbsent()) return true;
  // In render mode a leaf is only its box.
  if (mode_ == ComponentTraversalPredicateMode::render) return holds(span.offset, primitive.bounds());
  return holds(span.offset, primitive);
}

}  // namespace detail

// ---- Tree descriptions --------------------------------------------------------------------

void TreeDescriptionComponentVisitor::visitPostOrder(const NodeComponent& node, const Point&) {
  if (!stack_.hasLevels()) return;
  std::vector<toolwerk::TreeDescriptionNode> children = stack_.popLevel();
  // A node without a leaf below it leaves no trace.
  if (children.empty()) return;
  stack_.appendToTop(toolwerk::TreeDescriptionNode(node.debugDescription(), std::move(children)));
}

void TreeDescriptionComponentVisitor::visitLeaf(const PrimitiveComponent& leaf, const Point&) {
  stack_.appendToTop(toolwerk::TreeDescriptionNode(leaf.debugDescription()));
}

toolwerk::TreeDescriptionNode componentTreeDescriptionNode(const Component& component) {
  TreeDescriptionComponentVisitor visitor;
  traversePrePostOrder(component, ComponentTraversalSiblingsOrdering::backToFront, std::nullopt, visitor);
  std::vector<toolwerk::TreeDescriptionNode> nodes = std::move(visitor).stack().joined();
  if (nodes.empty()) return toolwerk::TreeDescriptionNode("empty");
  return std::move(nodes.front());
}

}  // namespace vellox
