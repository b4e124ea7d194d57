#include "plexa_core/store/DocumentStateReset.h"

#include <utility>

#include "plexa_core/canvas/DiagramCanvasContent.h"

namespace plexa_core {

void resetFor(DocumentState& state, plexa_model::Diagram diagram, plexa_model::Theme theme,
              const DocumentCanvasContentBuilder& createCanvasContent) {
  CanvasState canvasState(state.canvasState.scale.zoom.levelScale, state.canvasState.dynamicColorSet);
  const CanvasScaleContext scaleContext(canvasState.scale);
  // Built before any field changes, so that a failure leaves the former document whole.
  vellox::CanvasContent canvasContent =
      createCanvasContent(diagram, theme, canvasState.dynamicColorSet, scaleContext, state.debugState);

  state.undoState = DocumentUndoState();
  state.diagram = std::move(diagram);
  state.theme = std::move(theme);
  state.canvasState = std::move(canvasState);
  state.interactionState = InteractionState();
  state.canvasContent = std::move(canvasContent);
}

void resetStateForDiagram(DocumentState& state, plexa_model::Diagram diagram, plexa_model::Theme theme,
                          const DocumentStrings& strings, const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer,
                          const vellox::CanvasChangeToken& changeToken) {
  resetFor(state, std::move(diagram), std::move(theme),
           [&](const plexa_model::Diagram& newDiagram, const plexa_model::Theme& newTheme,
               const DynamicColorSet& dynamicColorSet, const CanvasScaleContext& scaleContext,
               const DebugState& debugState) {
             return canvas_content::makeCanvasContent(
                 newDiagram, strings.objectStrings, std::make_shared<const plexa_model::ThemeValues>(newTheme.values()),
                 std::make_shared<const DynamicColorSet>(dynamicColorSet), scaleContext, debugState, textMeasurer,
                 changeToken);
           });
}

}  // namespace plexa_core
