#include "vellox/scene/CanvasHitTest.h"

#include <utility>

#include "vellox/scene/CanvasTraversalOptions.h"
#include "vellox/scene/ComponentTraversalPredicate.h"

namespace vellox {

namespace {

CanvasTraversalScope scopeFor(const HitTestConstraint& constraint) {
  if (constraint.layerConstraint) return CanvasTraversalScope::layers(constraint.layerConstraint->allowedLayers);
  return CanvasTraversalScope::whole();
}

// Collects every object's hit areas into one list, front-most object first.
class HitTestRectCanvasVisitor {
 public:
  using ComponentVisitor = HitTestRectComponentVisitor;

  explicit HitTestRectCanvasVisitor(HitTestRectComponentVisitor& collector) : collector_(collector) {}

  void visitObject(const CanvasObjectIdentifier&,
                   const VisitRootComponent<HitTestRectComponentVisitor>& visitRootComponent, bool&) {
    visitRootComponent(collector_);
  }

 private:
  HitTestRectComponentVisitor& collector_;
};

}  // namespace

HitTestConstraint::HitTestConstraint(std::optional<std::unordered_set<CanvasLayer>> allowedLayers,
                                     std::optional<std::vector<std::type_index>> allowedTypes) {
  if (allowedLayers) layerConstraint = HitTestLayerConstraint{std::move(*allowedLayers)};
  if (allowedTypes) typeConstraint = HitTestTypeConstraint(std::move(*allowedTypes));
}

void HitTestPointCanvasVisitor::visitObject(const CanvasObjectIdentifier&,
                                            const VisitRootComponent<HitTestPointComponentVisitor>& visitRootComponent,
                                            bool& shouldTerminate) {
  HitTestPointComponentVisitor componentVisitor(typeConstraint_);
  visitRootComponent(componentVisitor);
  if (!componentVisitor.hitArea()) return;
  hitArea_ = std::move(componentVisitor.hitArea());
  shouldTerminate = true;
}

std::optional<AnyHitArea> hitTest(const Canvas& canvas, const Point& point, const HitTestConstraint& constraint) {
  const CanvasTraversalOptions options(
      scopeFor(constraint), CanvasTraversalSiblingsOrdering::frontToBack,
      ComponentTraversalPredicate::containsPoint(point, ComponentTraversalPredicateMode::semantic));
  HitTestPointCanvasVisitor visitor(constraint.typeConstraint);
  canvas.traversePostOrder(options, visitor);
  return std::move(visitor.hitArea());
}

std::vector<AnyHitArea> hitTest(const Canvas& canvas, const Rect& rect, const HitTestConstraint& constraint) {
  const CanvasTraversalOptions options(
      scopeFor(constraint), CanvasTraversalSiblingsOrdering::frontToBack,
      ComponentTraversalPredicate::intersectsRect(rect, ComponentTraversalPredicateMode::semantic));
  // One collector for every object: appending object by object keeps the front-most first.
  HitTestRectComponentVisitor collector(constraint.typeConstraint);
  HitTestRectCanvasVisitor visitor(collector);
  canvas.traversePostOrder(options, visitor);
  return std::move(collector.hitAreas());
}

}  // namespace vellox
