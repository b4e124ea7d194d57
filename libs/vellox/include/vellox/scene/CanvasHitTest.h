#pragma once

// Hit tests on the whole canvas: the objects of the allowed layers, front to back, each tested
// on its root component in canvas coordinates.

#include <optional>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasLayer.h"
#include "vellox/scene/HitArea.h"
#include "vellox/scene/HitTest.h"

namespace vellox {

struct HitTestLayerConstraint {
  std::unordered_set<CanvasLayer> allowedLayers;
};

// An absent constraint allows every layer or every type.
struct HitTestConstraint {
  std::optional<HitTestLayerConstraint> layerConstraint;
  std::optional<HitTestTypeConstraint> typeConstraint;

  explicit HitTestConstraint(std::optional<std::unordered_set<CanvasLayer>> allowedLayers = std::nullopt,
                             std::optional<std::vector<std::type_index>> allowedTypes = std::nullopt);
};

// The point test per canvas object: the first object whose tree yields a hit area ends the
// canvas walk with it.
class HitTestPointCanvasVisitor {
 public:
  using ComponentVisitor = HitTestPointComponentVisitor;

  explicit HitTestPointCanvasVisitor(std::optional<HitTestTypeConstraint> typeConstraint)
      : typeConstraint_(std::move(typeConstraint)) {}

  const std::optional<HitTestTypeConstraint>& typeConstraint() const { return typeConstraint_; }
  const std::optional<AnyHitArea>& hitArea() const { return hitArea_; }
  std::optional<AnyHitArea>& hitArea() { return hitArea_; }

  void visitObject(const CanvasObjectIdentifier& identifier,
                   const VisitRootComponent<HitTestPointComponentVisitor>& visitRootComponent,
                   bool& shouldTerminate);

 private:
  std::optional<HitTestTypeConstraint> typeConstraint_;
  std::optional<AnyHitArea> hitArea_;
};

static_assert(CanvasVisitor<HitTestPointCanvasVisitor>);

// Without a layer constraint every object is a candidate; objects without a root component
// are skipped.
// The hit area of the front-most object that yields one.
std::optional<AnyHitArea> hitTest(const Canvas& canvas, const Point& point, const HitTestConstraint& constraint);
// Every object's hit areas, the front-most object's first.
std::vector<AnyHitArea> hitTest(const Canvas& canvas, const Rect& rect, const HitTestConstraint& constraint);

}  // namespace vellox
