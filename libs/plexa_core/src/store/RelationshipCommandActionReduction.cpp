#include "plexa_core/store/RelationshipCommandActionReduction.h"

#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_core/store/SpecificationForUndoMode.h"
#include "plexa_model/operations/RelationshipEndLocking.h"
#include "plexa_model/operations/RelationshipPositionResets.h"
#include "plexa_model/operations/RelationshipReversal.h"

namespace plexa_core {

namespace {

// What every command ends with: the changed relationships alone selected, no hover, no menu.
void selectCommandRelationshipsAndClearPointer(DocumentState& state,
                                               const plexa_model::Diagram::RelationshipIdentifierSet& relationships,
                                               const vellox::CanvasChangeToken& changeToken) {
  setCanvasSelection(state, CanvasSelection::ofRelationships(relationships), changeToken);
  clearPointerDecorations(state, changeToken);
}

}  // namespace

void RelationshipCommandActionReducer::handleRoutesReset(const RelationshipsRoutesResetAction& action,
                                                         DocumentState& state, store::UndoMode mode) const {
  const plexa_model::RelationshipsRoutesResetEffect effect =
      plexa_model::resetRelationshipsRoutes(state.diagram, specificationForUndoMode(action, mode));
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, effect.relationshipIdentifiers, effect.relationshipLabelIdentifiers,
                                      changeToken);
  selectCommandRelationshipsAndClearPointer(state, effect.relationshipIdentifiers, changeToken);
}

void RelationshipCommandActionReducer::handleReversal(const RelationshipsReversalAction& action, DocumentState& state,
                                                      store::UndoMode mode) const {
  const plexa_model::RelationshipsReversalEffect effect =
      plexa_model::reverseRelationships(state.diagram, specificationForUndoMode(action, mode));
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, effect.relationshipIdentifiers, effect.relationshipLabelIdentifiers,
                                      changeToken);
  selectCommandRelationshipsAndClearPointer(state, effect.relationshipIdentifiers, changeToken);
}

void RelationshipCommandActionReducer::handleLock(const RelationshipsLockAction& action, DocumentState& state,
                                                  store::UndoMode mode) const {
  const plexa_model::RelationshipsLockEffect effect =
      plexa_model::lockRelationships(state.diagram, specificationForUndoMode(action, mode));
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, effect.relationshipIdentifiers, {}, changeToken);
  plexa_model::Diagram::RelationshipIdentifierSet relationships;
  relationships.reserve(action.forwardSpecification.relationshipIdentifiersToEnds.size());
  for (const auto& [relationship, ends] : action.forwardSpecification.relationshipIdentifiersToEnds)
    relationships.insert(relationship);
  selectCommandRelationshipsAndClearPointer(state, relationships, changeToken);
}

}  // namespace plexa_core
