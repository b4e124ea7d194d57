#include "vellox/scene/ContentRenderOperations.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "basewerk/Runs.h"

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

namespace {

// Starting a thread and joining its operations costs about what generating a hundred objects
// does.
constexpr std::size_t objectsPerThread = 128;
// What a content is shared among at most when the caller names a number of threads.
constexpr std::size_t maximumThreads = 8;

void appendObjectOperations(const std::vector<AnyCanvasObject>& objects, std::size_t from, std::size_t to,
                            const std::vector<Rect>& rects, std::vector<RenderOperation>& operations) {
  detail::RootComponentRenderWalk walk(rects);
  for (std::size_t index = from; index < to; ++index) {
    const AbsoluteComponent root = objects[index].provideComponent();
    if (walk.admits(root.frame())) walk.append(root, operations);
  }
}

}  // namespace

std::vector<RenderOperation> generateContentRenderOperations(const CanvasBackground& background,
                                                             const CanvasContent& content,
                                                             const std::vector<Rect>& rects, unsigned threads) {
  std::vector<RenderOperation> operations = background.generateRenderOperations(rects);
  // An `or` of no rectangles admits no object.
  if (rects.empty()) return operations;
  std::vector<AnyCanvasObject> objects;
  for (const CanvasObjectIdentifier& identifier : content.orderedObjectIdentifiers())
    if (std::optional<AnyCanvasObject> object = content.object(identifier)) objects.push_back(std::move(*object));

  // Named threads take a run each; otherwise each thread takes a few, so that those done early
  // take over what the others have not begun.
  const std::size_t named = std::clamp<std::size_t>(std::min<std::size_t>(threads, objects.size()), 1, maximumThreads);
  const basewerk::RunShare share =
      threads != 0 ? basewerk::RunShare{named, named} : basewerk::runShareFor(objects.size(), objectsPerThread);
  const std::size_t runs = share.runs;
  // The first run follows the background directly; each other goes into a list of its own.
  // What a helper builds stays until the picture is drawn: in huge pages where the process's is.
  std::vector<std::vector<RenderOperation>> helperOperations(runs - 1);
  basewerk::doRunsOnThreads(runs, share.threads, [&](std::size_t run) {
    const basewerk::RunItems items = basewerk::itemsOfRun(objects.size(), run, runs);
    appendObjectOperations(objects, items.begin, items.end, rects, run == 0 ? operations : helperOperations[run - 1]);
  });

  std::size_t total = operations.size();
  for (const auto& part : helperOperations) total += part.size();
  operations.reserve(total);
  for (auto& part : helperOperations) std::move(part.begin(), part.end(), std::back_inserter(operations));
  return operations;
}

}  // namespace vellox
