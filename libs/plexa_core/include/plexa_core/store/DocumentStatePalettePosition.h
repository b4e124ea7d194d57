#pragma once

#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

// The canvas point at which a set-type palette of the kind opens: the selected object of the kind
// nearest to the centre of the visible rectangle, or to where the context menu was last opened
// (the canvas origin when it never was). A selection without an object of the kind, the empty one
// included, gives Point.zero. Reads only; throws the diagram's missing-object error for a selected
// object the diagram lacks.
vellox::Point calculateCanvasPalettePositionForSetType(
    const DocumentState& state, plexa_model::ObjectTypeKind ofKind,
    const PaletteInteractionTriggerCanvasLocationSpecification& locationSpecification);

}  // namespace plexa_core
