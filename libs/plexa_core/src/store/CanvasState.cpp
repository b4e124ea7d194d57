#include "plexa_core/store/CanvasState.h"

namespace plexa_core {

CanvasState::CanvasState(const CanvasZoomLevelScale& zoomLevelScale, const DynamicColorSet& colorSet)
    : scale{CanvasZoom{zoomLevelScale, zoomLevelScale.baseZoomLevel(), std::nullopt}, CanvasScale::defaultGridSpacing},
      dynamicColorSet(colorSet),
      selection(CanvasSelection::empty()) {}

}  // namespace plexa_core
