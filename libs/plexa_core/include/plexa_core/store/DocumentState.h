#pragma once

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/CanvasState.h"
#include "plexa_core/store/DebugState.h"
#include "plexa_core/store/DocumentUndoableAction.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/themes/Theme.h"
#include "store/UndoState.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// What the document presenter creates a document's first state from.
struct DocumentStateConfiguration {
  CanvasZoomLevelScale zoomLevelScale;
  DynamicColorSet dynamicColorSet;
};

using DocumentUndoState = store::UndoState<DocumentUndoableAction>;

// The whole state of one open document. Its store keeps exactly one value and the reducer
// changes it in place, so it cannot be copied by accident: `copy()` makes a separate value.
// The state operations are free functions over it, one header per subject.
struct DocumentState {
  // Read and written by the store only.
  DocumentUndoState undoState;
  plexa_model::Diagram diagram;
  plexa_model::Theme theme;
  CanvasState canvasState;
  InteractionState interactionState;
  DebugState debugState;
  // The objects drawn.
  vellox::CanvasContent canvasContent;

  // A document before its first action: an empty diagram with the empty palette, the default
  // theme, an empty canvas.
  explicit DocumentState(const DocumentStateConfiguration& configuration);

  DocumentState(DocumentState&&) = default;
  DocumentState& operator=(DocumentState&&) = default;

  DocumentState copy() const;
};

}  // namespace plexa_core
