#include "vellox/scene/Canvas.h"

#include <string>

#include "toolwerk/FatalError.h"
#include "vellox/scene/RenderComponentVisitor.h"

namespace vellox {

namespace {

// Only a canvas out of step with its content gets here, a programming error.
[[noreturn]] void missingObjectInNewContent(const CanvasObjectIdentifier& identifier) {
  toolwerk::fatalError("The new content has to contain an object with identifier: " +
                       defaultTextForm(identifier, TextNesting::topLevel));
}

[[noreturn]] void missingRootComponent(const CanvasObjectIdentifier& identifier) {
  toolwerk::fatalError("Unable to load component for object identifier: " +
                       defaultTextForm(identifier, TextNesting::topLevel));
}

}  // namespace

std::string_view toString(CanvasTraversalSiblingsOrdering ordering) {
  switch (ordering) {
    case CanvasTraversalSiblingsOrdering::backToFront:
      return "backToFront";
    case CanvasTraversalSiblingsOrdering::frontToBack:
      return "frontToBack";
  }
  return {};
}

Canvas::Canvas(CanvasBackground background)
    : background_(std::move(background)),
      content_(std::make_shared<const CanvasContent>()),
      rootComponents_(std::make_shared<RootComponents>()) {}

Canvas::Canvas(CanvasBackground background, CanvasContent initialContent) : Canvas(std::move(background)) {
  updateRootComponents(initialContent.diffSteps(*content_), initialContent);
  setContent(std::move(initialContent));
}

Canvas::RootComponents& Canvas::mutableRootComponents() {
  // Another canvas still shares them: it keeps what it had.
  if (rootComponents_.use_count() != 1) rootComponents_ = std::make_shared<RootComponents>(*rootComponents_);
  return *rootComponents_;
}

std::vector<Rect> Canvas::updateRootComponents(const std::unordered_set<CanvasContentDiffStep>& steps,
                                               const CanvasContent& newContent) {
  const RootComponents& current = *rootComponents_;

  // Every new tree is built and every step checked before anything changes, so a tree that
  // cannot be built leaves the canvas as it was.
  struct Rebuilt {
    const CanvasObjectIdentifier* identifier;
    RootComponent root;
  };
  std::vector<Rebuilt> rebuilt;
  std::vector<Rect> frames;
  frames.reserve(steps.size() * 2);
  const auto provide = [&](const CanvasObjectIdentifier& identifier) {
    std::optional<AnyCanvasObject> object = newContent.object(identifier);
    if (!object) missingObjectInNewContent(identifier);
    AbsoluteComponent component = object->provideComponent();
    const Rect frame = component.frame();
    rebuilt.push_back(Rebuilt{&identifier, RootComponent{std::move(component), frame}});
    frames.push_back(frame);
  };
  const auto currentFrame = [&](const CanvasObjectIdentifier& identifier) {
    const auto found = current.find(identifier);
    if (found == current.end()) missingRootComponent(identifier);
    return found->second.frame;
  };
  for (const CanvasContentDiffStep& step : steps) {
    switch (step.kind) {
      case CanvasContentDiffStep::Kind::insertion:
        provide(step.objectIdentifier);
        break;
      case CanvasContentDiffStep::Kind::change:
        frames.push_back(currentFrame(step.objectIdentifier));
        provide(step.objectIdentifier);
        break;
      case CanvasContentDiffStep::Kind::removal:
        frames.push_back(currentFrame(step.objectIdentifier));
        break;
    }
  }
  if (steps.empty()) return frames;

  RootComponents& roots = mutableRootComponents();
  for (const CanvasContentDiffStep& step : steps)
    if (step.kind == CanvasContentDiffStep::Kind::removal) roots.erase(step.objectIdentifier);
  for (Rebuilt& entry : rebuilt) roots.insert_or_assign(*entry.identifier, std::move(entry.root));
  return frames;
}

std::vector<RenderOperation> Canvas::generateRenderOperations(const std::vector<Rect>& rects) const {
  std::vector<RenderOperation> operations = background_.generateRenderOperations(rects);
  // An `or` of no rectangles admits no object.
  if (rects.empty()) return operations;

  detail::TraversalPredicateBuffer predicates;
  const auto predicate =
      predicates.add(ComponentTraversalPredicate::intersectsAnyRect(rects, ComponentTraversalPredicateMode::render));
  // One visitor for every object: it hands over its operations after each walk and keeps its
  // storage.
  RenderComponentVisitor visitor;
  detail::ComponentPrePostOrderTraverser<RenderComponentVisitor> traverser(
      ComponentTraversalSiblingsOrdering::backToFront, predicates, visitor);
  const RootComponents& roots = *rootComponents_;
  for (const CanvasObjectIdentifier& identifier : content_->orderedObjectIdentifiers()) {
    const auto root = roots.find(identifier);
    // The walk would test the frame first; the kept one spares measuring the tree.
    if (root == roots.end() || !predicates.isSatisfied(predicate, root->second.frame)) continue;
    traverser.walkAbsolute(root->second.component, Point::zero, predicate);
    visitor.moveOperationsInto(operations);
  }
  return operations;
}

}  // namespace vellox
