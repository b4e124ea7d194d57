#pragma once

#include <functional>
#include <memory>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/DebugState.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// Builds the canvas content of a new diagram from the diagram, its theme, the kept dynamic colour
// set, the fresh canvas state's scale context and the kept debug state.
using DocumentCanvasContentBuilder =
    std::function<vellox::CanvasContent(const plexa_model::Diagram&, const plexa_model::Theme&, const DynamicColorSet&,
                                        const CanvasScaleContext&, const DebugState&)>;

// Replaces the state by one for a new diagram: an empty undo history, a fresh canvas state at the
// base level of the same zoom levels with the same dynamic colour set, no interaction (a running
// session is dropped without its termination), the same debug state, and the content the builder
// makes. The builder runs exactly once, before anything changes: when it throws the state stays
// exactly as it was. The old history and content are dropped, never copied.
void resetFor(DocumentState& state, plexa_model::Diagram diagram, plexa_model::Theme theme,
              const DocumentCanvasContentBuilder& createCanvasContent);

// The reset of document init and document load: every object of the diagram gets its canvas
// object, unselected, showing the debug state and stamped with `changeToken`. Throws the
// DiagramError of a broken reference (a missing type, attachment or label relationship), leaving
// the state as it was.
void resetStateForDiagram(DocumentState& state, plexa_model::Diagram diagram, plexa_model::Theme theme,
                          const DocumentStrings& strings, const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer,
                          const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
