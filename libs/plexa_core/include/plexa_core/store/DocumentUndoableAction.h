#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/store/DocumentUndoGroup.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

// An edit the user can undo: one case per kind of edit, whose tag is its index in `Case`. The
// title and group link are always those of the record the case carries.
class DocumentUndoableAction {
 public:
  using Title = DocumentUndoableActionTitle;
  using Group = DocumentUndoGroup;

  enum class Case {
    paletteCustomization,
    elementTypeCreate,
    elementTypeChange,
    elementSetType,
    relationshipTypeCreate,
    relationshipTypeChange,
    relationshipSetType,
    removal,
    movement,
    duplication,
    paste,
    elementInsertion,
    elementCaptionEdit,
    elementResize,
    relationshipInsertion,
    relationshipReversal,
    relationshipsRoutesReset,
    relationshipRouteAdjustment,
    relationshipReattachment,
    relationshipLock,
    relationshipLabelInsertion,
    relationshipLabelsRemoval,
    relationshipLabelCaptionEdit,
    relationshipLabelMovement,
    relationshipLabelsPositionsReset
  };
  using Payload = std::variant<PaletteCustomizationAction,
                               ElementTypeCreateAction,
                               ElementTypeChangeAction,
                               ElementSetTypeAction,
                               RelationshipTypeCreateAction,
                               RelationshipTypeChangeAction,
                               RelationshipSetTypeAction,
                               RemovalAction,
                               MovementAction,
                               DuplicationAction,
                               PasteAction,
                               ElementInsertionAction,
                               ElementCaptionEditAction,
                               ElementResizeAction,
                               RelationshipInsertionAction,
                               RelationshipsReversalAction,
                               RelationshipsRoutesResetAction,
                               RelationshipRouteAdjustmentAction,
                               RelationshipReattachmentAction,
                               RelationshipsLockAction,
                               RelationshipLabelInsertionAction,
                               RelationshipLabelsRemovalAction,
                               RelationshipLabelCaptionEditAction,
                               RelationshipLabelMovementAction,
                               RelationshipLabelsPositionsResetAction>;

  DocumentUndoableAction(PaletteCustomizationAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(ElementTypeCreateAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(ElementTypeChangeAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(ElementSetTypeAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipTypeCreateAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipTypeChangeAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipSetTypeAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RemovalAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(MovementAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(DuplicationAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(PasteAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(ElementInsertionAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(ElementCaptionEditAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(ElementResizeAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipInsertionAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipsReversalAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipsRoutesResetAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipRouteAdjustmentAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipReattachmentAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipsLockAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipLabelInsertionAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipLabelsRemovalAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipLabelCaptionEditAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipLabelMovementAction record) : value_(std::move(record)) {}
  DocumentUndoableAction(RelationshipLabelsPositionsResetAction record) : value_(std::move(record)) {}

  Case caseValue() const { return static_cast<Case>(value_.index()); }
  std::size_t tag() const { return value_.index(); }
  std::string_view caseName() const;

  DocumentUndoableActionTitle title() const {
    return std::visit([](const auto& record) { return record.title(); }, value_);
  }
  std::optional<DocumentUndoGroupLink> undoGroupLink() const {
    return std::visit([](const auto& record) { return record.undoGroupLink(); }, value_);
  }

  template <class Record>
  bool is() const {
    return std::holds_alternative<Record>(value_);
  }
  template <class Record>
  const Record& as() const {
    const Record* record = std::get_if<Record>(&value_);
    if (record == nullptr) toolwerk::fatalError__impossibleCase();
    return *record;
  }
  const Payload& unwrapped() const { return value_; }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), value_);
  }

 private:
  Payload value_;
};

}  // namespace plexa_core
