#include "plexa_core/store/RelationshipRouteAdjustmentActionReduction.h"

#include <vector>

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/RelationshipRouteAdjustmentSession.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_model/operations/RelationshipRouteDragAdjustment.h"

namespace plexa_core {

std::optional<RelationshipRouteAdjustmentAction> RelationshipRouteAdjustmentAction::fromState(
    const DocumentState& state) {
  const auto* session = state.interactionState.currentSessionAs<RelationshipRouteAdjustmentSession>();
  if (session == nullptr) return std::nullopt;
  // A press and release without a drag records no step.
  if (!session->state.dragAdjustment || !session->state.dragAdjustmentOptions) return std::nullopt;
  ForwardSpecification forward{session->parameters.relationshipIdentifier, *session->state.dragAdjustment,
                               *session->state.dragAdjustmentOptions};
  BackwardSpecification backward =
      plexa_model::computeBackwardRelationshipRouteDragAdjustmentSpecification(state.diagram, forward);
  return RelationshipRouteAdjustmentAction{std::move(forward), std::move(backward)};
}

void RelationshipRouteAdjustmentActionReducer::handle(const RelationshipRouteAdjustmentAction& action,
                                                      DocumentState& state, store::UndoMode mode) const {
  const plexa_model::RelationshipRouteDragAdjustmentSpecification specification =
      mode == store::UndoMode::undo
          ? plexa_model::RelationshipRouteDragAdjustmentSpecification::backward(action.backwardSpecification)
          : plexa_model::RelationshipRouteDragAdjustmentSpecification::forward(action.forwardSpecification);
  const plexa_model::RelationshipRouteDragAdjustmentEffect effect =
      plexa_model::adjustRelationshipRoute(state.diagram, specification);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, {effect.relationshipIdentifier}, effect.relationshipLabelIdentifiers,
                                      changeToken);
  syncOrderWithDiagram(state.canvasContent, state.diagram, changeToken);
  if (mode == store::UndoMode::do_) return;
  setCanvasSelection(state, CanvasSelection::ofRelationships(std::vector{action.forwardSpecification.relationshipIdentifier}),
                     changeToken);
  clearPointerDecorations(state, changeToken);
}

}  // namespace plexa_core
