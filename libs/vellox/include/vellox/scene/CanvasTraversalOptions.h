#pragma once

#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "vellox/scene/CanvasLayer.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/ComponentTraversalPredicate.h"
#include "vellox/scene/ComponentTraversalSiblingsOrdering.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

namespace canvas_traversal_scope_cases {
struct Layers {
  std::unordered_set<CanvasLayer> layers;
  bool operator==(const Layers&) const = default;
};
struct Objects {
  std::unordered_set<CanvasObjectIdentifier> objects;
  bool operator==(const Objects&) const = default;
};
struct Whole {
  bool operator==(const Whole&) const = default;
};
}  // namespace canvas_traversal_scope_cases

// Which objects a canvas walk visits: those of some layers, some objects, or all. Layers and
// objects the content lacks contribute nothing.
class CanvasTraversalScope
    : public TaggedUnion<canvas_traversal_scope_cases::Layers, canvas_traversal_scope_cases::Objects,
                         canvas_traversal_scope_cases::Whole> {
 public:
  using Layers = canvas_traversal_scope_cases::Layers;
  using Objects = canvas_traversal_scope_cases::Objects;
  using Whole = canvas_traversal_scope_cases::Whole;

  static CanvasTraversalScope layers(std::unordered_set<CanvasLayer> layers) {
    return CanvasTraversalScope(Layers{std::move(layers)});
  }
  static CanvasTraversalScope objects(std::unordered_set<CanvasObjectIdentifier> objects) {
    return CanvasTraversalScope(Objects{std::move(objects)});
  }
  static CanvasTraversalScope whole() { return CanvasTraversalScope(Whole{}); }

  bool operator==(const CanvasTraversalScope&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// The order of a canvas walk's objects, and of the children inside their component trees.
enum class CanvasTraversalSiblingsOrdering { backToFront, frontToBack };
std::string_view toString(CanvasTraversalSiblingsOrdering ordering);

// The component ordering of the same name.
constexpr ComponentTraversalSiblingsOrdering componentOrdering(CanvasTraversalSiblingsOrdering ordering) {
  return ordering == CanvasTraversalSiblingsOrdering::backToFront ? ComponentTraversalSiblingsOrdering::backToFront
                                                                  : ComponentTraversalSiblingsOrdering::frontToBack;
}

// What a canvas walk visits, in which order, and which components of each object's tree it
// enters (every component without a predicate).
class CanvasTraversalOptions {
 public:
  CanvasTraversalOptions(CanvasTraversalScope scope, CanvasTraversalSiblingsOrdering ordering,
                         std::optional<ComponentTraversalPredicate> componentPredicate)
      : scope_(std::move(scope)), ordering_(ordering), componentPredicate_(std::move(componentPredicate)) {}

  const CanvasTraversalScope& scope() const { return scope_; }
  CanvasTraversalSiblingsOrdering ordering() const { return ordering_; }
  const std::optional<ComponentTraversalPredicate>& componentPredicate() const { return componentPredicate_; }

  bool operator==(const CanvasTraversalOptions&) const = default;

 private:
  CanvasTraversalScope scope_;
  CanvasTraversalSiblingsOrdering ordering_;
  std::optional<ComponentTraversalPredicate> componentPredicate_;
};

}  // namespace vellox
