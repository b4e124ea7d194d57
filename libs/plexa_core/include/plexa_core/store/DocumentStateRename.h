#pragma once

#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/RenameObjectCommandTitle.h"

namespace plexa_core {

// Whether the rename command can run now. While a text is edited in place (an element caption,
// a new label or a label caption), only when the caller may end that edit; otherwise when
// anything is selected.
bool canPerformRenameObjectCommand(const DocumentState& state, bool allowInteractionTermination);

// What the rename command is called now: a label's edit while a label is typed or its caption
// edited, or while only relationships are selected; an element caption's edit otherwise
// (any element selected, or nothing).
RenameObjectCommandTitle renameObjectCommandTitle(const DocumentState& state);

}  // namespace plexa_core
