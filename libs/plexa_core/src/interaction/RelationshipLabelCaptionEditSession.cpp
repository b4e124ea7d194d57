#include "plexa_core/interaction/RelationshipLabelCaptionEditSession.h"

#include <vector>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/interaction/RelationshipLabelCaptionMeasurement.h"
#include "plexa_core/interaction/RelationshipLabelHighlight.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/RelationshipLabelInteractionState.h"
#include "plexa_model/operations/RelationshipLabelCaptionEdit.h"

namespace plexa_core {

void RelationshipLabelCaptionEditSession::adjustCanvasContentForEnter(
    vellox::CanvasContent& content, const InteractionStateValues&, const DocumentStrings&,
    const vellox::CanvasChangeToken& changeToken) const {
  setRelationshipLabelSessionHighlight(content, parameters.labelIdentifier,
                                       RelationshipLabelInteractionHighlightState::editing(), changeToken);
}

void RelationshipLabelCaptionEditSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                                     const InteractionStateValues&,
                                                                     const DocumentStrings&,
                                                                     const vellox::CanvasChangeToken& changeToken) const {
  setRelationshipLabelSessionHighlight(content, parameters.labelIdentifier,
                                       RelationshipLabelInteractionHighlightState::none(), changeToken);
}

void RelationshipLabelCaptionEditSessionReducer::reduce(const RelationshipLabelCaptionEditSessionAction& action,
                                                        DocumentState& state) const {
  using Action = RelationshipLabelCaptionEditSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.relationshipIdentifier, payload.labelIdentifier, payload.initialCaption, state);
  } else if (action.is<Action::Update>()) {
    update(action.as<Action::Update>().newCaption, state);
  } else {
    finish(state);
  }
}

void RelationshipLabelCaptionEditSessionReducer::begin(
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& labelIdentifier,
    const plexa_model::RelationshipLabelCaption& initialCaption, DocumentState& state) const {
  RelationshipLabelCaptionMeasurer measurer =
      makeBaseZoomLabelCaptionMeasurer(*context_.textMeasurer, state.canvasState.scale);
  plexa_model::RelationshipLabelCaptionEditInteractionBeginEffect effect =
      plexa_model::beginRelationshipLabelCaptionEditInteraction(state.diagram, labelIdentifier, initialCaption,
                                                                measurer);
  InteractiveGeometry geometry = InteractiveGeometry::make(std::move(effect.geometryChange), {}, state.diagram);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  setCanvasSelection(state, CanvasSelection::empty(), changeToken);
  clearPointerDecorations(state, changeToken);
  RelationshipLabelCaptionEditSession session(
      RelationshipLabelCaptionEditSessionParameters{relationshipIdentifier, labelIdentifier,
                                                    InteractiveOrdering{std::move(effect.orderChange)}},
      RelationshipLabelCaptionEditSessionState{std::move(geometry), std::nullopt});
  startInteraction(state, std::move(session), context_.strings, changeToken);
}

void RelationshipLabelCaptionEditSessionReducer::update(const plexa_model::RelationshipLabelCaption& newCaption,
                                                        DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipLabelCaptionEditSession>();
  if (running == nullptr) return;
  RelationshipLabelCaptionMeasurer measurer =
      makeBaseZoomLabelCaptionMeasurer(*context_.textMeasurer, state.canvasState.scale);
  plexa_model::RelationshipLabelCaptionEditInteractionUpdateEffect effect =
      plexa_model::updateRelationshipLabelCaptionEditInteraction(state.diagram, running->parameters.labelIdentifier,
                                                                 newCaption, measurer);
  InteractiveGeometry geometry = InteractiveGeometry::make(std::move(effect.geometryChange), {}, state.diagram);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  clearPointerDecorations(state, changeToken);
  updateInteractionSession<RelationshipLabelCaptionEditSession>(
      state, context_.strings, changeToken, [&](RelationshipLabelCaptionEditSessionState& sessionState) {
        sessionState.interactiveGeometry = std::move(geometry);
        sessionState.newCaption = newCaption;
      });
}

void RelationshipLabelCaptionEditSessionReducer::finish(DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipLabelCaptionEditSession>();
  if (running == nullptr) return;
  const toolwerk::IdentifierOf<plexa_model::Relationship> relationship = running->parameters.relationshipIdentifier;
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  terminateInteraction(state, changeToken);
  setCanvasSelection(state, CanvasSelection::ofRelationships(std::vector{relationship}), changeToken);
}

}  // namespace plexa_core
