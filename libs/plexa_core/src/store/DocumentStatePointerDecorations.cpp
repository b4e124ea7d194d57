#include "plexa_core/store/DocumentStatePointerDecorations.h"

#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentStateHover.h"

namespace plexa_core {

void hideHoverMenu(DocumentState& state, const vellox::CanvasChangeToken& changeToken) {
  // Hiding never looks an element up, so it cannot fail half way.
  setHoverMenuDisplayState(state, CanvasHoverMenuDisplayState::initial(), changeToken);
}

void clearPointerDecorations(DocumentState& state, const vellox::CanvasChangeToken& changeToken) {
  setCanvasHover(state, CanvasHover::none(), changeToken);
  hideHoverMenu(state, changeToken);
}

}  // namespace plexa_core
