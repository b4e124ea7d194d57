#pragma once

#include "plexa_core/store/DocumentState.h"
#include "vellox/scene/CanvasContent.h"

// The two steps that many undoable handlers end with, written once.
namespace plexa_core {

// The hover-menu display state back to no target with the direct trigger; the menu object goes
// when it was shown for an element. Nothing changes when the menu is already hidden.
void hideHoverMenu(DocumentState& state, const vellox::CanvasChangeToken& changeToken);

// No hover, then the hover menu hidden, both under `changeToken`.
void clearPointerDecorations(DocumentState& state, const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
