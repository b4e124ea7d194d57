#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/PasteLocationState.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramGeometryTransformation.h"
#include "plexa_model/grid/GridVector.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/TextMeasurer.h"

// Moving, duplicating, pasting and removing objects: the undoable actions made from the state,
// and their handlers.
namespace plexa_core {

// A copy of the diagram in which every element, attachment, relationship and label gets a fresh
// identifier from the generator (one per old identifier, so references stay consistent); types
// keep theirs, so pasted objects keep their types.
plexa_model::Diagram substitutingObjectIdentifiers(const plexa_model::Diagram& diagram, UUIDGenerator& generator);

namespace diagram_geometry_transformation {

// Where the rule puts pasted content, canvas lengths turned into grid units by the convertor.
// `provideCanvasScrollRect` gives the visible canvas rectangle and is called only for
// `currentScrollRect`.
plexa_model::DiagramGeometryTransformation forPasteLocationRule(
    const PasteLocationRule& rule, const CanvasToGridConvertor& convertor,
    const std::function<vellox::Rect()>& provideCanvasScrollRect);

}  // namespace diagram_geometry_transformation

// The movement of the running movement session by its delta (a zero delta included); none while
// no movement session runs. Throws what the diagram throws for the backward specification.
std::optional<MovementAction> makeMovementAction(const DocumentState& state);

// The copy a duplicating drag drops: the sub-diagram with fresh identifiers, moved by `delta`; the
// drag source projected onto the object of the copy at the same index. A drag source the
// sub-diagram lacks throws its missing-object error.
DuplicationAction makeDuplicationAction(const plexa_model::Diagram& subDiagram, const plexa_model::GridVector& delta,
                                        const DuplicationDragSource& dragSource, const DocumentState& state,
                                        UUIDGenerator& generator);

// The content with fresh identifiers, placed by the state's paste-location rule (grid units
// rounded to nearest, halves to even). Throws the model's errors.
PasteAction makePasteAction(PasteActionIntent intent, const plexa_model::Diagram& originalSubDiagram,
                            const DocumentState& state, UUIDGenerator& generator,
                            const std::function<vellox::Rect()>& currentCanvasScrollRect);

// The removal of the selected elements and relationships; none for a cut without a selected
// element or a delete of an empty selection. Throws what the backward computation throws.
std::optional<RemovalAction> makeRemovalAction(RemovalActionIntent intent, const DocumentState& state);

// What the handlers use of the reducer.
struct DocumentEditHandlerContext {
  const DocumentStrings& strings;
  const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer;
  const std::function<vellox::CanvasChangeToken()>& changeToken;
};

// Each applies the backward specification in undo and the forward one otherwise, keeps the
// canvas objects in step and sets selection, hover and hover menu. A handler that removes or
// inserts objects first checks that they are present or absent, so a refused edit changes
// nothing.
void handleMovementAction(const MovementAction& action, DocumentState& state, DocumentUndoMode mode,
                          const DocumentEditHandlerContext& context);
void handleDuplicationAction(const DuplicationAction& action, DocumentState& state, DocumentUndoMode mode,
                             const DocumentEditHandlerContext& context);
void handlePasteAction(const PasteAction& action, DocumentState& state, DocumentUndoMode mode,
                       const DocumentEditHandlerContext& context);
void handleRemovalAction(const RemovalAction& action, DocumentState& state, DocumentUndoMode mode,
                         const DocumentEditHandlerContext& context);

}  // namespace plexa_core
