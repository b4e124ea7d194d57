#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plexa_model/diagram/ElementSizingRule.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/grid/GridScalar.h"

namespace plexa_model {

// The handle on an element's left or right edge that a resize drags.
enum class ElementResizeHandle : std::int64_t { left, right };

constexpr std::string_view toString(ElementResizeHandle handle) {
  switch (handle) {
    case ElementResizeHandle::left: return "left";
    case ElementResizeHandle::right: return "right";
  }
  return {};
}

// The edge the handle sits on.
constexpr GridRectEdge edge(ElementResizeHandle handle) {
  return handle == ElementResizeHandle::left ? GridRectEdge::left : GridRectEdge::right;
}

// What stays in place while the width changes: the edge opposite the dragged handle, or the
// vertical centre line (both edges move).
enum class ElementResizeVerticalAlignment : std::int64_t { oppositeEdge, center };

constexpr std::string_view toString(ElementResizeVerticalAlignment alignment) {
  switch (alignment) {
    case ElementResizeVerticalAlignment::oppositeEdge: return "oppositeEdge";
    case ElementResizeVerticalAlignment::center: return "center";
  }
  return {};
}

// "ElementResizeHandle.left" and the like.
std::string debugDescription(ElementResizeHandle handle);
std::string debugDescription(ElementResizeVerticalAlignment alignment);

// One state of a resize drag: which handle, what stays, and the requested change of the width,
// always relative to the geometry at the start of the drag (under `center` each edge moves by
// `delta`).
struct ElementResizeParameters {
  static constexpr std::string_view debugTypeName = "ElementResizeParameters";

  ElementResizeHandle handle;
  ElementResizeVerticalAlignment alignment;
  GridScalar delta;

  ElementResizeParameters(ElementResizeHandle handle, ElementResizeVerticalAlignment alignment, GridScalar delta)
      : handle(handle), alignment(alignment), delta(delta) {}

  // The requested width snapped towards the current one onto the rule's step and width range;
  // the current width when no snapped width is admissible.
  GridScalar computeResizedWidth(GridScalar forWidth, const ElementSizingRule& sizingRule) const;

  bool operator==(const ElementResizeParameters&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_model
