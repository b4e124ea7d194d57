#pragma once

#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "store/UndoState.h"

// The handlers of the five relationship label actions, for every undo mode. Each stops at the
// step that throws; the reducer hands the error to the error capturer. Labels are never selected
// themselves: the handlers select the relationships that carry them.
namespace plexa_core {

class RelationshipLabelUndoableActionReducer {
 public:
  explicit RelationshipLabelUndoableActionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  // Do and redo first check that the label is new, its relationship there and its slot free, and
  // measure its box at the base zoom level; then clear hover and menu and append the label with
  // its object. Redo selects the relationship (on do the session's finish already has). Undo
  // checks the label is there, clears hover and menu, removes it and selects the relationship.
  void handleInsertion(const RelationshipLabelInsertionAction& action, DocumentState& state,
                       store::UndoMode mode) const;
  // Applies the caption, reloads the label and the drawing order; undo and redo then select the
  // label's relationship alone and clear hover and menu. Do leaves what the session's finish left.
  void handleCaptionEdit(const RelationshipLabelCaptionEditAction& action, DocumentState& state,
                         store::UndoMode mode) const;
  // Checks the labels are there (absent for undo) before clearing hover and menu; then removes
  // (puts back) the labels with their objects. Every mode selects the relationships that carry
  // them.
  void handleLabelsRemoval(const RelationshipLabelsRemovalAction& action, DocumentState& state,
                           store::UndoMode mode) const;
  // Moves the label, reloads it and the drawing order and selects its relationship alone; undo
  // and redo also clear hover and menu, while do keeps the hover the session's finish put on the
  // label.
  void handleMovement(const RelationshipLabelMovementAction& action, DocumentState& state, store::UndoMode mode) const;
  // Puts the labels back at their default places (or where they were, for undo), reloads their
  // relationships and them, selects those relationships and clears hover and menu.
  void handleLabelsPositionsReset(const RelationshipLabelsPositionsResetAction& action, DocumentState& state,
                                  store::UndoMode mode) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
