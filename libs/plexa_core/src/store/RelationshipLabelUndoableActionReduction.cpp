#include "plexa_core/store/RelationshipLabelUndoableActionReduction.h"

#include <vector>

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/RelationshipLabelCaptionMeasurement.h"
#include "plexa_core/interaction/RelationshipLabelMovementSession.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_core/store/SelectedRelationships.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsRemoval.h"
#include "plexa_model/operations/RelationshipLabelCaptionEdit.h"
#include "plexa_model/operations/RelationshipLabelInsertionSpecification.h"
#include "plexa_model/operations/RelationshipLabelMovement.h"
#include "plexa_model/operations/RelationshipPositionResets.h"

namespace plexa_core {

namespace {

template <class Action>
typename plexa_model::OperationSpecification<typename Action::ForwardSpecification,
                                             typename Action::BackwardSpecification>
labelActionSpecificationForMode(const Action& action, store::UndoMode mode) {
  using Specification = plexa_model::OperationSpecification<typename Action::ForwardSpecification,
                                                            typename Action::BackwardSpecification>;
  return mode == store::UndoMode::undo ? Specification::backward(action.backwardSpecification)
                                       : Specification::forward(action.forwardSpecification);
}

void selectRelationshipsAlone(DocumentState& state, const plexa_model::Diagram::RelationshipIdentifierSet& relationships,
                              const vellox::CanvasChangeToken& changeToken) {
  setCanvasSelection(state, CanvasSelection::ofRelationships(relationships), changeToken);
}

void requireLabelsPresentForRemoval(const plexa_model::Diagram& diagram,
                                    const plexa_model::Diagram::RelationshipLabelIdentifierSet& labels) {
  for (const auto& label : labels)
    if (!diagram.containsRelationshipLabel(label)) throw plexa_model::DiagramError::relationshipLabelMissing(label);
}

// Labels go back only onto relationships that are still there and into free slots; the model
// would refuse the rest, but only after the hover and menu were cleared.
void requireLabelsAbsentForReinsertion(const plexa_model::Diagram& diagram,
                                       const plexa_model::ObjectsInsertionSpecification& specification) {
  for (const auto& label : specification.relationshipLabelSpecifications) {
    if (diagram.containsRelationshipLabel(label.identifier))
      throw plexa_model::DiagramError::relationshipLabelAlreadyExists(label.identifier);
    if (!diagram.containsRelationship(label.relationshipIdentifier))
      throw plexa_model::DiagramError::relationshipMissing(label.relationshipIdentifier);
    if (diagram.identifierOfLabelAttachedToRelationship(label.relationshipIdentifier, label.position))
      throw plexa_model::DiagramError::relationshipLabelAlreadyPresentAtPosition(label.relationshipIdentifier,
                                                                                 label.position);
  }
}

}  // namespace

std::optional<RelationshipLabelsRemovalAction> RelationshipLabelsRemovalAction::fromState(const DocumentState& state) {
  plexa_model::Diagram::RelationshipLabelIdentifierSet labels =
      state.diagram.identifiersOfLabelsAttachedToRelationships(selectedRelationshipsInDiagram(state));
  if (labels.empty()) return std::nullopt;
  plexa_model::ObjectsRemovalSpecification forward{{}, {}, labels};
  plexa_model::ObjectsInsertionSpecification backward =
      plexa_model::computeObjectsInsertionSpecification(state.diagram, forward);
  return RelationshipLabelsRemovalAction{std::move(labels), std::move(forward), std::move(backward)};
}

RelationshipLabelsRemovalAction RelationshipLabelsRemovalAction::forLabel(
    const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& label, const DocumentState& state) {
  plexa_model::ObjectsRemovalSpecification forward{{}, {}, {label}};
  plexa_model::ObjectsInsertionSpecification backward =
      plexa_model::computeObjectsInsertionSpecification(state.diagram, forward);
  return RelationshipLabelsRemovalAction{{label}, std::move(forward), std::move(backward)};
}

std::optional<RelationshipLabelMovementAction> RelationshipLabelMovementAction::fromState(const DocumentState& state) {
  const auto* session = state.interactionState.currentSessionAs<RelationshipLabelMovementSession>();
  if (session == nullptr) return std::nullopt;
  // A drag back to the start still records a step: the model marks the label adjusted.
  ForwardSpecification forward{session->parameters.labelIdentifier, session->state.delta};
  BackwardSpecification backward = plexa_model::computeBackwardRelationshipLabelMovementSpecification(state.diagram, forward);
  return RelationshipLabelMovementAction{std::move(forward), std::move(backward)};
}

std::optional<RelationshipLabelsPositionsResetAction> RelationshipLabelsPositionsResetAction::fromState(
    const DocumentState& state) {
  const plexa_model::Diagram::RelationshipLabelIdentifierSet attached =
      state.diagram.identifiersOfLabelsAttachedToRelationships(selectedRelationshipsInDiagram(state));
  plexa_model::Diagram::RelationshipLabelIdentifierSet adjusted =
      plexa_model::filterIdentifiersOfAdjustedRelationshipLabels(state.diagram, attached);
  if (adjusted.empty()) return std::nullopt;
  ForwardSpecification forward{adjusted};
  BackwardSpecification backward =
      plexa_model::computeBackwardRelationshipLabelsPositionsResetSpecification(state.diagram, forward);
  return RelationshipLabelsPositionsResetAction{std::move(adjusted), std::move(forward), std::move(backward)};
}

void RelationshipLabelUndoableActionReducer::handleInsertion(const RelationshipLabelInsertionAction& action,
                                                             DocumentState& state, store::UndoMode mode) const {
  const std::vector relationship{action.relationshipIdentifier};
  if (mode == store::UndoMode::undo) {
    if (!state.diagram.containsRelationshipLabel(action.labelIdentifier))
      throw plexa_model::DiagramError::relationshipLabelMissing(action.labelIdentifier);
    const vellox::CanvasChangeToken changeToken = context_.changeToken();
    clearPointerDecorations(state, changeToken);
    const plexa_model::ObjectsRemovalEffect effect = state.diagram.removeRelationshipLabel(action.labelIdentifier);
    removeCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                         effect.relationshipLabelIdentifiers);
    setCanvasSelection(state, CanvasSelection::ofRelationships(relationship), changeToken);
    return;
  }
  if (state.diagram.containsRelationshipLabel(action.labelIdentifier))
    throw plexa_model::DiagramError::relationshipLabelAlreadyExists(action.labelIdentifier);
  // Throws relationshipMissing or relationshipTypeMissing before anything changes.
  RelationshipLabelCaptionMeasurer measurer =
      makeBaseZoomLabelCaptionMeasurer(*context_.textMeasurer, state.canvasState.scale);
  plexa_model::RelationshipLabelGeometry geometry = plexa_model::computeInitialGeometryForNewRelationshipLabel(
      state.diagram, action.position, action.relationshipIdentifier, action.caption, measurer);
  if (state.diagram.identifierOfLabelAttachedToRelationship(action.relationshipIdentifier, action.position))
    throw plexa_model::DiagramError::relationshipLabelAlreadyPresentAtPosition(action.relationshipIdentifier,
                                                                               action.position);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  clearPointerDecorations(state, changeToken);
  const plexa_model::ObjectsInsertionEffect effect =
      state.diagram.insertRelationshipLabel(plexa_model::RelationshipLabelInsertionSpecification(
          action.labelIdentifier, action.relationshipIdentifier, action.position, geometry, action.caption,
          plexa_model::RelationshipLabelAdjustmentState::default_, plexa_model::InsertionMode::append()));
  insertCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                       effect.relationshipLabelIdentifiers, context_.strings, context_.textMeasurer,
                                       changeToken);
  if (mode == store::UndoMode::redo)
    setCanvasSelection(state, CanvasSelection::ofRelationships(relationship), changeToken);
}

void RelationshipLabelUndoableActionReducer::handleCaptionEdit(const RelationshipLabelCaptionEditAction& action,
                                                               DocumentState& state, store::UndoMode mode) const {
  RelationshipLabelCaptionMeasurer measurer =
      makeBaseZoomLabelCaptionMeasurer(*context_.textMeasurer, state.canvasState.scale);
  const plexa_model::RelationshipLabelCaptionEditEffect effect = plexa_model::editRelationshipLabelCaption(
      state.diagram, labelActionSpecificationForMode(action, mode), measurer);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, {}, {effect.labelIdentifier}, changeToken);
  syncOrderWithDiagram(state.canvasContent, state.diagram, changeToken);
  if (mode == store::UndoMode::do_) return;
  selectRelationshipsAlone(state, {effect.relationshipIdentifier}, changeToken);
  clearPointerDecorations(state, changeToken);
}

void RelationshipLabelUndoableActionReducer::handleLabelsRemoval(const RelationshipLabelsRemovalAction& action,
                                                                 DocumentState& state, store::UndoMode mode) const {
  if (mode == store::UndoMode::undo) {
    requireLabelsAbsentForReinsertion(state.diagram, action.backwardSpecification);
    const vellox::CanvasChangeToken changeToken = context_.changeToken();
    clearPointerDecorations(state, changeToken);
    const plexa_model::ObjectsInsertionEffect effect =
        plexa_model::insertObjects(state.diagram, action.backwardSpecification);
    insertCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                         effect.relationshipLabelIdentifiers, context_.strings, context_.textMeasurer,
                                         changeToken);
    selectRelationshipsAlone(state, state.diagram.identifiersOfRelationshipsForRelationshipLabels(action.labelIdentifiers),
                             changeToken);
    return;
  }
  const plexa_model::ObjectsRemovalSpecification& forward = action.forwardSpecification;
  requireLabelsPresentForRemoval(state.diagram, forward.relationshipLabelIdentifiers);
  // Looked up while the labels are still there.
  const plexa_model::Diagram::RelationshipIdentifierSet relationships =
      state.diagram.identifiersOfRelationshipsForRelationshipLabels(action.labelIdentifiers);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  clearPointerDecorations(state, changeToken);
  selectRelationshipsAlone(state, relationships, changeToken);
  const plexa_model::ObjectsRemovalEffect effect = plexa_model::removeObjects(state.diagram, forward);
  removeCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                       effect.relationshipLabelIdentifiers);
}

void RelationshipLabelUndoableActionReducer::handleMovement(const RelationshipLabelMovementAction& action,
                                                            DocumentState& state, store::UndoMode mode) const {
  const plexa_model::RelationshipLabelMovementEffect effect =
      plexa_model::moveRelationshipLabel(state.diagram, labelActionSpecificationForMode(action, mode));
  const plexa_model::Diagram::RelationshipIdentifier relationship =
      state.diagram.identifierOfRelationshipForRelationshipLabel(effect.labelIdentifier);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, {}, {effect.labelIdentifier}, changeToken);
  syncOrderWithDiagram(state.canvasContent, state.diagram, changeToken);
  selectRelationshipsAlone(state, {relationship}, changeToken);
  if (mode != store::UndoMode::do_) clearPointerDecorations(state, changeToken);
}

void RelationshipLabelUndoableActionReducer::handleLabelsPositionsReset(
    const RelationshipLabelsPositionsResetAction& action, DocumentState& state, store::UndoMode mode) const {
  RelationshipLabelCaptionMeasurer measurer =
      makeBaseZoomLabelCaptionMeasurer(*context_.textMeasurer, state.canvasState.scale);
  const plexa_model::RelationshipLabelsPositionsResetEffect effect = plexa_model::resetRelationshipLabelsPositions(
      state.diagram, labelActionSpecificationForMode(action, mode), measurer);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, effect.relationshipIdentifiers, effect.labelIdentifiers, changeToken);
  selectRelationshipsAlone(state, effect.relationshipIdentifiers, changeToken);
  clearPointerDecorations(state, changeToken);
}

}  // namespace plexa_core
