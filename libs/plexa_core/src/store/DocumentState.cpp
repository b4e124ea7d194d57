#include "plexa_core/store/DocumentState.h"

#include "plexa_model/types/Palette.h"

namespace plexa_core {

DocumentState::DocumentState(const DocumentStateConfiguration& configuration)
    : diagram(plexa_model::Palette::empty()),
      theme(plexa_model::Theme::default_()),
      canvasState(configuration.zoomLevelScale, configuration.dynamicColorSet) {}

DocumentState DocumentState::copy() const {
  DocumentState copy(DocumentStateConfiguration{canvasState.scale.zoom.levelScale, canvasState.dynamicColorSet});
  copy.undoState = undoState;
  copy.diagram = diagram;
  copy.theme = theme;
  copy.canvasState = canvasState;
  // The running session is cloned.
  copy.interactionState = interactionState.copy();
  copy.debugState = debugState;
  copy.canvasContent = canvasContent;
  return copy;
}

}  // namespace plexa_core
