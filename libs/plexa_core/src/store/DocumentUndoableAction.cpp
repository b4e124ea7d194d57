#include "plexa_core/store/DocumentUndoableAction.h"

#include <array>

namespace plexa_core {

static_assert(UndoableActionRecord<PaletteCustomizationAction>);
static_assert(UndoableActionRecord<ElementTypeCreateAction>);
static_assert(UndoableActionRecord<ElementTypeChangeAction>);
static_assert(UndoableActionRecord<ElementSetTypeAction>);
static_assert(UndoableActionRecord<RelationshipTypeCreateAction>);
static_assert(UndoableActionRecord<RelationshipTypeChangeAction>);
static_assert(UndoableActionRecord<RelationshipSetTypeAction>);
static_assert(UndoableActionRecord<RemovalAction>);
static_assert(UndoableActionRecord<MovementAction>);
static_assert(UndoableActionRecord<DuplicationAction>);
static_assert(UndoableActionRecord<PasteAction>);
static_assert(UndoableActionRecord<ElementInsertionAction>);
static_assert(UndoableActionRecord<ElementCaptionEditAction>);
static_assert(UndoableActionRecord<ElementResizeAction>);
static_assert(UndoableActionRecord<RelationshipInsertionAction>);
static_assert(UndoableActionRecord<RelationshipsReversalAction>);
static_assert(UndoableActionRecord<RelationshipsRoutesResetAction>);
static_assert(UndoableActionRecord<RelationshipRouteAdjustmentAction>);
static_assert(UndoableActionRecord<RelationshipReattachmentAction>);
static_assert(UndoableActionRecord<RelationshipsLockAction>);
static_assert(UndoableActionRecord<RelationshipLabelInsertionAction>);
static_assert(UndoableActionRecord<RelationshipLabelsRemovalAction>);
static_assert(UndoableActionRecord<RelationshipLabelCaptionEditAction>);
static_assert(UndoableActionRecord<RelationshipLabelMovementAction>);
static_assert(UndoableActionRecord<RelationshipLabelsPositionsResetAction>);
static_assert(store::UndoableAction<DocumentUndoableAction>);

std::string_view DocumentUndoableAction::caseName() const {
  static constexpr std::array<std::string_view, std::variant_size_v<Payload>> names{
      "paletteCustomization",
      "elementTypeCreate",
      "elementTypeChange",
      "elementSetType",
      "relationshipTypeCreate",
      "relationshipTypeChange",
      "relationshipSetType",
      "removal",
      "movement",
      "duplication",
      "paste",
      "elementInsertion",
      "elementCaptionEdit",
      "elementResize",
      "relationshipInsertion",
      "relationshipReversal",
      "relationshipsRoutesReset",
      "relationshipRouteAdjustment",
      "relationshipReattachment",
      "relationshipLock",
      "relationshipLabelInsertion",
      "relationshipLabelsRemoval",
      "relationshipLabelCaptionEdit",
      "relationshipLabelMovement",
      "relationshipLabelsPositionsReset"};
  return names[value_.index()];
}

DocumentUndoableAction PaletteCustomizationAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction ElementTypeCreateAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction ElementTypeChangeAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction ElementSetTypeAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipTypeCreateAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipTypeChangeAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipSetTypeAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RemovalAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction MovementAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction DuplicationAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction PasteAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction ElementInsertionAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction ElementCaptionEditAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction ElementResizeAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipInsertionAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipsReversalAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipsRoutesResetAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipRouteAdjustmentAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipReattachmentAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipsLockAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipLabelInsertionAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipLabelsRemovalAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipLabelCaptionEditAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipLabelMovementAction::wrapped() const { return DocumentUndoableAction(*this); }
DocumentUndoableAction RelationshipLabelsPositionsResetAction::wrapped() const { return DocumentUndoableAction(*this); }

}  // namespace plexa_core
