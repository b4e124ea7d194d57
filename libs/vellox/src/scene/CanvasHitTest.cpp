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

// A rectangle covering much of the canvas: every object in the allowed layers.
std::vector<AnyHitArea> hitTestWalkingEveryObject(const Canvas& canvas, const Rect& rect, const HitTestConstraint& constraint) {
  const CanvasTraversalOptions options(
      scopeFor(constraint), CanvasTraversalSiblingsOrdering::frontToBack,
      ComponentTraversalPredicate::intersectsRect(rect, ComponentTraversalPredicateMode::semantic));
  // One collector for every object: appending object by object keeps the front-most first.
  HitTestRectComponentVisitor collector(constraint.typeConstraint);
  HitTestRectCanvasVisitor visitor(collector);
  canvas.traversePostOrder(options, visitor);
  return std::move(collector.hitAreas());
}

}  // namespace

// Both tests walk only the objects the canvas's spatial index finds around the point or the
// rectangle: every other object's frame misses it, so its walk would end at the root.
struct CanvasIndexedSearch {
  template <class ComponentVisitor, class Visit>
  static void walk(const Canvas& canvas, const std::vector<const CanvasObjectIdentifier*>& backToFront,
                   const ComponentTraversalPredicate& predicate, ComponentVisitor& componentVisitor, Visit&& afterEach) {
    detail::TraversalPredicateBuffer predicates;
    const auto span = predicates.add(predicate);
    for (auto position = backToFront.rbegin(); position != backToFront.rend(); ++position) {
      const Canvas::RootComponent* root = canvas.rootComponent(**position);
      if (root == nullptr) continue;
      detail::ComponentPostOrderTraverser<ComponentVisitor>(ComponentTraversalSiblingsOrdering::frontToBack, predicates,
                                                            componentVisitor)
          .walkAbsolute(root->component, Point::zero, span);
      if (afterEach()) return;
    }
  }

  static const std::unordered_set<CanvasLayer>* layersOf(const HitTestConstraint& constraint) {
    return constraint.layerConstraint ? &constraint.layerConstraint->allowedLayers : nullptr;
  }

  static std::optional<AnyHitArea> at(const Canvas& canvas, const Point& point, const HitTestConstraint& constraint) {
    const auto candidates = canvas.indexedObjectsAt(point, layersOf(constraint));
    std::optional<AnyHitArea> found;
    HitTestPointComponentVisitor visitor(constraint.typeConstraint);
    walk(canvas, candidates,
         ComponentTraversalPredicate::containsPoint(point, ComponentTraversalPredicateMode::semantic), visitor, [&] {
           if (!visitor.hitArea()) return false;
           found = std::move(visitor.hitArea());
           return true;
         });
    return found;
  }

  static std::optional<std::vector<AnyHitArea>> in(const Canvas& canvas, const Rect& rect,
                                                   const HitTestConstraint& constraint) {
    const auto candidates = canvas.indexedObjectsMeeting({rect}, layersOf(constraint));
    if (!candidates) return std::nullopt;
    HitTestRectComponentVisitor collector(constraint.typeConstraint);
    walk(canvas, *candidates,
         ComponentTraversalPredicate::intersectsRect(rect, ComponentTraversalPredicateMode::semantic), collector,
         [] { return false; });
    return std::move(collector.hitAreas());
  }
};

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
  return CanvasIndexedSearch::at(canvas, point, constraint);
}

std::vector<AnyHitArea> hitTest(const Canvas& canvas, const Rect& rect, const HitTestConstraint& constraint) {
  if (auto found = CanvasIndexedSearch::in(canvas, rect, constraint)) return std::move(*found);
  return hitTestWalkingEveryObject(canvas, rect, constraint);
}

}  // namespace vellox
