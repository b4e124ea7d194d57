#include "vellox/scene/ContentRenderOperations.h"

#include <optional>

#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/ComponentTraversalPredicate.h"

namespace vellox {

namespace detail {

RootComponentRenderWalk::RootComponentRenderWalk(const std::vector<Rect>& rects)
    : predicate_(predicates_.add(
          ComponentTraversalPredicate::intersectsAnyRect(rects, ComponentTraversalPredicateMode::render))),
      traverser_(ComponentTraversalSiblingsOrdering::backToFront, predicates_, visitor_) {}

void RootComponentRenderWalk::append(const AbsoluteComponent& root, std::vector<RenderOperation>& operations) {
  traverser_.walkAbsolute(root, Point::zero, predicate_);
  visitor_.moveOperationsInto(operations);
}

}  // namespace detail

std::vector<RenderOperation> generateContentRenderOperations(const CanvasBackground& background,
                                                             const CanvasContent& content,
                                                             const std::vector<Rect>& rects) {
  std::vector<RenderOperation> operations = background.generateRenderOperations(rects);
  // An `or` of no rectangles admits no object.
  if (rects.empty()) return operations;
  detail::RootComponentRenderWalk walk(rects);
  for (const CanvasObjectIdentifier& identifier : content.orderedObjectIdentifiers()) {
    const std::optional<AnyCanvasObject> object = content.object(identifier);
    if (!object) continue;
    const AbsoluteComponent root = object->provideComponent();
    if (walk.admits(root.frame())) walk.append(root, operations);
  }
  return operations;
}

}  // namespace vellox
