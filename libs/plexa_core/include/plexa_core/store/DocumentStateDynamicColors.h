#pragma once

#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/DocumentState.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Stores the colour set and hands it to every dynamic-colourable canvas object. Every object of
// the content is re-stamped with the token, adopters or not, so the whole scene is redrawn.
void setDynamicColorSet(DocumentState& state, const DynamicColorSet& colorSet,
                        const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
