#include "plexa_core/store/RelationshipReattachmentActionReduction.h"

#include <optional>
#include <vector>

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/RelationshipReattachmentSession.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_model/operations/RelationshipReattachment.h"

namespace plexa_core {

std::optional<RelationshipReattachmentAction> RelationshipReattachmentAction::fromState(const DocumentState& state) {
  const auto* session = state.interactionState.currentSessionAs<RelationshipReattachmentSession>();
  if (session == nullptr || !session->state.interactiveTarget) return std::nullopt;
  // An end dropped away from every anchor goes back to where it was.
  std::optional<plexa_model::RelationshipInteractiveAnchorTarget> anchorTarget =
      session->state.interactiveTarget->interactiveAnchorTarget();
  if (!anchorTarget) return std::nullopt;
  ForwardSpecification forward{session->parameters.relationshipIdentifier, session->parameters.reattachedEnd,
                               std::move(*anchorTarget)};
  if (!plexa_model::hasRelationshipReattachmentEffect(state.diagram, forward)) return std::nullopt;
  BackwardSpecification backward =
      plexa_model::computeBackwardRelationshipReattachmentSpecification(state.diagram, forward);
  return RelationshipReattachmentAction{std::move(forward), std::move(backward)};
}

void RelationshipReattachmentActionReducer::handle(const RelationshipReattachmentAction& action, DocumentState& state,
                                                   store::UndoMode mode) const {
  const plexa_model::RelationshipReattachmentSpecification specification =
      mode == store::UndoMode::undo
          ? plexa_model::RelationshipReattachmentSpecification::backward(action.backwardSpecification)
          : plexa_model::RelationshipReattachmentSpecification::forward(action.forwardSpecification);
  const plexa_model::RelationshipReattachmentEffect effect =
      plexa_model::reattachRelationship(state.diagram, specification);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, {effect.relationshipIdentifier}, effect.relationshipLabelIdentifiers,
                                      changeToken);
  syncOrderWithDiagram(state.canvasContent, state.diagram, changeToken);
  // The first dispatch follows the session's finish, which already selected the relationship.
  if (mode == store::UndoMode::do_) return;
  setCanvasSelection(
      state, CanvasSelection::ofRelationships(std::vector{action.forwardSpecification.relationshipIdentifier}),
      changeToken);
  clearPointerDecorations(state, changeToken);
}

}  // namespace plexa_core
