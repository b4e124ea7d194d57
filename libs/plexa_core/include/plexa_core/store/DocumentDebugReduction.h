#pragma once

#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentState.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Changes one debug switch, the duplication cursor or the hover-menu delay, and shows the new
// switches on the objects that draw them:
// - the text, element-geometry and relationship switches re-stamp every element, relationship
//   and label object with its appearance from the new state, whichever switch changed;
// - the hover-menu and attachment-overlay switches change their object only when it is shown;
// - the cursor, the delay and the loops switch touch no object.
// A delay that is not a finite number is ignored and a negative one taken as 0.
void reduceDebugAction(DocumentState& state, const DebugAction& action, const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
