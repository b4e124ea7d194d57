#include "plexa_core/interaction/RelationshipLabelMovementSession.h"

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/interaction/RelationshipLabelHighlight.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/RelationshipLabelInteractionState.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/operations/RelationshipLabelMovement.h"

namespace plexa_core {

void RelationshipLabelMovementSession::adjustCanvasContentForEnter(vellox::CanvasContent& content,
                                                                   const InteractionStateValues&,
                                                                   const DocumentStrings&,
                                                                   const vellox::CanvasChangeToken& changeToken) const {
  setRelationshipLabelSessionHighlight(content, parameters.labelIdentifier,
                                       RelationshipLabelInteractionHighlightState::movement(), changeToken);
}

void RelationshipLabelMovementSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                                  const InteractionStateValues&,
                                                                  const DocumentStrings&,
                                                                  const vellox::CanvasChangeToken& changeToken) const {
  setRelationshipLabelSessionHighlight(content, parameters.labelIdentifier,
                                       RelationshipLabelInteractionHighlightState::none(), changeToken);
}

void RelationshipLabelMovementSessionReducer::reduce(const RelationshipLabelMovementSessionAction& action,
                                                     DocumentState& state) const {
  using Action = RelationshipLabelMovementSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.relationshipIdentifier, payload.labelIdentifier, state);
  } else if (action.is<Action::Update>()) {
    update(action.as<Action::Update>().delta, state);
  } else {
    finish(state);
  }
}

void RelationshipLabelMovementSessionReducer::begin(
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& labelIdentifier, DocumentState& state) const {
  // The model's begin answers a missing label with an empty ordering; a drag of a label that is
  // gone must not clear the selection and start a session of nothing.
  if (!state.diagram.containsRelationshipLabel(labelIdentifier))
    throw plexa_model::DiagramError::relationshipLabelMissing(labelIdentifier);
  plexa_model::RelationshipLabelMovementInteractionBeginEffect effect =
      plexa_model::beginRelationshipLabelMovementInteraction(state.diagram, labelIdentifier);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  setCanvasSelection(state, CanvasSelection::empty(), changeToken);
  clearPointerDecorations(state, changeToken);
  RelationshipLabelMovementSession session(
      RelationshipLabelMovementSessionParameters{relationshipIdentifier, labelIdentifier,
                                                 InteractiveOrdering{std::move(effect.orderChange)}},
      RelationshipLabelMovementSessionState{});
  startInteraction(state, std::move(session), context_.strings, changeToken);
}

void RelationshipLabelMovementSessionReducer::update(const plexa_model::SubGridVector& newDelta,
                                                     DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipLabelMovementSession>();
  if (running == nullptr) return;
  plexa_model::RelationshipLabelMovementInteractionUpdateEffect effect =
      plexa_model::updateRelationshipLabelMovementInteraction(state.diagram, running->parameters.labelIdentifier,
                                                              newDelta);
  InteractiveGeometry geometry = InteractiveGeometry::make(std::move(effect.geometryChange), {}, state.diagram);
  updateInteractionSession<RelationshipLabelMovementSession>(
      state, context_.strings, context_.changeToken(), [&](RelationshipLabelMovementSessionState& sessionState) {
        sessionState.interactiveGeometry = std::move(geometry);
        sessionState.delta = newDelta;
      });
}

void RelationshipLabelMovementSessionReducer::finish(DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipLabelMovementSession>();
  if (running == nullptr) return;
  const toolwerk::IdentifierOf<plexa_model::RelationshipLabel> label = running->parameters.labelIdentifier;
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  terminateInteraction(state, changeToken);
  setCanvasHover(state, CanvasHover::relationshipLabel(RelationshipLabelHover{label}), changeToken);
}

}  // namespace plexa_core
