#include "plexa_core/interaction/RelationshipRouteAdjustmentSession.h"

#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipHandleCanvasObject.h"
#include "plexa_core/interaction/RelationshipLabelHighlight.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/RelationshipInteractionState.h"
#include "plexa_core/store/RelationshipLabelInteractionState.h"
#include "plexa_model/operations/RelationshipRouteDragAdjustment.h"

namespace plexa_core {

namespace {

void setRouteAdjustmentRelationshipHighlight(vellox::CanvasContent& content,
                                             const toolwerk::IdentifierOf<plexa_model::Relationship>& relationship,
                                             const RelationshipInteractionHighlightState& highlight,
                                             const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier identifier = canvas_object_identifier::relationship(relationship);
  if (!content.containsObject<RelationshipCanvasObject>(identifier)) return;
  content.changeTypedObject<RelationshipCanvasObject>(
      identifier, changeToken,
      [&](RelationshipCanvasObject& object) { object.interactionState().highlightState = highlight; });
}

}  // namespace

void RelationshipRouteAdjustmentSession::adjustCanvasContentForEnter(vellox::CanvasContent& content,
                                                                     const InteractionStateValues& stateValues,
                                                                     const DocumentStrings&,
                                                                     const vellox::CanvasChangeToken& changeToken) const {
  showRelationshipHandle(content, stateValues, changeToken);
  updateRelationshipHighlight(content, changeToken);
  updateHighlightOnRelationshipLabels(content, changeToken);
}

void RelationshipRouteAdjustmentSession::adjustCanvasContentForUpdate(
    vellox::CanvasContent& content, const InteractionStateValues&, const DocumentStrings&,
    const vellox::CanvasChangeToken& changeToken) const {
  updateRelationshipHandle(content, changeToken);
  updateRelationshipHighlight(content, changeToken);
  updateHighlightOnRelationshipLabels(content, changeToken);
}

void RelationshipRouteAdjustmentSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                                    const InteractionStateValues&,
                                                                    const DocumentStrings&,
                                                                    const vellox::CanvasChangeToken& changeToken) const {
  content.removeObject(canvas_object_identifier::relationshipHandle());
  resetRelationshipHighlight(content, changeToken);
  resetHighlightOnRelationshipLabels(content, changeToken);
}

void RelationshipRouteAdjustmentSession::showRelationshipHandle(vellox::CanvasContent& content,
                                                                const InteractionStateValues& stateValues,
                                                                const vellox::CanvasChangeToken& changeToken) const {
  content.appendObject(
      RelationshipHandleCanvasObject(state.handleTarget, RelationshipHandleAppearance::drag,
                                     std::make_shared<const plexa_model::ThemeValues>(stateValues.themeValues),
                                     std::make_shared<const DynamicColorSet>(stateValues.canvasState.dynamicColorSet),
                                     CanvasScaleContext(stateValues.canvasState.scale)),
      canvas_layer::interaction, changeToken);
}

void RelationshipRouteAdjustmentSession::updateRelationshipHandle(vellox::CanvasContent& content,
                                                                  const vellox::CanvasChangeToken& changeToken) const {
  content.changeTypedObject<RelationshipHandleCanvasObject>(
      canvas_object_identifier::relationshipHandle(), changeToken,
      [&](RelationshipHandleCanvasObject& handle) { handle.setTarget(state.handleTarget); });
}

void RelationshipRouteAdjustmentSession::updateRelationshipHighlight(vellox::CanvasContent& content,
                                                                     const vellox::CanvasChangeToken& changeToken) const {
  setRouteAdjustmentRelationshipHighlight(content, parameters.relationshipIdentifier,
                                          RelationshipInteractionHighlightState::dragAdjustment(state.highlight),
                                          changeToken);
}

void RelationshipRouteAdjustmentSession::resetRelationshipHighlight(vellox::CanvasContent& content,
                                                                    const vellox::CanvasChangeToken& changeToken) const {
  setRouteAdjustmentRelationshipHighlight(content, parameters.relationshipIdentifier,
                                          RelationshipInteractionHighlightState::none(), changeToken);
}

void RelationshipRouteAdjustmentSession::updateHighlightOnRelationshipLabels(
    vellox::CanvasContent& content, const vellox::CanvasChangeToken& changeToken) const {
  for (const auto& label : parameters.relationshipLabelIdentifiers) {
    setRelationshipLabelSessionHighlight(
        content, label,
        RelationshipLabelInteractionHighlightState::relatedInteraction(state.identifiersOfCoveredLabels.contains(label)),
        changeToken);
  }
}

void RelationshipRouteAdjustmentSession::resetHighlightOnRelationshipLabels(
    vellox::CanvasContent& content, const vellox::CanvasChangeToken& changeToken) const {
  for (const auto& label : parameters.relationshipLabelIdentifiers)
    setRelationshipLabelSessionHighlight(content, label, RelationshipLabelInteractionHighlightState::none(),
                                         changeToken);
}

void RelationshipRouteAdjustmentSessionReducer::reduce(const RelationshipRouteAdjustmentSessionAction& action,
                                                       DocumentState& state) const {
  using Action = RelationshipRouteAdjustmentSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.relationshipIdentifier, payload.pointerToDraggedPart, state);
  } else if (action.is<Action::Update>()) {
    update(action.as<Action::Update>().dragTarget, state);
  } else {
    finish(state);
  }
}

void RelationshipRouteAdjustmentSessionReducer::begin(
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    const plexa_model::RouteInnerPartPointer& pointerToDraggedPart, DocumentState& state) const {
  // The model first, so that a relationship that is gone leaves selection, hover and cursor alone
  // instead of a route cursor with no session to clear it.
  plexa_model::RelationshipRouteDragAdjustmentInteractionBeginEffect effect =
      plexa_model::beginRelationshipRouteDragAdjustmentInteraction(state.diagram, relationshipIdentifier,
                                                                   pointerToDraggedPart);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  setCanvasSelection(state, CanvasSelection::empty(), changeToken);
  // Before the start: a hover handle on the route has the drag handle's identifier.
  setCanvasHover(state, CanvasHover::none(), changeToken);
  state.canvasState.cursorState.momentaryCursor = Cursor::pointerRouteBody();
  RelationshipRouteAdjustmentSession session(
      RelationshipRouteAdjustmentSessionParameters{relationshipIdentifier, pointerToDraggedPart,
                                                   std::move(effect.identifiersOfAttachedLabels),
                                                   std::move(effect.initialGeometry),
                                                   InteractiveOrdering{std::move(effect.orderChange)}},
      RelationshipRouteAdjustmentSessionState{std::move(effect.initialHandleTarget), std::move(effect.initialHighlight),
                                              std::nullopt, std::nullopt, std::nullopt,
                                              std::move(effect.identifiersOfCoveredLabels)});
  startInteraction(state, std::move(session), context_.strings, changeToken);
}

void RelationshipRouteAdjustmentSessionReducer::update(const plexa_model::GridPoint& dragTarget,
                                                       DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipRouteAdjustmentSession>();
  if (running == nullptr) return;
  const plexa_model::RouteDragAdjustment dragAdjustment(running->parameters.pointerToDraggedPart, dragTarget);
  const plexa_model::RouteDragAdjustmentOptions options{
      !state.debugState.disableLoopsRemovalForRelationshipRouteAdjustment};
  // The handler sends one update per drag event, most of them within the same grid cell.
  if (running->state.dragAdjustment == dragAdjustment && running->state.dragAdjustmentOptions == options) return;
  plexa_model::RelationshipRouteDragAdjustmentInteractionUpdateEffect effect =
      plexa_model::updateRelationshipRouteDragAdjustmentInteraction(
          state.diagram, running->parameters.relationshipIdentifier, dragAdjustment, options);
  InteractiveGeometry geometry = InteractiveGeometry::make(std::move(effect.geometryChange), {}, state.diagram);
  updateInteractionSession<RelationshipRouteAdjustmentSession>(
      state, context_.strings, context_.changeToken(), [&](RelationshipRouteAdjustmentSessionState& sessionState) {
        sessionState.interactiveGeometry = std::move(geometry);
        sessionState.handleTarget = std::move(effect.handleTarget);
        sessionState.highlight = std::move(effect.highlight);
        sessionState.identifiersOfCoveredLabels = std::move(effect.identifiersOfCoveredLabels);
        sessionState.dragAdjustment = dragAdjustment;
        sessionState.dragAdjustmentOptions = options;
      });
}

void RelationshipRouteAdjustmentSessionReducer::finish(DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipRouteAdjustmentSession>();
  if (running == nullptr) return;
  const toolwerk::IdentifierOf<plexa_model::Relationship> relationship = running->parameters.relationshipIdentifier;
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  state.canvasState.cursorState.momentaryCursor.reset();
  terminateInteraction(state, changeToken);
  // A command may have removed the relationship during the drag: the gesture still ends, and the
  // selection, which no longer holds it, stays as the removal left it.
  if (state.diagram.containsRelationship(relationship))
    setCanvasSelection(state, CanvasSelection::ofRelationships(std::vector{relationship}), changeToken);
}

}  // namespace plexa_core
