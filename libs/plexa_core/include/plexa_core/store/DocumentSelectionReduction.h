#pragma once

#include <functional>

#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/SelectionActions.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Replaces the selection as the action says and shows the difference (setCanvasSelection). The
// new selection is computed before the token is taken; `connectedObjects` passes on the
// diagram's errors for a selected object it lacks, leaving the state as it was.
void reduceSelectionAction(DocumentState& state, const SelectionAction& action,
                           const std::function<vellox::CanvasChangeToken()>& changeToken);

// Shows, moves or takes away the rubber band on the interaction layer; never touches the
// selection. The caller keeps the order insert, updates, remove: the content stops the program
// for a second band or for a missing one.
void reduceSelectionRectAction(DocumentState& state, const SelectionRectAction& action,
                               const std::function<vellox::CanvasChangeToken()>& changeToken);

}  // namespace plexa_core
