#include "plexa_core/events/RelationshipLabelCaptionEditEventHandler.h"

#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/operations/RelationshipLabelCaptionEdit.h"

namespace plexa_core {

DocumentRegularAction RelationshipLabelCaptionEditEventHandlerActionsBuilder::buildSessionBeginAction(
    const DocumentState& state) const {
  const plexa_model::RelationshipLabel& label = state.diagram.loadRelationshipLabel(labelIdentifier_);
  return RelationshipLabelCaptionEditSessionAction::begin(relationshipIdentifier_, labelIdentifier_, label.caption)
      .wrapped();
}

DocumentRegularAction RelationshipLabelCaptionEditEventHandlerActionsBuilder::buildSessionUpdateAction(
    const DocumentState&, const std::string& newString) const {
  return RelationshipLabelCaptionEditSessionAction::update(plexa_model::RelationshipLabelCaption(newString)).wrapped();
}

DocumentRegularAction RelationshipLabelCaptionEditEventHandlerActionsBuilder::buildSessionFinishAction(
    const DocumentState&) const {
  return RelationshipLabelCaptionEditSessionAction::finish().wrapped();
}

std::optional<DocumentUndoableAction> RelationshipLabelCaptionEditEventHandlerActionsBuilder::buildCommitAction(
    const DocumentState& state) const {
  const auto* session = state.interactionState.currentSessionAs<RelationshipLabelCaptionEditSession>();
  if (session == nullptr || !session->state.newCaption) return std::nullopt;
  const LabelIdentifier& label = session->parameters.labelIdentifier;
  // An emptied caption removes the label.
  if (session->state.newCaption->isEmpty()) return RelationshipLabelsRemovalAction::forLabel(label, state).wrapped();
  plexa_model::RelationshipLabelCaptionEditForwardSpecification forward{label, *session->state.newCaption};
  plexa_model::RelationshipLabelCaptionEditBackwardSpecification backward =
      plexa_model::computeBackwardRelationshipLabelCaptionEditSpecification(state.diagram, forward);
  return RelationshipLabelCaptionEditAction{std::move(forward), std::move(backward)}.wrapped();
}

}  // namespace plexa_core
