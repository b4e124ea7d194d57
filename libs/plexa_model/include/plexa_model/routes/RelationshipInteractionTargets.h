#pragma once

#include <optional>

#include "plexa_model/diagram/RelationshipInteractiveTarget.h"

namespace plexa_model {

// The anchor a relationship being drawn snaps to: none while the pointer is still inside the
// source element or hangs free.
inline std::optional<RelationshipInteractiveAnchorTarget> interactiveAnchorTarget(
    const RelationshipInteractiveInsertionTarget& target) {
  if (target.isMousePointInsideSourceElement()) return std::nullopt;
  return target.as<RelationshipInteractiveTarget>().interactiveAnchorTarget();
}

}  // namespace plexa_model
