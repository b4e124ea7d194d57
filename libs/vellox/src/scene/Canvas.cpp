#include "vellox/scene/Canvas.h"

#include <algorithm>
#include <string>

#include "CanvasSpatialIndex.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/ContentRenderOperations.h"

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
      spatialIndex_(std::make_shared<const detail::CanvasSpatialIndex>()) {}

Canvas::Canvas(CanvasBackground background, CanvasContent initialContent) : Canvas(std::move(background)) {
  updateRootComponents(initialContent.diffSteps(*content_), initialContent);
  setContent(std::move(initialContent));
}

std::vector<Rect> Canvas::updateRootComponents(const std::unordered_set<CanvasContentDiffStep>& steps,
                                               const CanvasContent& newContent) {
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
    const RootComponent* found = rootComponent(identifier);
    if (found == nullptr) missingRootComponent(identifier);
    return found->frame;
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

  // Another canvas may still share the index: it keeps what it had.
  auto index = std::make_shared<detail::CanvasSpatialIndex>(*spatialIndex_);
  for (const CanvasContentDiffStep& step : steps) {
    if (step.kind == CanvasContentDiffStep::Kind::insertion) continue;
    index->remove(step.objectIdentifier, rootComponent(step.objectIdentifier)->frame);
    if (step.kind == CanvasContentDiffStep::Kind::removal) rootComponents_.erase(step.objectIdentifier);
  }
  for (Rebuilt& entry : rebuilt) {
    index->insert(*entry.identifier, entry.root.frame);
    rootComponents_.insertOrAssign(*entry.identifier, std::move(entry.root));
  }
  spatialIndex_ = std::move(index);
  return frames;
}

std::vector<const CanvasObjectIdentifier*> Canvas::inContentOrder(std::vector<const CanvasObjectIdentifier*> found,
                                                                  const std::unordered_set<CanvasLayer>* layers) const {
  std::vector<std::pair<CanvasContent::OrderKey, const CanvasObjectIdentifier*>> keyed;
  keyed.reserve(found.size());
  for (const CanvasObjectIdentifier* identifier : found) {
    const auto key = content_->orderKey(*identifier);
    if (!key || (layers != nullptr && !layers->contains(key->layer))) continue;
    keyed.emplace_back(*key, identifier);
  }
  // An object found in several cells is listed once.
  std::ranges::sort(keyed, {}, &std::pair<CanvasContent::OrderKey, const CanvasObjectIdentifier*>::first);
  const auto repeated = std::ranges::unique(keyed, {}, &std::pair<CanvasContent::OrderKey, const CanvasObjectIdentifier*>::first);
  keyed.erase(repeated.begin(), repeated.end());
  std::vector<const CanvasObjectIdentifier*> ordered;
  ordered.reserve(keyed.size());
  for (const auto& [key, identifier] : keyed) ordered.push_back(identifier);
  return ordered;
}

std::vector<const CanvasObjectIdentifier*> Canvas::indexedObjectsAt(const Point& point,
                                                                    const std::unordered_set<CanvasLayer>* layers) const {
  std::vector<const CanvasObjectIdentifier*> found;
  spatialIndex_->collectAt(point, found);
  return inContentOrder(std::move(found), layers);
}

std::optional<std::vector<const CanvasObjectIdentifier*>> Canvas::indexedObjectsMeeting(
    const std::vector<Rect>& rects, const std::unordered_set<CanvasLayer>* layers) const {
  std::vector<const CanvasObjectIdentifier*> found;
  if (!spatialIndex_->collectIn(rects, found)) return std::nullopt;
  return inContentOrder(std::move(found), layers);
}

std::vector<RenderOperation> Canvas::generateRenderOperations(const std::vector<Rect>& rects) const {
  std::vector<RenderOperation> operations = background_.generateRenderOperations(rects);
  // An `or` of no rectangles admits no object.
  if (rects.empty()) return operations;

  detail::RootComponentRenderWalk walk(rects);
  const auto draw = [&](const CanvasObjectIdentifier& identifier) {
    const RootComponent* root = rootComponent(identifier);
    // The walk would test the frame first; the kept one spares measuring the tree.
    if (root == nullptr || !walk.admits(root->frame)) return;
    walk.append(root->component, operations);
  };
  // A small dirty rectangle walks only the objects the index finds around it.
  if (const auto candidates = indexedObjectsMeeting(rects, nullptr)) {
    for (const CanvasObjectIdentifier* identifier : *candidates) draw(*identifier);
    return operations;
  }
  for (const CanvasObjectIdentifier& identifier : content_->orderedObjectIdentifiers()) draw(identifier);
  return operations;
}

}  // namespace vellox
