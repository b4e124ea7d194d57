#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "vellox/scene/ComponentPrePostOrderVisitorStack.h"
#include "vellox/scene/ComponentTraversal.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {

// Turns a component tree into its render operations in painting order: every built-in node
// wraps what its subtree produced into its one operation (and adds nothing when that is
// empty); custom components open no level, so their bodies' operations join the nearest
// built-in ancestor's. Positions are ignored: placement comes from the translate operations
// of absolute components.
class RenderComponentVisitor {
 public:
  using Stack = ComponentPrePostOrderVisitorStack<RenderOperation>;
  using StackDidChangeCallback = std::function<void(const Stack&)>;

  RenderComponentVisitor() = default;
  // Observes every change of the stack.
  explicit RenderComponentVisitor(StackDidChangeCallback stackDidChangeCallback)
      : stackDidChangeCallback_(std::move(stackDidChangeCallback)) {}

  void visitPreOrder(const NodeComponent& node, const Point&) {
    if (node.isCustom()) return;
    stack_.pushLevel();
    stackDidChange();
  }

  void visitPostOrder(const NodeComponent& node, const Point&) {
    if (node.isCustom()) return;
    if (stack_.hasLevels()) {
      std::optional<RenderOperation> operation = stack_.popLevelInto([&](std::vector<RenderOperation>& childOperations) {
        return childOperations.empty() ? std::nullopt
                                       : std::optional(node.builtinComponent().generateRenderOperation(
                                             RenderOperation::Operations(std::move(childOperations))));
      });
      if (operation) stack_.appendToTop(std::move(*operation));
    }
    stackDidChange();
  }

  void visitLeaf(const PrimitiveComponent& leaf, const Point&) {
    stack_.appendToTop(leaf.generateRenderOperations());
    stackDidChange();
  }

  const Stack& stack() const { return stack_; }
  // Appends what the walks produced to `operations` and empties the stack for the next walk.
  void moveOperationsInto(std::vector<RenderOperation>& operations) { stack_.moveJoinedInto(operations); }

 private:
  void stackDidChange() const {
    if (stackDidChangeCallback_) stackDidChangeCallback_(stack_);
  }

  StackDidChangeCallback stackDidChangeCallback_;
  Stack stack_;
};

// The complete render operations of a component: everything visited, siblings back to front.
template <TraversableComponent C>
std::vector<RenderOperation> generateComponentRenderOperations(const C& component) {
  RenderComponentVisitor visitor;
  traversePrePostOrder(component, ComponentTraversalSiblingsOrdering::backToFront, std::nullopt, visitor);
  std::vector<RenderOperation> operations;
  visitor.moveOperationsInto(operations);
  return operations;
}

}  // namespace vellox
