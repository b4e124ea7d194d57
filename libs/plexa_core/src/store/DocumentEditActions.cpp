#include "plexa_core/store/DocumentEditActions.h"

#include <string>
#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/MovementSession.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/DiagramIdentifierSubstitution.h"
#include "plexa_model/operations/GeometryTransformation.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsMovement.h"
#include "plexa_model/operations/ObjectsRemoval.h"
#include "plexa_model/operations/SubDiagramInsertion.h"

namespace plexa_core {

namespace {

// An edit that removes objects checks first that they are all there, so that a refused removal
// clears nothing.
void requireObjectsPresentForRemoval(const plexa_model::Diagram& diagram,
                                     const plexa_model::Diagram::ElementIdentifierSet& elementIdentifiers,
                                     const plexa_model::Diagram::RelationshipIdentifierSet& relationshipIdentifiers,
                                     const plexa_model::Diagram::RelationshipLabelIdentifierSet& labelIdentifiers) {
  for (const auto& identifier : elementIdentifiers)
    if (!diagram.containsElement(identifier)) throw plexa_model::DiagramError::elementMissing(identifier);
  for (const auto& identifier : relationshipIdentifiers)
    if (!diagram.containsRelationship(identifier)) throw plexa_model::DiagramError::relationshipMissing(identifier);
  for (const auto& identifier : labelIdentifiers)
    if (!diagram.containsRelationshipLabel(identifier))
      throw plexa_model::DiagramError::relationshipLabelMissing(identifier);
}

void requireObjectsAbsentForReinsertion(const plexa_model::Diagram& diagram,
                                        const plexa_model::ObjectsInsertionSpecification& specification) {
  for (const auto& element : specification.elementSpecifications)
    if (diagram.containsElement(element.identifier))
      throw plexa_model::DiagramError::elementAlreadyExists(element.identifier);
  for (const auto& relationship : specification.relationshipSpecifications)
    if (diagram.containsRelationship(relationship.identifier))
      throw plexa_model::DiagramError::relationshipAlreadyExists(relationship.identifier);
}

// Inserts the sub-diagram and its canvas objects, selecting what was inserted.
plexa_model::SubDiagramInsertionEffect insertSubDiagramWithCanvasObjects(
    DocumentState& state, const plexa_model::SubDiagramInsertionSpecification& specification,
    const DocumentEditHandlerContext& context) {
  plexa_model::SubDiagramInsertionEffect effect = plexa_model::insertSubDiagram(state.diagram, specification);
  insertCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                       effect.relationshipLabelIdentifiers, context.strings, context.textMeasurer,
                                       context.changeToken());
  setCanvasSelection(state, CanvasSelection::ofObjects(effect.elementIdentifiers, effect.relationshipIdentifiers),
                     context.changeToken());
  return effect;
}

// Clears selection, hover and menu, then removes the sub-diagram and its canvas objects; objects
// already gone change nothing.
void removeSubDiagramWithCanvasObjects(DocumentState& state,
                                       const plexa_model::SubDiagramRemovalSpecification& specification,
                                       const DocumentEditHandlerContext& context) {
  requireObjectsPresentForRemoval(state.diagram, specification.elementIdentifiers,
                                  specification.relationshipIdentifiers, {});
  setCanvasSelection(state, CanvasSelection::empty(), context.changeToken());
  clearPointerDecorations(state, context.changeToken());
  plexa_model::SubDiagramRemovalEffect effect = plexa_model::removeSubDiagram(state.diagram, specification);
  removeCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                       effect.relationshipLabelIdentifiers);
}

}  // namespace

plexa_model::Diagram substitutingObjectIdentifiers(const plexa_model::Diagram& diagram, UUIDGenerator& generator) {
  const plexa_model::ObjectIdentifierSubstitutor substitutor(
      [&generator](const std::string&) { return generator.generate(); });
  return plexa_model::substitutingObjectIdentifiers(diagram, substitutor);
}

namespace diagram_geometry_transformation {

plexa_model::DiagramGeometryTransformation forPasteLocationRule(
    const PasteLocationRule& rule, const CanvasToGridConvertor& convertor,
    const std::function<vellox::Rect()>& provideCanvasScrollRect) {
  if (rule.is<PasteLocationRule::RecentCopyOrPaste>()) {
    const plexa_model::GridRect& boundingRect = rule.as<PasteLocationRule::RecentCopyOrPaste>().boundingRect;
    return plexa_model::DiagramGeometryTransformation::positionAt(boundingRect.origin +
                                                                  plexa_model::GridVector::pasteOffset);
  }
  if (rule.is<PasteLocationRule::RecentClick>()) {
    const vellox::Point& point = rule.as<PasteLocationRule::RecentClick>().point;
    return plexa_model::DiagramGeometryTransformation::centerAt(
        plexa_model::GridPoint(convertor.convert(point.x), convertor.convert(point.y)),
        plexa_model::GridPointRoundingRule::default_);
  }
  const vellox::Rect scrollRect = provideCanvasScrollRect();
  return plexa_model::DiagramGeometryTransformation::centerIn(
      plexa_model::GridRect(convertor.convert(scrollRect.origin.x), convertor.convert(scrollRect.origin.y),
                            convertor.convert(scrollRect.size.width), convertor.convert(scrollRect.size.height)),
      plexa_model::GridPointRoundingRule::default_);
}

}  // namespace diagram_geometry_transformation

std::optional<MovementAction> makeMovementAction(const DocumentState& state) {
  const MovementSession* session = state.interactionState.currentSessionAs<MovementSession>();
  if (session == nullptr) return std::nullopt;
  plexa_model::ObjectsMovementForwardSpecification forward{session->parameters.identifiersOfMovedElements,
                                                           session->state.delta};
  plexa_model::ObjectsMovementBackwardSpecification backward =
      plexa_model::computeBackwardObjectsMovementSpecification(state.diagram, forward);
  return MovementAction{std::move(forward), std::move(backward)};
}

DuplicationAction makeDuplicationAction(const plexa_model::Diagram& subDiagram, const plexa_model::GridVector& delta,
                                        const DuplicationDragSource& dragSource, const DocumentState& state,
                                        UUIDGenerator& generator) {
  plexa_model::Diagram copy = plexa_model::transformingGeometry(
      substitutingObjectIdentifiers(subDiagram, generator), plexa_model::DiagramGeometryTransformation::translateBy(delta));
  // Substitution keeps the drawing order, so the copy of the source stands at the source's index.
  DuplicationDragSource projected =
      dragSource.is<DuplicationDragSource::Element>()
          ? DuplicationDragSource::element(copy.identifierOfElementAtIndex(
                subDiagram.indexOfElement(dragSource.as<DuplicationDragSource::Element>().identifier)))
          : DuplicationDragSource::relationship(copy.identifierOfRelationshipAtIndex(
                subDiagram.indexOfRelationship(dragSource.as<DuplicationDragSource::Relationship>().identifier)));
  plexa_model::SubDiagramInsertionSpecification forward(std::move(copy));
  plexa_model::SubDiagramRemovalSpecification backward =
      plexa_model::computeSubDiagramRemovalSpecification(state.diagram, forward);
  return DuplicationAction{std::move(projected), std::move(forward), std::move(backward)};
}

PasteAction makePasteAction(PasteActionIntent intent, const plexa_model::Diagram& originalSubDiagram,
                            const DocumentState& state, UUIDGenerator& generator,
                            const std::function<vellox::Rect()>& currentCanvasScrollRect) {
  const CanvasToGridConvertor convertor(state.canvasState.scale, CanvasToGridRounding::toNearestOrEven());
  const plexa_model::DiagramGeometryTransformation transformation =
      diagram_geometry_transformation::forPasteLocationRule(state.canvasState.pasteLocationState.currentRule, convertor,
                                                            currentCanvasScrollRect);
  plexa_model::SubDiagramInsertionSpecification forward(
      plexa_model::transformingGeometry(substitutingObjectIdentifiers(originalSubDiagram, generator), transformation));
  plexa_model::SubDiagramRemovalSpecification backward =
      plexa_model::computeSubDiagramRemovalSpecification(state.diagram, forward);
  return PasteAction{intent, std::move(forward), std::move(backward)};
}

std::optional<RemovalAction> makeRemovalAction(RemovalActionIntent intent, const DocumentState& state) {
  const CanvasSelection& selection = state.canvasState.selection;
  plexa_model::ObjectsRemovalSpecification forward{selection.elementIdentifiers(), selection.relationshipIdentifiers(),
                                                   {}};
  if (intent == RemovalActionIntent::cut && forward.elementIdentifiers.empty()) return std::nullopt;
  if (forward.elementIdentifiers.empty() && forward.relationshipIdentifiers.empty()) return std::nullopt;
  plexa_model::ObjectsInsertionSpecification backward =
      plexa_model::computeObjectsInsertionSpecification(state.diagram, forward);
  return RemovalAction{intent, std::move(forward), std::move(backward)};
}

void handleMovementAction(const MovementAction& action, DocumentState& state, DocumentUndoMode mode,
                          const DocumentEditHandlerContext& context) {
  const plexa_model::ObjectsMovementOperationSpecification specification =
      mode == DocumentUndoMode::undo
          ? plexa_model::ObjectsMovementOperationSpecification::backward(action.backwardSpecification)
          : plexa_model::ObjectsMovementOperationSpecification::forward(action.forwardSpecification);
  const plexa_model::ObjectsMovementEffect effect = plexa_model::moveObjects(state.diagram, specification);
  syncCanvasObjectsWithDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                      effect.relationshipLabelIdentifiers, context.changeToken());
  syncOrderWithDiagram(state.canvasContent, state.diagram, context.changeToken());
  if (mode == DocumentUndoMode::do_) {
    // The finish just showed the menu at the element's old frame; it follows the element. A
    // movement done without a menu has nothing to move.
    const vellox::CanvasObjectIdentifier& menuIdentifier = canvas_object_identifier::elementHoverMenu();
    if (!state.canvasContent.containsObject<ElementHoverMenuCanvasObject>(menuIdentifier)) return;
    const auto& menu = *state.canvasContent.object(menuIdentifier)->getIf<ElementHoverMenuCanvasObject>();
    const plexa_model::GridRect frame = state.diagram.loadElement(menu.elementIdentifier()).geometry.frame;
    state.canvasContent.changeTypedObject<ElementHoverMenuCanvasObject>(
        menuIdentifier, context.changeToken(),
        [&frame](ElementHoverMenuCanvasObject& object) { object.setElementFrame(frame); });
    return;
  }
  setCanvasSelection(state, CanvasSelection::ofElements(action.forwardSpecification.elementIdentifiers),
                     context.changeToken());
  clearPointerDecorations(state, context.changeToken());
}

void handleDuplicationAction(const DuplicationAction& action, DocumentState& state, DocumentUndoMode mode,
                             const DocumentEditHandlerContext& context) {
  if (mode == DocumentUndoMode::undo) {
    removeSubDiagramWithCanvasObjects(state, action.backwardSpecification, context);
    return;
  }
  insertSubDiagramWithCanvasObjects(state, action.forwardSpecification, context);
  if (mode == DocumentUndoMode::redo) {
    clearPointerDecorations(state, context.changeToken());
    return;
  }
  // The pointer rests on the copy of the dragged object.
  if (action.projectedDragSource.is<DuplicationDragSource::Element>()) {
    const auto& element = action.projectedDragSource.as<DuplicationDragSource::Element>().identifier;
    setCanvasHover(state, CanvasHover::element(ElementHover{element}), context.changeToken());
    setHoverMenuDisplayState(
        state, CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(element), CanvasHoverMenuTrigger::direct},
        context.changeToken());
  } else {
    const auto& relationship = action.projectedDragSource.as<DuplicationDragSource::Relationship>().identifier;
    setCanvasHover(state, CanvasHover::relationship(RelationshipHover{relationship, RelationshipHoverTarget::whole()}),
                   context.changeToken());
    hideHoverMenu(state, context.changeToken());
  }
}

void handlePasteAction(const PasteAction& action, DocumentState& state, DocumentUndoMode mode,
                       const DocumentEditHandlerContext& context) {
  if (mode == DocumentUndoMode::undo) {
    removeSubDiagramWithCanvasObjects(state, action.backwardSpecification, context);
    return;
  }
  insertSubDiagramWithCanvasObjects(state, action.forwardSpecification, context);
  clearPointerDecorations(state, context.changeToken());
}

void handleRemovalAction(const RemovalAction& action, DocumentState& state, DocumentUndoMode mode,
                         const DocumentEditHandlerContext& context) {
  if (mode == DocumentUndoMode::undo) {
    requireObjectsAbsentForReinsertion(state.diagram, action.backwardSpecification);
    clearPointerDecorations(state, context.changeToken());
    const plexa_model::ObjectsInsertionEffect effect =
        plexa_model::insertObjects(state.diagram, action.backwardSpecification);
    insertCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                         effect.relationshipLabelIdentifiers, context.strings, context.textMeasurer,
                                         context.changeToken());
    setCanvasSelection(state, CanvasSelection::ofObjects(effect.elementIdentifiers, effect.relationshipIdentifiers),
                       context.changeToken());
    return;
  }
  const plexa_model::ObjectsRemovalSpecification& forward = action.forwardSpecification;
  requireObjectsPresentForRemoval(state.diagram, forward.elementIdentifiers, forward.relationshipIdentifiers,
                                  forward.relationshipLabelIdentifiers);
  clearPointerDecorations(state, context.changeToken());
  setCanvasSelection(state, CanvasSelection::empty(), context.changeToken());
  const plexa_model::ObjectsRemovalEffect effect = plexa_model::removeObjects(state.diagram, forward);
  removeCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                       effect.relationshipLabelIdentifiers);
}

}  // namespace plexa_core
