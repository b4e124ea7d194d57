#pragma once

#include <functional>

#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentState.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Sets the action's hover (none for `clear`) under the dispatch's token; throws what
// setCanvasHover throws. A hovered anchor is then marked covered on a shown attachment overlay.
void reduceHoverAction(DocumentState& state, const HoverAction& action, const vellox::CanvasChangeToken& changeToken);

// Shows the action's display state (the initial one for `clear`). A target element the diagram
// no longer holds makes the action a no-op that takes no token: the menu may be asked for by a
// timer set before the element went.
void reduceHoverMenuDisplayAction(DocumentState& state, const HoverMenuDisplayAction& action,
                                  const std::function<vellox::CanvasChangeToken()>& changeToken);

}  // namespace plexa_core
