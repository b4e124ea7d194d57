#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

// The levels of a pre/post-order visitor that builds one result per node: a level opens when
// a node is entered and closes when it is left, holding what the node's subtree produced.
template <class T>
class ComponentPrePostOrderVisitorStack {
 public:
  ComponentPrePostOrderVisitorStack() = default;

  void pushLevel() {
    if (spareLevels_.empty()) {
      stack_.emplace_back();
    } else {
      stack_.push_back(std::move(spareLevels_.back()));
      spareLevels_.pop_back();
    }
  }

  std::vector<T> popLevel() {
    toolwerk::precondition(!stack_.empty(), "Cannot pop a level of an empty visitor stack");
    std::vector<T> level = std::move(stack_.back());
    stack_.pop_back();
    return level;
  }

  // Closes the last level, handing its elements to `take` (which may move them out), and keeps
  // the level's storage for a later one: a walk that opens a level for every node then allocates
  // only as deep as its tree, not once for each node.
  template <class Take>
  decltype(auto) popLevelInto(Take&& take) {
    toolwerk::precondition(!stack_.empty(), "Cannot pop a level of an empty visitor stack");
    std::vector<T> level = std::move(stack_.back());
    stack_.pop_back();
    struct Spare {
      std::vector<T>& level;
      std::vector<std::vector<T>>& spares;
      ~Spare() {
        level.clear();
        spares.push_back(std::move(level));
      }
    } spare{level, spareLevels_};
    return std::forward<Take>(take)(level);
  }

  // Appends to the last level; with no level, the elements become the first one.
  void appendToTop(std::vector<T> elements) {
    if (stack_.empty()) {
      stack_.push_back(std::move(elements));
      return;
    }
    std::vector<T>& top = stack_.back();
    if (top.empty() && top.capacity() < elements.size()) {
      top = std::move(elements);
      return;
    }
    top.reserve(top.size() + elements.size());
    for (T& element : elements) top.push_back(std::move(element));
  }
  void appendToTop(T element) {
    if (stack_.empty()) stack_.emplace_back();
    stack_.back().push_back(std::move(element));
  }

  bool hasLevels() const { return !stack_.empty(); }
  const std::vector<std::vector<T>>& levels() const { return stack_; }

  // The levels concatenated in order.
  std::vector<T> joined() const& {
    std::vector<T> result;
    for (const auto& level : stack_) result.insert(result.end(), level.begin(), level.end());
    return result;
  }
  // The same, moving the elements out; the stack is left without levels.
  std::vector<T> joined() && {
    std::vector<T> result;
    moveJoinedInto(result);
    return result;
  }
  // Appends the levels' elements to `result` and leaves the stack without levels, so one
  // visitor can serve walk after walk without giving up its storage.
  void moveJoinedInto(std::vector<T>& result) {
    if (stack_.size() == 1 && result.empty()) {
      result = std::move(stack_.front());
    } else {
      for (auto& level : stack_)
        for (T& element : level) result.push_back(std::move(element));
    }
    stack_.clear();
  }

  // [[a, b], [c]].
  std::string debugDescription() const { return nestedText(stack_); }

  // [stack], with a child [group=i] per level holding that level's elements.
  toolwerk::TreeDescriptionNode treeDescriptionNode() const {
    toolwerk::TreeDescriptionNode node("[stack]");
    node.children.reserve(stack_.size());
    for (std::size_t index = 0; index < stack_.size(); ++index) {
      toolwerk::TreeDescriptionNode group("[group=" + std::to_string(index) + "]");
      group.children.reserve(stack_[index].size());
      for (const T& element : stack_[index]) group.children.push_back(element.treeDescriptionNode());
      node.children.push_back(std::move(group));
    }
    return node;
  }

 private:
  std::vector<std::vector<T>> stack_;
  // Emptied levels whose storage the next levels take.
  std::vector<std::vector<T>> spareLevels_;
};

}  // namespace vellox
