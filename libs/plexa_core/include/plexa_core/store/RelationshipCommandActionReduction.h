#pragma once

#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "store/UndoState.h"

// The handlers of the relationship commands' actions (routes reset, reversal, end locks), for
// every undo mode. Each applies the model edit first and stops at the step that throws; the
// reducer hands the error to the error capturer. Afterwards, in every mode, the changed
// relationships alone are selected and hover and hover menu are cleared.
namespace plexa_core {

class RelationshipCommandActionReducer {
 public:
  explicit RelationshipCommandActionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  // Default routes (the recorded geometries on undo); the relationships and their labels reloaded.
  void handleRoutesReset(const RelationshipsRoutesResetAction& action, DocumentState& state,
                         store::UndoMode mode) const;
  // Source and target exchanged (the same again on undo); the relationships and labels reloaded.
  void handleReversal(const RelationshipsReversalAction& action, DocumentState& state, store::UndoMode mode) const;
  // End kinds set (the recorded kinds on undo); the relationships reloaded, their labels untouched.
  void handleLock(const RelationshipsLockAction& action, DocumentState& state, store::UndoMode mode) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
