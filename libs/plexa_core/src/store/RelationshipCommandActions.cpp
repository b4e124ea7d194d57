// The relationship commands' actions built from the selection: routes reset, reversal and the
// three end locks. Selected elements never count, nor selected relationships the diagram lacks.

#include <optional>
#include <utility>

#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SelectedRelationships.h"
#include "plexa_model/operations/RelationshipEndLocking.h"
#include "plexa_model/operations/RelationshipPositionResets.h"
#include "plexa_model/operations/RelationshipReversal.h"

namespace plexa_core {

namespace {

// The one selected relationship, or none when the selection holds fewer or more.
std::optional<plexa_model::Diagram::RelationshipIdentifier> singleSelectedRelationshipForLock(
    const DocumentState& state) {
  const auto relationships = selectedRelationshipsInDiagram(state);
  if (relationships.size() != 1) return std::nullopt;
  return *relationships.begin();
}

RelationshipsLockAction lockActionWithBackwardFromState(plexa_model::RelationshipsLockForwardSpecification forward,
                                                        const DocumentState& state) {
  plexa_model::RelationshipsLockBackwardSpecification backward =
      plexa_model::computeBackwardRelationshipsLockSpecification(state.diagram, forward);
  return RelationshipsLockAction{std::move(forward), std::move(backward)};
}

}  // namespace

std::optional<RelationshipsRoutesResetAction> RelationshipsRoutesResetAction::fromState(const DocumentState& state) {
  auto relationships = selectedRelationshipsInDiagram(state);
  if (relationships.empty()) return std::nullopt;
  ForwardSpecification forward{std::move(relationships)};
  BackwardSpecification backward = plexa_model::computeBackwardRelationshipRoutesResetSpecification(state.diagram, forward);
  return RelationshipsRoutesResetAction{std::move(forward), std::move(backward)};
}

std::optional<RelationshipsReversalAction> RelationshipsReversalAction::fromState(const DocumentState& state) {
  auto relationships = selectedRelationshipsInDiagram(state);
  if (relationships.empty()) return std::nullopt;
  ForwardSpecification forward{std::move(relationships)};
  BackwardSpecification backward = plexa_model::computeBackwardRelationshipReversalSpecification(state.diagram, forward);
  return RelationshipsReversalAction{std::move(forward), std::move(backward)};
}

std::optional<RelationshipsLockAction> RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(
    plexa_model::RelationshipEnd end, const DocumentState& state) {
  const auto relationship = singleSelectedRelationshipForLock(state);
  if (!relationship) return std::nullopt;
  const plexa_model::Attachment& attachment = state.diagram.loadAttachment(*relationship, end);
  const plexa_model::RelationshipEndLockOperation operation =
      plexa_model::relationshipEndLockOperationForTransitionFrom(attachment.kind);
  return lockActionWithBackwardFromState(
      ForwardSpecification::forSingleRelationshipIdentifiedBy(*relationship, {end}, operation), state);
}

std::optional<RelationshipsLockAction> RelationshipsLockAction::applyingOperationToBothEndsOfSingleSelectedRelationship(
    plexa_model::RelationshipEndLockOperation operation, const DocumentState& state) {
  const auto relationship = singleSelectedRelationshipForLock(state);
  if (!relationship) return std::nullopt;
  return lockActionWithBackwardFromState(
      ForwardSpecification::forSingleRelationshipIdentifiedBy(*relationship, plexa_model::bothRelationshipEnds(),
                                                              operation),
      state);
}

std::optional<RelationshipsLockAction> RelationshipsLockAction::applyingOperationToBothEndsOfAllSelectedRelationships(
    plexa_model::RelationshipEndLockOperation operation, const DocumentState& state) {
  const auto relationships = selectedRelationshipsInDiagram(state);
  if (relationships.empty()) return std::nullopt;
  return lockActionWithBackwardFromState(
      ForwardSpecification::forMultipleRelationshipsIndentifiedBy(relationships,
                                                                  operation),
      state);
}

}  // namespace plexa_core
