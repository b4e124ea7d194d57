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

RenameObjectCommandTitle renameObjectCommandTitle(const DocumentState& state) {
  const InteractionState& interaction = state.interactionState;
  if (interaction.currentSessionAs<RelationshipLabelInsertionSession>() != nullptr ||
      interaction.currentSessionAs<RelationshipLabelCaptionEditSession>() != nullptr)
    return RenameObjectCommandTitle::editRelationshipLabel;
  bool hasRelationship = false;
  for (const CanvasSelectionItem& item : state.canvasState.selection.items) {
    if (item.objectIdentifier().isElement()) return RenameObjectCommandTitle::editElementCaption;
    hasRelationship = true;
  }
  return hasRelationship ? RenameObjectCommandTitle::editRelationshipLabel
                         : RenameObjectCommandTitle::editElementCaption;
}

}  // namespace plexa_core
