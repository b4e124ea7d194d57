#pragma once

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/store/RelationshipLabelInteractionState.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Marks a label's canvas object with the highlight of the session that holds it (being edited,
// being moved, or none again on leaving); a label without a canvas object is left alone.
inline void setRelationshipLabelSessionHighlight(
    vellox::CanvasContent& content, const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& labelIdentifier,
    const RelationshipLabelInteractionHighlightState& highlight, const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier identifier = canvas_object_identifier::relationshipLabel(labelIdentifier);
  if (!content.containsObject<RelationshipLabelCanvasObject>(identifier)) return;
  content.changeTypedObject<RelationshipLabelCanvasObject>(
      identifier, changeToken,
      [&](RelationshipLabelCanvasObject& label) { label.interactionState().highlightState = highlight; });
}

}  // namespace plexa_core
