#pragma once

#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentState.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Moves the current zoom level one step in or out, to an index or to the base level. A target
// outside the scale, or the current level, keeps the level and the focus point (a step beyond
// either end does not store its focus point); a step in or out takes its focus point, a jump to
// an index or to the base clears it. In every case each canvas object is re-stamped with the
// token and scalable ones get the new scale context.
void reduceZoomAction(DocumentState& state, const ZoomAction& action, const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
