#pragma once

#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "store/UndoState.h"

// The handlers of the element insertion, caption edit and resize actions, for every undo mode.
// Each stops at the step that throws; the reducer hands the error to the error capturer.
namespace plexa_core {

class ElementUndoableActionReducer {
 public:
  explicit ElementUndoableActionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  // Do and redo place the element afresh (same identifier and centre, geometry measured now),
  // select it alone, clear the hover and show its menu at once; an identifier in use or a
  // missing type changes nothing. Undo first checks the element is there, then clears
  // selection, hover and menu and removes it with what went with it.
  void handleElementInsertion(const ElementInsertionAction& action, DocumentState& state, store::UndoMode mode) const;
  // Applies the caption, reloads the objects the effect names and the drawing order; undo and
  // redo then select the element alone and clear the pointer decorations.
  void handleElementCaptionEdit(const ElementCaptionEditAction& action, DocumentState& state,
                                store::UndoMode mode) const;
  // The same for a resize.
  void handleElementResize(const ElementResizeAction& action, DocumentState& state, store::UndoMode mode) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
