#pragma once

#include "plexa_core/store/DocumentState.h"

namespace plexa_core {

// Whether the rename command can run now. While a text is edited in place (an element caption,
// a new label or a label caption), only when the caller may end that edit; otherwise when
// anything is selected.
bool canPerformRenameObjectCommand(const DocumentState& state, bool allowInteractionTermination);

}  // namespace plexa_core
