#pragma once

// Which hit areas lie under a point or meet a rectangle in one component tree. The canvas's
// hit tests (CanvasHitTest.h) run the same tests on every object's root component.

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentTraversal.h"
#include "vellox/scene/HitArea.h"

namespace vellox {

// The hit-area types a test may report, matched by exact type: a listed type never matches
// a hit area of another type derived from it. Copies share the list.
class HitTestTypeConstraint {
 public:
  explicit HitTestTypeConstraint(std::vector<std::type_index> allowedTypes)
      : allowedTypes_(std::make_shared<const std::vector<std::type_index>>(std::move(allowedTypes))) {}

  const std::vector<std::type_index>& allowedTypes() const { return *allowedTypes_; }

 private:
  std::shared_ptr<const std::vector<std::type_index>> allowedTypes_;
};

// No constraint lets every hit area through; an empty list none.
bool satisfies(const AnyHitArea& hitArea, const std::optional<HitTestTypeConstraint>& constraint);

// Keeps the first satisfying hit area it is handed and ends the walk there.
class HitTestPointComponentVisitor {
 public:
  explicit HitTestPointComponentVisitor(std::optional<HitTestTypeConstraint> typeConstraint)
      : typeConstraint_(std::move(typeConstraint)) {}

  const std::optional<HitTestTypeConstraint>& typeConstraint() const { return typeConstraint_; }
  const std::optional<AnyHitArea>& hitArea() const { return hitArea_; }
  std::optional<AnyHitArea>& hitArea() { return hitArea_; }

  void visitComponent(const Component& component, const Point& absolutePosition, bool& shouldTerminate);

 private:
  std::optional<HitTestTypeConstraint> typeConstraint_;
  std::optional<AnyHitArea> hitArea_;
};

// Collects every satisfying hit area it is handed, in visit order; never ends the walk.
class HitTestRectComponentVisitor {
 public:
  explicit HitTestRectComponentVisitor(std::optional<HitTestTypeConstraint> typeConstraint)
      : typeConstraint_(std::move(typeConstraint)) {}

  const std::optional<HitTestTypeConstraint>& typeConstraint() const { return typeConstraint_; }
  const std::vector<AnyHitArea>& hitAreas() const { return hitAreas_; }
  std::vector<AnyHitArea>& hitAreas() { return hitAreas_; }

  void visitComponent(const Component& component, const Point& absolutePosition, bool& shouldTerminate);

 private:
  std::optional<HitTestTypeConstraint> typeConstraint_;
  std::vector<AnyHitArea> hitAreas_;
};

static_assert(ComponentPostOrderVisitor<HitTestPointComponentVisitor>);
static_assert(ComponentPostOrderVisitor<HitTestRectComponentVisitor>);

// ---- One component tree ----
// The point or rectangle is in the component's own coordinates; for an absolute component,
// in those its position refers to. The tree is walked front to back with a semantic
// predicate, so a hit area counts only where some primitive inside it is hit.

std::optional<AnyHitArea> hitTestComponent(const Component& component, const Point& point,
                                           const std::optional<HitTestTypeConstraint>& typeConstraint);
std::vector<AnyHitArea> hitTestComponent(const Component& component, const Rect& rect,
                                         const std::optional<HitTestTypeConstraint>& typeConstraint);

// The innermost satisfying hit area under the point, searching front children first.
template <TraversableComponent C>
std::optional<AnyHitArea> hitTest(const C& component, const Point& point,
                                  const std::optional<HitTestTypeConstraint>& typeConstraint) {
  return hitTestComponent(component.asComponent(), point, typeConstraint);
}

// Every satisfying hit area with content meeting the rectangle: inner before outer, front
// subtrees before back ones; a hit area reached twice is listed twice.
template <TraversableComponent C>
std::vector<AnyHitArea> hitTest(const C& component, const Rect& rect,
                                const std::optional<HitTestTypeConstraint>& typeConstraint) {
  return hitTestComponent(component.asComponent(), rect, typeConstraint);
}

}  // namespace vellox
