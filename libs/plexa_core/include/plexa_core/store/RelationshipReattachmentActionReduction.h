#pragma once

#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "store/UndoState.h"

namespace plexa_core {

// The handler of RelationshipReattachmentAction for every undo mode: the model edit first (it
// checks everything before its first write, so a refused one changes nothing), then the
// relationship and its moved labels reloaded and the layers put into the diagram's order. Do
// keeps the selection, hover and menu the finished session left; undo and redo select the
// relationship alone and clear hover and menu.
class RelationshipReattachmentActionReducer {
 public:
  explicit RelationshipReattachmentActionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void handle(const RelationshipReattachmentAction& action, DocumentState& state, store::UndoMode mode) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
