#pragma once

#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "store/UndoState.h"

// The handler of the route adjustment's undoable action, for every undo mode.
namespace plexa_core {

class RelationshipRouteAdjustmentActionReducer {
 public:
  explicit RelationshipRouteAdjustmentActionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  // Do and redo reshape the stored route again from the recorded drag, undo puts back the
  // recorded geometries and order; then the relationship and its labels are reloaded and the
  // canvas sorted into the diagram's order. Undo and redo also select the relationship alone and
  // clear hover and menu; do leaves them as the session's finish left them. Stops at the model
  // step that throws, before any canvas change.
  void handle(const RelationshipRouteAdjustmentAction& action, DocumentState& state, store::UndoMode mode) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
