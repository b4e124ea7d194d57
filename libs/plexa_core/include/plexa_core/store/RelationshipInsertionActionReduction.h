#pragma once

#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "store/UndoState.h"

// The handler of the relationship insertion action, for every undo mode. It stops at the step
// that throws; the reducer hands the error to the error capturer.
namespace plexa_core {

class RelationshipInsertionActionReducer {
 public:
  explicit RelationshipInsertionActionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  // Do and redo route the relationship afresh between its two anchors in the diagram of the
  // moment (a centre gives a dynamic end, an edge a fixed one), add its canvas objects and select
  // it alone; hover and menu stay. Undo first checks the relationship is there, then empties the
  // selection, clears hover and menu and removes it with its labels.
  void handle(const RelationshipInsertionAction& action, DocumentState& state, store::UndoMode mode) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
