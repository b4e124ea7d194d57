#include "plexa_core/store/DocumentStateRename.h"

namespace plexa_core {

bool canPerformRenameObjectCommand(const DocumentState& state, bool allowInteractionTermination) {
  const InteractionState& interaction = state.interactionState;
  const bool isEditingText = interaction.currentSessionAs<ElementCaptionEditSession>() != nullptr ||
                             interaction.currentSessionAs<RelationshipLabelInsertionSession>() != nullptr ||
                             interaction.currentSessionAs<RelationshipLabelCaptionEditSession>() != nullptr;
  if (isEditingText) return allowInteractionTermination;
  return !state.canvasState.selection.items.empty();
}

}  // namespace plexa_core
