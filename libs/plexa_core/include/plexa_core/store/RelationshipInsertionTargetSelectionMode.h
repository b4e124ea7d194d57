#pragma once

#include <string_view>

namespace plexa_core {

// How a relationship being drawn finds its target under the mouse. The event handler owns it:
// `mouseInsideSourceElement` while a drag from an element's centre has not left that element
// (the target is always the mouse point, anchors are not looked for), `regular` otherwise
// (an anchor of the shown attachment overlay, else the mouse point).
enum class RelationshipInsertionTargetSelectionMode { mouseInsideSourceElement, regular };

constexpr std::string_view toString(RelationshipInsertionTargetSelectionMode mode) {
  return mode == RelationshipInsertionTargetSelectionMode::regular ? "regular" : "mouseInsideSourceElement";
}

}  // namespace plexa_core
