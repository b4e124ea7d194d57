#include "vellox/scene/HitTest.h"

#include <algorithm>
#include <utility>

#include "vellox/scene/ComponentTraversalPredicate.h"

namespace vellox {

namespace {

// The hit area of a hit-area container; every other kind of component has none.
const AnyHitArea* hitAreaOf(const Component& component) {
  const auto* relative = component.getIf<RelativeComponent>();
  if (relative == nullptr || relative->isCustom()) return nullptr;
  const auto* container = relative->builtinComponent().getIf<ContainerComponent>();
  if (container == nullptr) return nullptr;
  const auto* hitArea = container->getIf<HitAreaComponent>();
  return hitArea == nullptr ? nullptr : &hitArea->hitArea();
}

}  // namespace

bool satisfies(const AnyHitArea& hitArea, const std::optional<HitTestTypeConstraint>& constraint) {
  if (!constraint) return true;
  const auto& allowed = constraint->allowedTypes();
  return std::find(allowed.begin(), allowed.end(), hitArea.type()) != allowed.end();
}

void HitTestPointComponentVisitor::visitComponent(const Component& component, const Point&, bool& shouldTerminate) {
  const AnyHitArea* hitArea = hitAreaOf(component);
  if (hitArea == nullptr || !satisfies(*hitArea, typeConstraint_)) return;
  hitArea_ = *hitArea;
  shouldTerminate = true;
}

void HitTestRectComponentVisitor::visitComponent(const Component& component, const Point&, bool&) {
  const AnyHitArea* hitArea = hitAreaOf(component);
  if (hitArea == nullptr || !satisfies(*hitArea, typeConstraint_)) return;
  hitAreas_.push_back(*hitArea);
}

std::optional<AnyHitArea> hitTestComponent(const Component& component, const Point& point,
                                           const std::optional<HitTestTypeConstraint>& typeConstraint) {
  HitTestPointComponentVisitor visitor(typeConstraint);
  traversePostOrder(component, ComponentTraversalSiblingsOrdering::frontToBack,
                    ComponentTraversalPredicate::containsPoint(point, ComponentTraversalPredicateMode::semantic),
                    visitor);
  return std::move(visitor.hitArea());
}

std::vector<AnyHitArea> hitTestComponent(const Component& component, const Rect& rect,
                                         const std::optional<HitTestTypeConstraint>& typeConstraint) {
  HitTestRectComponentVisitor visitor(typeConstraint);
  traversePostOrder(component, ComponentTraversalSiblingsOrdering::frontToBack,
                    ComponentTraversalPredicate::intersectsRect(rect, ComponentTraversalPredicateMode::semantic),
                    visitor);
  return std::move(visitor.hitAreas());
}

}  // namespace vellox
