#pragma once

// One drawable state of the scene: a background, the content, and the component tree each
// object built for itself. Objects are asked for their tree only when they are new or their
// change token changed; every walk (drawing, hit testing, the application's visitors) goes
// through the canvas.

#include <concepts>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vellox/geometry/Rect.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasTraversalOptions.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentTraversal.h"
#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/TaggedUnion.h"
#include "vellox/scene/detail/PersistentHashTrie.h"

namespace vellox {

namespace detail {
class CanvasSpatialIndex;
}  // namespace detail

namespace canvas_invalidation_cases {
struct Regions {
  std::vector<Rect> rects;
  bool operator==(const Regions&) const = default;
};
struct Whole {
  bool operator==(const Whole&) const = default;
};
}  // namespace canvas_invalidation_cases

// What must be redrawn after a change: rectangles in canvas coordinates (possibly repeated,
// possibly none, in no defined order), or the whole canvas.
class CanvasInvalidation
    : public TaggedUnion<canvas_invalidation_cases::Regions, canvas_invalidation_cases::Whole> {
 public:
  using Regions = canvas_invalidation_cases::Regions;
  using Whole = canvas_invalidation_cases::Whole;

  static CanvasInvalidation regions(std::vector<Rect> rects) { return CanvasInvalidation(Regions{std::move(rects)}); }
  static CanvasInvalidation whole() { return CanvasInvalidation(Whole{}); }

 private:
  using TaggedUnion::TaggedUnion;
};

// Handed to a canvas visitor for one object: walks the object's root component with the
// component visitor given. Valid only during the visitObject call it was passed to.
template <class ComponentVisitor>
class VisitRootComponent {
 public:
  template <class F>
    requires std::invocable<const F&, ComponentVisitor&>
  explicit VisitRootComponent(const F& walk)
      : walk_(&walk), call_([](const void* walk, ComponentVisitor& visitor) { (*static_cast<const F*>(walk))(visitor); }) {}

  void operator()(ComponentVisitor& visitor) const { call_(walk_, visitor); }

 private:
  const void* walk_;
  void (*call_)(const void*, ComponentVisitor&);
};

// Visits a canvas's objects: `ComponentVisitor` is the component visitor it walks their trees
// with, and visitObject(identifier, visitRootComponent, shouldTerminate) may call
// visitRootComponent any number of times; setting shouldTerminate ends the walk after the
// object.
template <class V>
concept CanvasVisitor = requires { typename V::ComponentVisitor; } &&
                        requires(V& visitor, const CanvasObjectIdentifier& identifier,
                                 const VisitRootComponent<typename V::ComponentVisitor>& visitRootComponent,
                                 bool& shouldTerminate) {
                          visitor.visitObject(identifier, visitRootComponent, shouldTerminate);
                        };

class CanvasController;

// A value: copies share their content and root components until one of them is changed.
class Canvas {
 public:
  // No objects.
  explicit Canvas(CanvasBackground background);
  // Every object of the content builds its tree once.
  Canvas(CanvasBackground background, CanvasContent initialContent);

  const CanvasBackground& background() const { return background_; }
  const CanvasContent& content() const { return *content_; }

  template <CanvasVisitor Visitor>
    requires ComponentPostOrderVisitor<typename Visitor::ComponentVisitor>
  void traversePostOrder(const CanvasTraversalOptions& options, Visitor& visitor) const {
    traverse<detail::ComponentPostOrderTraverser<typename Visitor::ComponentVisitor>>(options, visitor);
  }

  template <CanvasVisitor Visitor>
    requires ComponentPrePostOrderVisitor<typename Visitor::ComponentVisitor>
  void traversePrePostOrder(const CanvasTraversalOptions& options, Visitor& visitor) const {
    traverse<detail::ComponentPrePostOrderTraverser<typename Visitor::ComponentVisitor>>(options, visitor);
  }

  // What draws the canvas inside the rectangles: the background's operations, then every
  // object back to front, each walked only where it meets a rectangle.
  std::vector<RenderOperation> generateRenderOperations(const std::vector<Rect>& rects) const;

 private:
  friend class CanvasController;
  // Lets tests reach the root-component update with steps out of step with a content.
  friend struct CanvasTesting;
  // Hit tests take their candidates from the spatial index.
  friend struct CanvasIndexedSearch;
  // The frame is kept with the tree: every walk tests an object's frame first.
  struct RootComponent {
    AbsoluteComponent component;
    Rect frame;
  };
  // Shared between copies of the canvas until one of them changes.
  using RootComponents = detail::PersistentHashTrie<CanvasObjectIdentifier, RootComponent>;

  // Brings the root components in line with `newContent` and returns the frames to redraw:
  // the new frame of an insertion, the old then the new of a change, the last of a removal.
  // The content itself is not stored.
  std::vector<Rect> updateRootComponents(const std::unordered_set<CanvasContentDiffStep>& steps,
                                         const CanvasContent& newContent);
  void setContent(CanvasContent content) { content_ = std::make_shared<const CanvasContent>(std::move(content)); }
  void setBackground(CanvasBackground background) { background_ = std::move(background); }
  const RootComponent* rootComponent(const CanvasObjectIdentifier& identifier) const {
    return rootComponents_.find(identifier);
  }
  // The identifiers of the objects whose frames may hold the point (or meet one of the
  // rectangles), restricted to `layers` when given, sorted in content order (back to front).
  // Every object that the walk would not reject by its frame is among them. Absent when the
  // rectangles cover so much of the canvas that walking every object is cheaper.
  std::vector<const CanvasObjectIdentifier*> indexedObjectsAt(const Point& point,
                                                              const std::unordered_set<CanvasLayer>* layers) const;
  std::optional<std::vector<const CanvasObjectIdentifier*>> indexedObjectsMeeting(
      const std::vector<Rect>& rects, const std::unordered_set<CanvasLayer>* layers) const;
  std::vector<const CanvasObjectIdentifier*> inContentOrder(std::vector<const CanvasObjectIdentifier*> found,
                                                            const std::unordered_set<CanvasLayer>* layers) const;

  // Calls visit(identifier, root) for every selected object that has a root component, in
  // the options' order, until it returns true.
  template <class Visit>
  void forEachSelectedObject(const CanvasTraversalOptions& options, Visit&& visit) const;

  template <class Traverser, class Visitor>
  void traverse(const CanvasTraversalOptions& options, Visitor& visitor) const {
    using ComponentVisitor = typename Visitor::ComponentVisitor;
    detail::TraversalPredicateBuffer predicates;
    const auto predicate = predicates.add(options.componentPredicate());
    const auto ordering = componentOrdering(options.ordering());
    forEachSelectedObject(options, [&](const CanvasObjectIdentifier& identifier, const RootComponent& root) {
      const auto walk = [&](ComponentVisitor& componentVisitor) {
        Traverser(ordering, predicates, componentVisitor).walkAbsolute(root.component, Point::zero, predicate);
      };
      bool shouldTerminate = false;
      visitor.visitObject(identifier, VisitRootComponent<ComponentVisitor>(walk), shouldTerminate);
      return shouldTerminate;
    });
  }

  CanvasBackground background_;
  std::shared_ptr<const CanvasContent> content_;
  RootComponents rootComponents_;
  std::shared_ptr<const detail::CanvasSpatialIndex> spatialIndex_;
};

template <class Visit>
void Canvas::forEachSelectedObject(const CanvasTraversalOptions& options, Visit&& visit) const {
  const auto* objects = options.scope().getIf<CanvasTraversalScope::Objects>();
  const auto step = [&](const CanvasObjectIdentifier& identifier) {
    if (objects && !objects->objects.contains(identifier)) return false;
    const RootComponent* root = rootComponent(identifier);
    if (root == nullptr) return false;
    return static_cast<bool>(visit(identifier, *root));
  };
  const auto walk = [&](const auto& identifiers) {
    if (options.ordering() == CanvasTraversalSiblingsOrdering::backToFront) {
      for (const CanvasObjectIdentifier& identifier : identifiers)
        if (step(identifier)) return;
    } else {
      for (auto position = identifiers.end(); position != identifiers.begin();)
        if (step(*--position)) return;
    }
  };
  if (objects != nullptr) {
    // Only the named objects, put in content order: the walk does not pass every object.
    std::vector<const CanvasObjectIdentifier*> named;
    named.reserve(objects->objects.size());
    for (const CanvasObjectIdentifier& identifier : objects->objects) named.push_back(&identifier);
    const std::vector<const CanvasObjectIdentifier*> ordered = inContentOrder(std::move(named), nullptr);
    if (options.ordering() == CanvasTraversalSiblingsOrdering::backToFront) {
      for (const CanvasObjectIdentifier* identifier : ordered)
        if (step(*identifier)) return;
    } else {
      for (auto position = ordered.rbegin(); position != ordered.rend(); ++position)
        if (step(**position)) return;
    }
  } else if (const auto* layers = options.scope().getIf<CanvasTraversalScope::Layers>()) {
    walk(content_->orderedObjectIdentifiers(layers->layers));
  } else {
    walk(content_->orderedObjectIdentifiers());
  }
}

}  // namespace vellox
