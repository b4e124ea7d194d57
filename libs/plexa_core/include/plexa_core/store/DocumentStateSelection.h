#pragma once

#include <optional>
#include <string_view>

#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_model/diagram/Diagram.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// How a selection gesture on the canvas background treats the selection it starts from.
enum class CanvasSelectionAdjustmentMode {
  // The objects the gesture hits become the selection; a selection is cleared when it begins.
  replace,
  // The objects the gesture hits are toggled against the selection it began with.
  extendByToggling
};

std::string_view toString(CanvasSelectionAdjustmentMode mode);

// The only writer of the selection. Stores it and marks only the difference on the canvas under
// `changeToken`: the newly deselected elements, relationships and their labels unselected, then
// the newly selected ones selected; objects the content lacks are skipped, and an unchanged
// selection re-stamps nothing. The labels of both sides are looked up first: a relationship the
// diagram lacks throws relationshipMissing and leaves selection and canvas as they were.
void setCanvasSelection(DocumentState& state, const CanvasSelection& selection,
                        const vellox::CanvasChangeToken& changeToken);

// The selected elements, the selected relationships between them and their labels, with only
// the types they use, as a diagram of their own; none while no element is selected, whatever
// relationships are. Throws elementMissing for a selected element the diagram lacks.
std::optional<plexa_model::Diagram> extractSubDiagramForCurrentSelection(const DocumentState& state);

}  // namespace plexa_core
