#include "plexa_core/store/DocumentStatePalettePosition.h"

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/presenters/palette/SetTypeCanvasPalettePositionAlgorithm.h"

namespace plexa_core {

vellox::Point calculateCanvasPalettePositionForSetType(
    const DocumentState& state, plexa_model::ObjectTypeKind ofKind,
    const PaletteInteractionTriggerCanvasLocationSpecification& locationSpecification) {
  using Specification = PaletteInteractionTriggerCanvasLocationSpecification;
  const vellox::Point anchor =
      locationSpecification.is<Specification::ScrollRectBased>()
          ? locationSpecification.as<Specification::ScrollRectBased>().rect.center()
          : state.canvasState.recentContextMenuPosition.value_or(vellox::Point::zero);
  const SetTypeCanvasPalettePositionAlgorithm algorithm{state.diagram, CanvasScaleContext(state.canvasState.scale),
                                                        state.canvasState.selection, ofKind};
  return algorithm._computePositionOfClosestObject(anchor);
}

}  // namespace plexa_core
