#include "plexa_core/events/RelationshipLabelInsertionEventHandler.h"

#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {

DocumentRegularAction RelationshipLabelInsertionEventHandlerActionsBuilder::buildSessionBeginAction(
    const DocumentState&) const {
  return RelationshipLabelInsertionSessionAction::begin(relationshipIdentifier_, labelPosition_).wrapped();
}

DocumentRegularAction RelationshipLabelInsertionEventHandlerActionsBuilder::buildSessionUpdateAction(
    const DocumentState&, const std::string& newString) const {
  return RelationshipLabelInsertionSessionAction::update(plexa_model::RelationshipLabelCaption(newString)).wrapped();
}

DocumentRegularAction RelationshipLabelInsertionEventHandlerActionsBuilder::buildSessionFinishAction(
    const DocumentState&) const {
  return RelationshipLabelInsertionSessionAction::finish().wrapped();
}

std::optional<DocumentUndoableAction> RelationshipLabelInsertionEventHandlerActionsBuilder::buildCommitAction(
    const DocumentState& state) const {
  const auto* session = state.interactionState.currentSessionAs<RelationshipLabelInsertionSession>();
  if (session == nullptr || session->state.caption.isEmpty()) return std::nullopt;
  // Relationship and caption come from the running session, not from this builder.
  return RelationshipLabelInsertionAction{toolwerk::IdentifierOf<plexa_model::RelationshipLabel>(uuidGenerator_->generate()),
                                          session->parameters.relationshipIdentifier,
                                          plexa_model::RelationshipLabelPosition::body, session->state.caption}
      .wrapped();
}

}  // namespace plexa_core
