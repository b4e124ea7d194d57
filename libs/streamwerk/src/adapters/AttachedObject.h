#pragma once

#include <QObject>

#include <utility>

namespace streamwerk::detail {

// The hidden child of type T that `owner` holds, one per owner: found among its children, or
// made by `make` (which must make it a child of `owner`). It dies with its owner, which is how
// whatever it holds lives exactly as long as the object it belongs to.
template <class T, class Make>
T& attachedObject(QObject& owner, Make&& make) {
  for (QObject* child : owner.children())
    if (auto* found = dynamic_cast<T*>(child)) return *found;
  return *std::forward<Make>(make)();
}

}  // namespace streamwerk::detail
