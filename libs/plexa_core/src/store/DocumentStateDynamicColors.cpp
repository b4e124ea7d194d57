#include "plexa_core/store/DocumentStateDynamicColors.h"

#include <memory>

#include "plexa_core/canvas/DynamicColorableCanvasObject.h"

namespace plexa_core {

void setDynamicColorSet(DocumentState& state, const DynamicColorSet& colorSet,
                        const vellox::CanvasChangeToken& changeToken) {
  state.canvasState.dynamicColorSet = colorSet;
  canvas_content::setDynamicColorSet(state.canvasContent, std::make_shared<const DynamicColorSet>(colorSet),
                                     changeToken);
}

}  // namespace plexa_core
