#include "plexa_core/store/DocumentStateSelection.h"

#include "plexa_model/operations/SubDiagramExtraction.h"

namespace plexa_core {

std::string_view toString(CanvasSelectionAdjustmentMode mode) {
  switch (mode) {
    case CanvasSelectionAdjustmentMode::replace:
      return "replace";
    case CanvasSelectionAdjustmentMode::extendByToggling:
      return "extendByToggling";
  }
  return "unknown";
}

std::optional<plexa_model::Diagram> extractSubDiagramForCurrentSelection(const DocumentState& state) {
  plexa_model::SubDiagramSelection selection;
  selection.elementIdentifiers = state.canvasState.selection.elementIdentifiers();
  if (selection.elementIdentifiers.empty()) return std::nullopt;
  selection.relationshipIdentifiers = state.canvasState.selection.relationshipIdentifiers();
  return plexa_model::subDiagram(state.diagram, selection, plexa_model::SubDiagramTypesInclusionRule::usedOnly);
}

}  // namespace plexa_core
