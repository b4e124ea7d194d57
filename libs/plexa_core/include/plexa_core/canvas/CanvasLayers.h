#pragma once

#include "vellox/scene/CanvasLayer.h"

// The layers of a document's canvas content, drawn in ascending order: every element below
// every relationship, every relationship below every label, and the overlays above all of them.
namespace plexa_core::canvas_layer {

// One element object per element, in the diagram's element order.
inline constexpr vellox::CanvasLayer elements{1};
// One relationship object per relationship, in the diagram's relationship order.
inline constexpr vellox::CanvasLayer relationships{2};
// One label object per relationship label, in the diagram's label order.
inline constexpr vellox::CanvasLayer relationshipLabels{3};
// The label-insertion affordance while a label is being inserted.
inline constexpr vellox::CanvasLayer relationshipLabelInsertion{4};
// Hover menu, attachment overlay, selection rectangle, relationship handles and previews.
inline constexpr vellox::CanvasLayer interaction{5};

}  // namespace plexa_core::canvas_layer
