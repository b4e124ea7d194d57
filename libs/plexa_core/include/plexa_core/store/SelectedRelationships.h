#pragma once

#include <unordered_set>

#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_model/diagram/Diagram.h"

namespace plexa_core {

// The selected relationships that the diagram holds. A selection may still name one that is gone;
// the relationship commands act on none such, rather than build an action the reducer refuses.
inline std::unordered_set<CanvasSelection::RelationshipIdentifier> selectedRelationshipsInDiagram(
    const DocumentState& state) {
  std::unordered_set<CanvasSelection::RelationshipIdentifier> relationships =
      state.canvasState.selection.relationshipIdentifiers();
  std::erase_if(relationships, [&state](const CanvasSelection::RelationshipIdentifier& relationship) {
    return !state.diagram.containsRelationship(relationship);
  });
  return relationships;
}

}  // namespace plexa_core
