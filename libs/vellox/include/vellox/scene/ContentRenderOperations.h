#pragma once

#include <vector>

#include "vellox/geometry/Rect.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentTraversal.h"
#include "vellox/scene/RenderComponentVisitor.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {

namespace detail {

// Walks root components one after another into render operations for a set of rectangles:
// a root whose frame meets none of them adds nothing, and inside one only what meets them is
// visited. Keeps its buffers from root to root.
class RootComponentRenderWalk {
 public:
  // `rects` must outlive the walk.
  explicit RootComponentRenderWalk(const std::vector<Rect>& rects);
  RootComponentRenderWalk(const RootComponentRenderWalk&) = delete;
  RootComponentRenderWalk& operator=(const RootComponentRenderWalk&) = delete;

  bool admits(const Rect& frame) const { return predicates_.isSatisfied(predicate_, frame); }
  // Appends the operations of a root whose frame the walk admits.
  void append(const AbsoluteComponent& root, std::vector<RenderOperation>& operations);

 private:
  TraversalPredicateBuffer predicates_;
  TraversalPredicateBuffer::Span predicate_;
  RenderComponentVisitor visitor_;
  ComponentPrePostOrderTraverser<RenderComponentVisitor> traverser_;
};

}  // namespace detail

// The operations a canvas showing `background` and `content` generates for `rects`, without
// the canvas: each object's component tree is built, walked and dropped in turn, so that no
// more than one tree per thread lives at a time and nothing is indexed. For a picture drawn once
// (an export); a canvas that stays on screen keeps its trees instead.
//
// The objects, in drawing order, are shared in runs among `threads` threads (the calling one
// among them) and the runs' operations joined in order: the same operations as one thread
// gives. With 0, as many threads as the machine has processors, each given at least a
// hundred objects in a few runs it takes in turn (a smaller content stays on the calling
// thread). Objects are asked for their components on several threads at once: canvas objects
// are immutable values, and text measurers answer from any thread.
std::vector<RenderOperation> generateContentRenderOperations(const CanvasBackground& background,
                                                             const CanvasContent& content,
                                                             const std::vector<Rect>& rects, unsigned threads = 0);

}  // namespace vellox
