#include "plexa_core/store/DocumentHoverReduction.h"

#include "plexa_core/store/DocumentStateAttachmentOverlay.h"
#include "plexa_core/store/DocumentStateHover.h"

namespace plexa_core {

void reduceHoverAction(DocumentState& state, const HoverAction& action, const vellox::CanvasChangeToken& changeToken) {
  setCanvasHover(state, action.newHover(), changeToken);
  // The anchor under the pointer shows covered on the attachment overlay, whichever element the
  // overlay is shown for.
  if (!action.is<HoverAction::Set>()) return;
  const CanvasHover& hover = action.as<HoverAction::Set>().hover;
  if (!hover.is<ElementInteractiveAnchorHover>()) return;
  setElementAttachmentOverlayCoveredAnchor(
      state, hover.as<ElementInteractiveAnchorHover>().interactiveAnchorPointer.interactiveAnchor, changeToken);
}

void reduceHoverMenuDisplayAction(DocumentState& state, const HoverMenuDisplayAction& action,
                                  const std::function<vellox::CanvasChangeToken()>& changeToken) {
  const CanvasHoverMenuDisplayState displayState = action.newDisplayState();
  if (displayState.target.is<CanvasHoverMenuTarget::Element>() &&
      !state.diagram.containsElement(displayState.target.as<CanvasHoverMenuTarget::Element>().identifier)) {
    return;
  }
  setHoverMenuDisplayState(state, displayState, changeToken());
}

}  // namespace plexa_core
