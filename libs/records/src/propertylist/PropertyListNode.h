#pragma once

#include <plist/plist.h>

#include <memory>

namespace records::propertylist {

struct NodeDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

// Owns a libplist tree.
using Node = std::unique_ptr<void, NodeDeleter>;

}  // namespace records::propertylist
