#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "store/UndoState.h"

namespace plexa_core {

namespace canvas_undo_continuation_cases {
struct WithActionTitled {
  DocumentUndoableActionTitle title;
  bool operator==(const WithActionTitled&) const = default;
};
struct None {
  bool operator==(const None&) const = default;
};
}  // namespace canvas_undo_continuation_cases

// What the document's own undo would do once the in-place text editor's undo is used up: undo
// the step with that title, or nothing.
class CanvasUndoContinuation
    : public plexa_model::TaggedUnion<canvas_undo_continuation_cases::WithActionTitled,
                                      canvas_undo_continuation_cases::None> {
 public:
  using WithActionTitled = canvas_undo_continuation_cases::WithActionTitled;
  using None = canvas_undo_continuation_cases::None;

  static CanvasUndoContinuation withActionTitled(DocumentUndoableActionTitle title) {
    return CanvasUndoContinuation(WithActionTitled{title});
  }
  static CanvasUndoContinuation none() { return CanvasUndoContinuation(None{}); }
  // The step undo would reverse in the document's history, if any.
  static CanvasUndoContinuation forUndoState(const DocumentUndoState& undoState);

  bool canUndo() const { return is<WithActionTitled>(); }
  // The undo item naming the step ("Undo %@"), or the plain one ("Undo").
  store::UndoMenuItemTitle<DocumentUndoableActionTitle> menuItemTitle() const;

  std::string_view caseName() const { return canUndo() ? "withActionTitled" : "none"; }
  bool operator==(const CanvasUndoContinuation& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
