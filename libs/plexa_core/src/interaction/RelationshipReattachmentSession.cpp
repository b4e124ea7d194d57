#include "plexa_core/interaction/RelationshipReattachmentSession.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipHandleCanvasObject.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/interaction/RelationshipLabelHighlight.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/DocumentStateAttachmentOverlay.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/RelationshipInteractionState.h"
#include "plexa_core/store/RelationshipLabelInteractionState.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/operations/RelationshipReattachment.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {

namespace {

// Marks the reattached relationship's object; a relationship without one is left alone.
void setReattachedRelationshipHighlight(vellox::CanvasContent& content,
                                        const toolwerk::IdentifierOf<plexa_model::Relationship>& relationship,
                                        const RelationshipInteractionHighlightState& highlight,
                                        const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier identifier = canvas_object_identifier::relationship(relationship);
  if (!content.containsObject<RelationshipCanvasObject>(identifier)) return;
  content.changeTypedObject<RelationshipCanvasObject>(
      identifier, changeToken,
      [&](RelationshipCanvasObject& object) { object.interactionState().highlightState = highlight; });
}

void setReattachedRelationshipLabelsHighlight(vellox::CanvasContent& content,
                                              const RelationshipReattachmentSessionParameters& parameters,
                                              const RelationshipLabelInteractionHighlightState& highlight,
                                              const vellox::CanvasChangeToken& changeToken) {
  for (const auto& label : parameters.relationshipLabelIdentifiers)
    setRelationshipLabelSessionHighlight(content, label, highlight, changeToken);
}

// The live geometry of a begin or update effect: its end descriptors keyed by the ends of the
// session's relationship. Throws what the diagram throws for missing objects.
InteractiveGeometry reattachmentInteractiveGeometry(
    const plexa_model::Diagram& diagram, const toolwerk::IdentifierOf<plexa_model::Relationship>& relationship,
    plexa_model::ObjectsGeometryChange geometryChange,
    const plexa_model::RelationshipEndsToInteractiveAttachmentDescriptors& endsToAttachmentDescriptors) {
  std::unordered_map<plexa_model::RelationshipEndPointer, plexa_model::RelationshipEndInteractiveAttachmentDescriptor>
      descriptors;
  descriptors.reserve(endsToAttachmentDescriptors.size());
  for (const auto& [end, descriptor] : endsToAttachmentDescriptors)
    descriptors.emplace(plexa_model::RelationshipEndPointer(relationship, end), descriptor);
  return InteractiveGeometry::make(std::move(geometryChange), descriptors, diagram);
}

}  // namespace

std::optional<RelationshipReattachmentSessionAction> RelationshipReattachmentSessionAction::forMouseDrag(
    const vellox::Point& position, const vellox::Canvas& canvas,
    const RelationshipReattachmentSessionState& currentSessionState, const DocumentState& state,
    const std::optional<ElementAttachmentOverlayDisplayAction>& attachmentOverlayAction) {
  // The overlay appears in this event: the anchors under the pointer are not hit-testable yet.
  if (attachmentOverlayAction && attachmentOverlayAction->is<ElementAttachmentOverlayDisplayAction::Show>())
    return std::nullopt;
  const std::optional<vellox::AnyHitArea> hitArea =
      vellox::hitTest(canvas, position, hit_test_constraint::elementAttachmentOverlayInteractiveAnchorsOnly());
  const auto* anchor = hitArea ? hitArea->getIf<ElementAttachmentOverlayInteractiveAnchorHitArea>() : nullptr;
  plexa_model::RelationshipInteractiveTarget target = [&] {
    if (anchor != nullptr)
      return plexa_model::RelationshipInteractiveTarget::anchor(
          plexa_model::RelationshipInteractiveAnchorTarget{anchor->interactiveAnchorPointer});
    const CanvasToGridConvertor convertor(state.canvasState.scale, CanvasToGridRounding::toNearestOrEven());
    return plexa_model::RelationshipInteractiveTarget::mousePoint(
        plexa_model::GridPoint(convertor.convert(position.x), convertor.convert(position.y)));
  }();
  if (currentSessionState.interactiveTarget == target) return std::nullopt;
  return updateTarget(std::move(target));
}

void RelationshipReattachmentSession::adjustCanvasContentForEnter(vellox::CanvasContent& content,
                                                                  const InteractionStateValues& stateValues,
                                                                  const DocumentStrings&,
                                                                  const vellox::CanvasChangeToken& changeToken) const {
  content.appendObject(RelationshipHandleCanvasObject(
                           state.handleTarget, RelationshipHandleAppearance::drag,
                           std::make_shared<const plexa_model::ThemeValues>(stateValues.themeValues),
                           std::make_shared<const DynamicColorSet>(stateValues.canvasState.dynamicColorSet),
                           CanvasScaleContext(stateValues.canvasState.scale)),
                       canvas_layer::interaction, changeToken);
  setReattachedRelationshipHighlight(content, parameters.relationshipIdentifier,
                                     RelationshipInteractionHighlightState::dragReattachment(state.highlight),
                                     changeToken);
  setReattachedRelationshipLabelsHighlight(content, parameters,
                                           RelationshipLabelInteractionHighlightState::relatedInteraction(false),
                                           changeToken);
}

void RelationshipReattachmentSession::adjustCanvasContentForUpdate(vellox::CanvasContent& content,
                                                                   const InteractionStateValues&,
                                                                   const DocumentStrings&,
                                                                   const vellox::CanvasChangeToken& changeToken) const {
  content.changeTypedObject<RelationshipHandleCanvasObject>(
      canvas_object_identifier::relationshipHandle(), changeToken,
      [&](RelationshipHandleCanvasObject& handle) { handle.setTarget(state.handleTarget); });
  setReattachedRelationshipHighlight(content, parameters.relationshipIdentifier,
                                     RelationshipInteractionHighlightState::dragReattachment(state.highlight),
                                     changeToken);
}

void RelationshipReattachmentSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                                 const InteractionStateValues&, const DocumentStrings&,
                                                                 const vellox::CanvasChangeToken& changeToken) const {
  content.removeObject(canvas_object_identifier::relationshipHandle());
  setReattachedRelationshipHighlight(content, parameters.relationshipIdentifier,
                                     RelationshipInteractionHighlightState::none(), changeToken);
  setReattachedRelationshipLabelsHighlight(content, parameters, RelationshipLabelInteractionHighlightState::none(),
                                           changeToken);
}

void RelationshipReattachmentSessionReducer::reduce(const RelationshipReattachmentSessionAction& action,
                                                    DocumentState& state) const {
  using Action = RelationshipReattachmentSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.relationshipIdentifier, payload.reattachedEnd, state);
  } else if (action.is<Action::UpdateTarget>()) {
    updateTarget(action.as<Action::UpdateTarget>().target, state);
  } else {
    finish(state);
  }
}

void RelationshipReattachmentSessionReducer::begin(
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    plexa_model::RelationshipEnd reattachedEnd, DocumentState& state) const {
  // The model first: a drag of an end that cannot be reattached must not clear the selection and
  // leave a route cursor behind with no session to clear it.
  plexa_model::RelationshipReattachmentInteractionBeginEffect effect =
      plexa_model::beginRelationshipReattachmentInteraction(state.diagram, relationshipIdentifier, reattachedEnd);
  InteractiveGeometry geometry = reattachmentInteractiveGeometry(
      state.diagram, relationshipIdentifier, std::move(effect.geometryChange), effect.endsToAttachmentDescriptors);

  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  setCanvasSelection(state, CanvasSelection::empty(), changeToken);
  // Also takes away a hover handle shown on the grabbed end: the drag handle has its identifier.
  setCanvasHover(state, CanvasHover::none(), changeToken);
  state.canvasState.cursorState.momentaryCursor = Cursor::pointerRouteHead();
  RelationshipReattachmentSession session(
      RelationshipReattachmentSessionParameters{relationshipIdentifier, reattachedEnd,
                                                std::move(effect.relationshipLabelIdentifiers),
                                                InteractiveOrdering{std::move(effect.orderChange)}},
      RelationshipReattachmentSessionState{std::move(geometry), std::move(effect.initialHandleTarget), std::nullopt,
                                           std::nullopt});
  startInteraction(state, std::move(session), context_.strings, changeToken);
}

void RelationshipReattachmentSessionReducer::updateTarget(const plexa_model::RelationshipInteractiveTarget& target,
                                                          DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipReattachmentSession>();
  if (running == nullptr) return;
  const toolwerk::IdentifierOf<plexa_model::Relationship> relationship = running->parameters.relationshipIdentifier;
  plexa_model::RelationshipReattachmentInteractionUpdateEffect effect =
      plexa_model::updateRelationshipReattachmentInteraction(state.diagram, relationship,
                                                             running->parameters.reattachedEnd, target);
  InteractiveGeometry geometry = reattachmentInteractiveGeometry(state.diagram, relationship,
                                                                 std::move(effect.geometryChange),
                                                                 effect.endsToAttachmentDescriptors);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  updateInteractionSession<RelationshipReattachmentSession>(
      state, context_.strings, changeToken, [&](RelationshipReattachmentSessionState& sessionState) {
        sessionState.interactiveGeometry = std::move(geometry);
        sessionState.handleTarget = std::move(effect.handleTarget);
        sessionState.interactiveTarget = target;
        sessionState.highlight = std::move(effect.highlight);
      });
  const std::optional<plexa_model::RelationshipInteractiveAnchorTarget> anchorTarget = target.interactiveAnchorTarget();
  setElementAttachmentOverlayCoveredAnchor(
      state,
      anchorTarget ? std::optional(anchorTarget->interactiveAnchorPointer.interactiveAnchor) : std::nullopt,
      changeToken);
}

void RelationshipReattachmentSessionReducer::finish(DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipReattachmentSession>();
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
