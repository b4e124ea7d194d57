#include "plexa_core/interaction/MovementSession.h"

#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/operations/ObjectsMovement.h"

namespace plexa_core {

namespace {

void setMovedElementHighlight(vellox::CanvasContent& content,
                              const plexa_model::Diagram::ElementIdentifierSet& elementIdentifiers,
                              ElementInteractionHighlightState highlight, const vellox::CanvasChangeToken& changeToken) {
  for (const auto& elementIdentifier : elementIdentifiers) {
    const vellox::CanvasObjectIdentifier identifier = canvas_object_identifier::element(elementIdentifier);
    if (!content.containsObject(identifier)) continue;
    content.changeTypedObject<ElementCanvasObject>(
        identifier, changeToken, [&](ElementCanvasObject& object) { object.interactionState().highlightState = highlight; });
  }
}

void setMovedLabelHighlight(vellox::CanvasContent& content,
                            const plexa_model::Diagram::RelationshipLabelIdentifierSet& labelIdentifiers,
                            const RelationshipLabelInteractionHighlightState& highlight,
                            const vellox::CanvasChangeToken& changeToken) {
  for (const auto& labelIdentifier : labelIdentifiers) {
    const vellox::CanvasObjectIdentifier identifier = canvas_object_identifier::relationshipLabel(labelIdentifier);
    if (!content.containsObject(identifier)) continue;
    content.changeTypedObject<RelationshipLabelCanvasObject>(
        identifier, changeToken,
        [&](RelationshipLabelCanvasObject& object) { object.interactionState().highlightState = highlight; });
  }
}

void setFollowingRelationshipHighlight(vellox::CanvasContent& content,
                                       const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
                                       const RelationshipInteractionHighlightState& highlight,
                                       const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier identifier = canvas_object_identifier::relationship(relationshipIdentifier);
  if (!content.containsObject(identifier)) return;
  content.changeTypedObject<RelationshipCanvasObject>(
      identifier, changeToken,
      [&](RelationshipCanvasObject& object) { object.interactionState().highlightState = highlight; });
}

}  // namespace

void MovementSession::adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues&,
                                                  const DocumentStrings&,
                                                  const vellox::CanvasChangeToken& changeToken) const {
  setMovedElementHighlight(content, parameters.identifiersOfMovedElements, ElementInteractionHighlightState::movement,
                           changeToken);
  setMovedLabelHighlight(content, parameters.relationshipLabelIdentifiers,
                         RelationshipLabelInteractionHighlightState::relatedInteraction(false), changeToken);
}

void MovementSession::adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues&,
                                                   const DocumentStrings&,
                                                   const vellox::CanvasChangeToken& changeToken) const {
  for (const auto& [relationshipIdentifier, collapsedPaths] : state.relationshipIdentifiersToCollapsedPaths)
    setFollowingRelationshipHighlight(content, relationshipIdentifier,
                                      RelationshipInteractionHighlightState::dragAttachedElement(collapsedPaths),
                                      changeToken);
}

void MovementSession::adjustCanvasContentForExit(vellox::CanvasContent& content, const InteractionStateValues&,
                                                 const DocumentStrings&,
                                                 const vellox::CanvasChangeToken& changeToken) const {
  setMovedElementHighlight(content, parameters.identifiersOfMovedElements, ElementInteractionHighlightState::none,
                           changeToken);
  for (const auto& relationshipIdentifier : state.highlightedRelationshipIdentifiers)
    setFollowingRelationshipHighlight(content, relationshipIdentifier, RelationshipInteractionHighlightState::none(),
                                      changeToken);
  setMovedLabelHighlight(content, parameters.relationshipLabelIdentifiers,
                         RelationshipLabelInteractionHighlightState::none(), changeToken);
}

void MovementSessionReducer::reduce(const MovementSessionAction& action, DocumentState& state) const {
  if (action.is<MovementSessionAction::Begin>()) {
    handleBegin(action.as<MovementSessionAction::Begin>(), state);
  } else if (action.is<MovementSessionAction::Update>()) {
    handleUpdate(action.as<MovementSessionAction::Update>().delta, state);
  } else {
    handleFinish(state);
  }
}

void MovementSessionReducer::handleBegin(const MovementSessionAction::Begin& begin, DocumentState& state) const {
  setCanvasSelection(state, CanvasSelection::empty(), changeToken_());
  setCanvasHover(state, CanvasHover::none(), changeToken_());
  hideHoverMenu(state, changeToken_());
  plexa_model::ObjectsMovementInteractionBeginEffect effect =
      plexa_model::beginObjectsMovementInteraction(state.diagram, begin.elementIdentifiers);
  MovementSession session(
      MovementSessionParameters{begin.identifierOfDraggedElement, begin.elementIdentifiers,
                                std::move(effect.relationshipLabelIdentifiers),
                                InteractiveOrdering{std::move(effect.orderChange)}},
      MovementSessionState{});
  startInteraction(state, std::move(session), strings_, changeToken_());
}

void MovementSessionReducer::handleUpdate(const plexa_model::GridVector& newDelta, DocumentState& state) const {
  const MovementSession* running = state.interactionState.currentSessionAs<MovementSession>();
  if (running == nullptr) return;
  plexa_model::ObjectsMovementInteractionUpdateEffect effect = plexa_model::updateObjectsMovementInteraction(
      state.diagram, running->parameters.identifiersOfMovedElements, newDelta);
  InteractiveGeometry geometry = InteractiveGeometry::make(std::move(effect.geometryChange), {}, state.diagram);
  updateInteractionSession<MovementSession>(state, strings_, changeToken_(), [&](MovementSessionState& sessionState) {
    sessionState.interactiveGeometry = std::move(geometry);
    sessionState.delta = newDelta;
    for (const auto& entry : effect.relationshipIdentifiersToCollapsedPaths)
      sessionState.highlightedRelationshipIdentifiers.insert(entry.first);
    sessionState.relationshipIdentifiersToCollapsedPaths = std::move(effect.relationshipIdentifiersToCollapsedPaths);
  });
}

void MovementSessionReducer::handleFinish(DocumentState& state) const {
  const MovementSession* running = state.interactionState.currentSessionAs<MovementSession>();
  if (running == nullptr) return;
  const toolwerk::IdentifierOf<plexa_model::Element> draggedElement = running->parameters.identifierOfDraggedElement;
  terminateInteraction(state, changeToken_());
  setCanvasHover(state, CanvasHover::element(ElementHover{draggedElement}), changeToken_());
  setHoverMenuDisplayState(
      state, CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(draggedElement), CanvasHoverMenuTrigger::direct},
      changeToken_());
}

}  // namespace plexa_core
