#include "plexa_core/store/CanvasUndoContinuation.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

CanvasUndoContinuation CanvasUndoContinuation::forUndoState(const DocumentUndoState& undoState) {
  if (const std::optional<DocumentUndoableActionTitle> title = undoState.undoActionTitle())
    return withActionTitled(*title);
  return none();
}

store::UndoMenuItemTitle<DocumentUndoableActionTitle> CanvasUndoContinuation::menuItemTitle() const {
  if (is<WithActionTitled>())
    return store::UndoMenuItemTitle<DocumentUndoableActionTitle>::withActionTitle(as<WithActionTitled>().title);
  return store::UndoMenuItemTitle<DocumentUndoableActionTitle>::plain();
}

std::string CanvasUndoContinuation::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("CanvasUndoContinuation").addLabelComponent(caseName());
  if (is<WithActionTitled>()) {
    const DocumentUndoableActionTitle& title = as<WithActionTitled>().title;
    builder.addBodyComponent("title", title.caseName());
    if (DocumentUndoableActionTitle::carriesPlural(title.caseValue())) builder.addBodyComponent("isPlural", title.isPlural());
  }
  return builder.build();
}

}  // namespace plexa_core
