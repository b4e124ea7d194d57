#pragma once

#include <memory>

namespace vellox::detail {

// The node behind `node` that its holder alone holds, to change in place: a new one when there
// is none, a copy when another holder shares it. The storage that copies share node by node
// (copy on write) changes a node only through this.
template <class Node>
Node& unsharedNode(std::shared_ptr<Node>& node) {
  if (!node)
    node = std::make_shared<Node>();
  else if (node.use_count() != 1)
    node = std::make_shared<Node>(*node);
  return *node;
}

}  // namespace vellox::detail
