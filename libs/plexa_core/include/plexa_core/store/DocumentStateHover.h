#pragma once

#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentState.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// The only writer of the canvas hover. Setting the present hover again does nothing. Otherwise
// the old hover's marks go (hover flags, the route edit handle, the anchor's source preview, the
// momentary cursor of a resize button or route part) and the new hover's come, all under
// `changeToken`; objects the content lacks are skipped.
//
// The new hover's handle target or anchor descriptor is computed first: when the diagram cannot
// give it (a missing relationship, element or type), the DiagramError is thrown and hover,
// cursor and canvas stay as they were.
void setCanvasHover(DocumentState& state, const CanvasHover& hover, const vellox::CanvasChangeToken& changeToken);

// The only writer of the hover-menu display state. An equal state changes nothing; a change of
// trigger alone shows the menu anew. The menu of an element target sits at the element's
// interactive frame while a session shows one, else at its frame in the diagram; the frame is
// found before anything changes, so an element missing from both throws elementMissing and
// leaves state and canvas as they were.
void setHoverMenuDisplayState(DocumentState& state, const CanvasHoverMenuDisplayState& displayState,
                              const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
