#include "plexa_core/store/DocumentRegularAction.h"

#include <array>

namespace plexa_core {

std::string_view DocumentRegularAction::caseName() const {
  static constexpr std::array<std::string_view, std::variant_size_v<Payload>> names{
      "documentInit",
      "documentLoad",
      "dynamicColorsChange",
      "movementSession",
      "duplicationSession",
      "pasteLocation",
      "elementInsertionSession",
      "elementResizeSession",
      "elementCaptionEditSession",
      "relationshipInsertionSession",
      "relationshipRouteAdjustmentSession",
      "relationshipReattachmentSession",
      "relationshipLabelInsertionSession",
      "relationshipLabelCaptionEditSession",
      "relationshipLabelMovementSession",
      "selection",
      "selectionRect",
      "hover",
      "hoverMenuDisplay",
      "elementAttachmentOverlayDisplay",
      "elementAttachmentHighlight",
      "contextMenuPositionMemorization",
      "zoom",
      "cursor",
      "paletteInteractionTrigger",
      "debug",
      "renameObjectTrigger"};
  return names[value_.index()];
}

DocumentRegularAction DocumentInitAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction DocumentLoadAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction DynamicColorsChangeAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction MovementSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction DuplicationSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction PasteLocationAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction ElementInsertionSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction ElementResizeSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction ElementCaptionEditSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction RelationshipInsertionSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction RelationshipRouteAdjustmentSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction RelationshipReattachmentSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction RelationshipLabelInsertionSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction RelationshipLabelCaptionEditSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction RelationshipLabelMovementSessionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction SelectionAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction SelectionRectAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction HoverAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction HoverMenuDisplayAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction ElementAttachmentOverlayDisplayAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction ElementAttachmentHighlightAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction ContextMenuPositionMemorizationAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction ZoomAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction CursorAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction PaletteInteractionTriggerAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction DebugAction::wrapped() const { return DocumentRegularAction(*this); }
DocumentRegularAction RenameObjectTriggerAction::wrapped() const { return DocumentRegularAction(*this); }

}  // namespace plexa_core
