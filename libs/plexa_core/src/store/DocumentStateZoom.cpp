#include "plexa_core/store/DocumentStateZoom.h"

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"

namespace plexa_core {

void setZoom(DocumentState& state, const CanvasZoom& zoom, const vellox::CanvasChangeToken& changeToken) {
  state.canvasState.scale.zoom = zoom;
  canvas_content::setScaleContext(state.canvasContent, CanvasScaleContext(state.canvasState.scale), changeToken);
}

}  // namespace plexa_core
