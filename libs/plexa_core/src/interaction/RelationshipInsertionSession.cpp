#include "plexa_core/interaction/RelationshipInsertionSession.h"

#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"
#include "plexa_core/canvas/RelationshipPreviewCanvasObject.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/DocumentStateAttachmentOverlay.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/ElementAnchorPoints.h"
#include "plexa_model/diagram/RelationshipInitialGeometry.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/routes/RelationshipInteractionTargets.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {

namespace {

using InsertionTypeDescriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType>;

plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor insertionAnchorDescriptor(
    const plexa_model::Diagram& diagram, const plexa_model::ElementInteractiveAnchorPointer& pointer) {
  return plexa_model::computeInteractiveAnchorAttachmentDescriptor(diagram, pointer,
                                                                    plexa_model::ObjectsGeometryChange::empty());
}

}  // namespace

// ---- The session ----------------------------------------------------------------------------

plexa_model::RelationshipEndInteractiveAttachmentDescriptor RelationshipInsertionSession::loadTargetAttachmentDescriptor(
    const plexa_model::Diagram& diagram) const {
  const std::optional<plexa_model::RelationshipInteractiveAnchorTarget> anchorTarget =
      plexa_model::interactiveAnchorTarget(state.target);
  if (!anchorTarget) return plexa_model::RelationshipEndInteractiveAttachmentDescriptor::detached();
  return plexa_model::RelationshipEndInteractiveAttachmentDescriptor::attached(
      insertionAnchorDescriptor(diagram, anchorTarget->interactiveAnchorPointer));
}

RelationshipPreviewDescriptor RelationshipInsertionSession::makePreviewDescriptor(
    const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings) const {
  // The type first: a type the diagram lacks is reported before the ends are looked at.
  const plexa_model::RelationshipType* existingType = nullptr;
  if (state.typeDescriptor && state.typeDescriptor->is<InsertionTypeDescriptor::Existing>())
    existingType = &plexa_model::loadRelationshipType(
        diagram, state.typeDescriptor->as<InsertionTypeDescriptor::Existing>().typeIdentifier);
  plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor source =
      insertionAnchorDescriptor(diagram, parameters.sourceAnchorPointer);
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor target = loadTargetAttachmentDescriptor(diagram);

  if (!state.typeDescriptor)
    return RelationshipPreviewDescriptor::drag(
        RelationshipDragPreviewDescriptor{state.relationshipGeometry, std::move(source), std::move(target)});
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor attachedSource =
      plexa_model::RelationshipEndInteractiveAttachmentDescriptor::attached(source);
  if (existingType != nullptr)
    return RelationshipPreviewDescriptor::typed(RelationshipTypedPreviewDescriptor{
        RelationshipTypedPreviewKind::canvasSelectedType, state.relationshipGeometry, std::move(attachedSource),
        std::move(target), existingType->attributes(), std::nullopt});
  if (state.typeDescriptor->is<InsertionTypeDescriptor::Edited>())
    return RelationshipPreviewDescriptor::typed(RelationshipTypedPreviewDescriptor{
        RelationshipTypedPreviewKind::canvasEditedType, state.relationshipGeometry, std::move(attachedSource),
        std::move(target), state.typeDescriptor->as<InsertionTypeDescriptor::Edited>().values.attributes,
        RelationshipLabelPreviewDescriptor::sample(objectStrings.relationshipLabelPreviewString)});
  return RelationshipPreviewDescriptor::untyped(
      RelationshipUntypedPreviewDescriptor{state.relationshipGeometry, std::move(attachedSource), std::move(target)});
}

void RelationshipInsertionSession::adjustCanvasContentForEnter(vellox::CanvasContent& content,
                                                               const InteractionStateValues& stateValues,
                                                               const DocumentStrings& strings,
                                                               const vellox::CanvasChangeToken& changeToken) const {
  RelationshipPreviewDescriptor descriptor = makePreviewDescriptor(stateValues.diagram, strings.objectStrings);
  content.appendObject(
      RelationshipPreviewCanvasObject(std::move(descriptor),
                                      std::make_shared<const plexa_model::ThemeValues>(stateValues.themeValues),
                                      std::make_shared<const DynamicColorSet>(stateValues.canvasState.dynamicColorSet),
                                      CanvasScaleContext(stateValues.canvasState.scale), textMeasurer),
      canvas_layer::interaction, changeToken);
}

void RelationshipInsertionSession::adjustCanvasContentForUpdate(vellox::CanvasContent& content,
                                                                const InteractionStateValues& stateValues,
                                                                const DocumentStrings& strings,
                                                                const vellox::CanvasChangeToken& changeToken) const {
  RelationshipPreviewDescriptor descriptor = makePreviewDescriptor(stateValues.diagram, strings.objectStrings);
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::relationshipPreview();
  if (!content.containsObject<RelationshipPreviewCanvasObject>(identifier)) return;
  content.changeTypedObject<RelationshipPreviewCanvasObject>(
      identifier, changeToken,
      [&](RelationshipPreviewCanvasObject& preview) { preview.setPreviewDescriptor(std::move(descriptor)); });
}

void RelationshipInsertionSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                              const InteractionStateValues&, const DocumentStrings&,
                                                              const vellox::CanvasChangeToken&) const {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::relationshipPreview();
  if (content.containsObject(identifier)) content.removeObject(identifier);
}

// ---- The reductions -------------------------------------------------------------------------

void RelationshipInsertionSessionReducer::reduce(const RelationshipInsertionSessionAction& action,
                                                 DocumentState& state) const {
  using Action = RelationshipInsertionSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.sourceAnchorPointer, payload.target, state);
  } else if (action.is<Action::UpdateTarget>()) {
    updateTarget(action.as<Action::UpdateTarget>().target, state);
  } else if (action.is<Action::UpdateType>()) {
    updateType(action.as<Action::UpdateType>().typeDescriptor, state);
  } else {
    finish(state);
  }
}

void RelationshipInsertionSessionReducer::begin(const plexa_model::ElementInteractiveAnchorPointer& sourceAnchorPointer,
                                                const plexa_model::RelationshipInteractiveInsertionTarget& target,
                                                DocumentState& state) const {
  plexa_model::RelationshipGeometry geometry =
      plexa_model::computeInteractiveRelationshipGeometry(state.diagram, sourceAnchorPointer, target, true);
  RelationshipInsertionSession session(RelationshipInsertionSessionParameters{sourceAnchorPointer},
                                       RelationshipInsertionSessionState{target, std::move(geometry), std::nullopt},
                                       context_.textMeasurer);
  // Checked before anything changes, so that a refused begin leaves the pointer decorations, the
  // cursor and a running session alone.
  (void)session.makePreviewDescriptor(state.diagram, context_.strings.objectStrings);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  setCanvasSelection(state, CanvasSelection::empty(), changeToken);
  setCanvasHover(state, CanvasHover::none(), changeToken);
  hideHoverMenu(state, changeToken);
  state.canvasState.cursorState.momentaryCursor = Cursor::crosshairRouteHead();
  startInteraction(state, std::move(session), context_.strings, changeToken);
}

void RelationshipInsertionSessionReducer::updateTarget(const plexa_model::RelationshipInteractiveInsertionTarget& target,
                                                       DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipInsertionSession>();
  if (running == nullptr) return;
  plexa_model::RelationshipGeometry geometry = plexa_model::computeInteractiveRelationshipGeometry(
      state.diagram, running->parameters.sourceAnchorPointer, target, true);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  updateInteractionSession<RelationshipInsertionSession>(
      state, context_.strings, changeToken, [&](RelationshipInsertionSessionState& sessionState) {
        sessionState.target = target;
        sessionState.relationshipGeometry = std::move(geometry);
      });
  // Which element's overlay is shown is the event side's business; the anchor is set as it is.
  std::optional<plexa_model::ElementInteractiveAnchor> coveredAnchor;
  if (const std::optional<plexa_model::RelationshipInteractiveAnchorTarget> anchorTarget =
          plexa_model::interactiveAnchorTarget(target))
    coveredAnchor = anchorTarget->interactiveAnchorPointer.interactiveAnchor;
  setElementAttachmentOverlayCoveredAnchor(state, coveredAnchor, changeToken);
}

void RelationshipInsertionSessionReducer::updateType(const InsertionTypeDescriptor& typeDescriptor,
                                                     DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipInsertionSession>();
  if (running == nullptr) return;
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  if (!running->state.typeDescriptor) {
    // The drawing ends: from now on the route runs to the last target as the relationship
    // itself would, without reaching into inner anchors.
    state.canvasState.cursorState.momentaryCursor.reset();
    plexa_model::RelationshipGeometry geometry = plexa_model::computeInteractiveRelationshipGeometry(
        state.diagram, running->parameters.sourceAnchorPointer, running->state.target, false);
    updateInteractionSession<RelationshipInsertionSession>(
        state, context_.strings, changeToken, [&](RelationshipInsertionSessionState& sessionState) {
          sessionState.relationshipGeometry = std::move(geometry);
        });
  }
  updateInteractionSession<RelationshipInsertionSession>(
      state, context_.strings, changeToken,
      [&](RelationshipInsertionSessionState& sessionState) { sessionState.typeDescriptor = typeDescriptor; });
}

void RelationshipInsertionSessionReducer::finish(DocumentState& state) const {
  state.canvasState.cursorState.momentaryCursor.reset();
  terminateInteraction(state, context_.changeToken());
}

// ---- The target under the mouse ---------------------------------------------------------------

plexa_model::RelationshipInteractiveInsertionTarget relationshipInsertionTargetAtMousePoint(
    const vellox::Point& position, const DocumentState& state,
    const plexa_model::ElementInteractiveAnchorPointer& sourceAnchorPointer,
    RelationshipInsertionTargetSelectionMode targetSelectionMode) {
  const plexa_model::GridPoint sourcePoint = plexa_model::pointForInteractiveAnchor(state.diagram, sourceAnchorPointer);
  const std::optional<plexa_model::ElementAnchor> sourceEdgeAnchor = sourceAnchorPointer.interactiveAnchor.anchor();
  const plexa_model::GridDirection outwards =
      sourceEdgeAnchor ? plexa_model::outwardsDirection(sourceEdgeAnchor->edge) : plexa_model::GridDirection::up;
  const CanvasToGridConvertor convertor(state.canvasState.scale, CanvasToGridRounding::toNearestOrEven());
  plexa_model::GridPoint point(convertor.convert(position.x), convertor.convert(position.y));
  // A point on the source anchor itself would give a route of no length.
  if (point == sourcePoint) point = point.adjacent(outwards);
  if (targetSelectionMode == RelationshipInsertionTargetSelectionMode::mouseInsideSourceElement)
    return plexa_model::RelationshipInteractiveInsertionTarget::mousePointInsideSourceElement(point);
  return plexa_model::RelationshipInteractiveInsertionTarget::regular(
      plexa_model::RelationshipInteractiveTarget::mousePoint(point));
}

// ---- The drag ---------------------------------------------------------------------------------

std::optional<RelationshipInsertionSessionAction> RelationshipInsertionSessionAction::forMouseDrag(
    const vellox::Point& position, const vellox::Canvas& canvas, const DocumentState& state,
    const plexa_model::ElementInteractiveAnchorPointer& sourceAnchorPointer,
    RelationshipInsertionTargetSelectionMode targetSelectionMode,
    const std::optional<ElementAttachmentOverlayDisplayAction>& attachmentOverlayAction) {
  const auto* running = state.interactionState.currentSessionAs<RelationshipInsertionSession>();
  if (running == nullptr) return std::nullopt;
  // In the event that brings the overlay up, the target stays: the anchors are not there yet.
  if (attachmentOverlayAction && attachmentOverlayAction->is<ElementAttachmentOverlayDisplayAction::Show>())
    return std::nullopt;

  std::optional<plexa_model::RelationshipInteractiveInsertionTarget> target;
  if (targetSelectionMode == RelationshipInsertionTargetSelectionMode::regular) {
    const std::optional<vellox::AnyHitArea> hitArea =
        vellox::hitTest(canvas, position, hit_test_constraint::elementAttachmentOverlayInteractiveAnchorsOnly());
    if (const auto* anchorHit = hitArea ? hitArea->getIf<ElementAttachmentOverlayInteractiveAnchorHitArea>() : nullptr)
      target = plexa_model::RelationshipInteractiveInsertionTarget::regular(plexa_model::RelationshipInteractiveTarget::anchor(
          plexa_model::RelationshipInteractiveAnchorTarget{anchorHit->interactiveAnchorPointer}));
  }
  if (!target) target = relationshipInsertionTargetAtMousePoint(position, state, sourceAnchorPointer, targetSelectionMode);
  if (*target == running->state.target) return std::nullopt;
  return updateTarget(std::move(*target));
}

}  // namespace plexa_core
