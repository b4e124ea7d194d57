#pragma once

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/store/DocumentState.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Applies the zoom to the canvas state and hands the new scale to every scalable object; every
// object is re-stamped with the token, even when the zoom did not change.
void setZoom(DocumentState& state, const CanvasZoom& zoom, const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
