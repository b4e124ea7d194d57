#include "plexa_core/store/DocumentStateCanvasObjects.h"

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DiagramCanvasContent.h"
#include "plexa_core/store/DocumentStateAttachmentOverlay.h"

namespace plexa_core {

void insertCanvasObjectsForDiagramObjects(
    DocumentState& state, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers,
    const DocumentStrings& strings, const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer,
    const vellox::CanvasChangeToken& changeToken) {
  canvas_content::insertCanvasObjectsForDiagramObjects(
      state.canvasContent, elementIdentifiers, relationshipIdentifiers, relationshipLabelIdentifiers, state.diagram,
      strings.objectStrings, state.canvasState.selection,
      std::make_shared<const plexa_model::ThemeValues>(state.theme.values()),
      std::make_shared<const DynamicColorSet>(state.canvasState.dynamicColorSet),
      CanvasScaleContext(state.canvasState.scale), state.debugState, textMeasurer, changeToken);
}

void removeCanvasObjectsForDiagramObjects(
    DocumentState& state, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers) {
  hideElementAttachmentOverlayOfElements(state, elementIdentifiers);
  canvas_content::removeCanvasObjectsForDiagramObjects(state.canvasContent, elementIdentifiers,
                                                       relationshipIdentifiers, relationshipLabelIdentifiers);
}

}  // namespace plexa_core
