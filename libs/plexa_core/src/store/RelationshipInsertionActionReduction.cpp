#include "plexa_core/store/RelationshipInsertionActionReduction.h"

#include <utility>

#include "plexa_core/interaction/RelationshipInsertionSession.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/RelationshipInitialGeometry.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/routes/RelationshipInteractionTargets.h"

namespace plexa_core {

namespace {

// A centre anchor gives a dynamic end, an edge anchor one fixed there.
plexa_model::AttachmentSpecification insertedAttachmentSpecification(
    const toolwerk::IdentifierOf<plexa_model::Attachment>& identifier,
    const plexa_model::ElementInteractiveAnchorPointer& anchorPointer) {
  return plexa_model::AttachmentSpecification(identifier, anchorPointer.elementIdentifier,
                                              anchorPointer.interactiveAnchor.attachmentKind());
}

}  // namespace

std::optional<RelationshipInsertionAction> RelationshipInsertionAction::fromState(
    const DocumentState& state, toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
    toolwerk::IdentifierOf<plexa_model::RelationshipType> typeIdentifier, UUIDGenerator& identifierGenerator) {
  const auto* running = state.interactionState.currentSessionAs<RelationshipInsertionSession>();
  if (running == nullptr) return std::nullopt;
  // A relationship needs an element at both ends; a drop on empty canvas commits nothing.
  const std::optional<plexa_model::RelationshipInteractiveAnchorTarget> anchorTarget =
      plexa_model::interactiveAnchorTarget(running->state.target);
  if (!anchorTarget) return std::nullopt;
  toolwerk::IdentifierOf<plexa_model::Attachment> sourceAttachment(identifierGenerator.generate());
  toolwerk::IdentifierOf<plexa_model::Attachment> targetAttachment(identifierGenerator.generate());
  return RelationshipInsertionAction{std::move(relationshipIdentifier),
                                     running->parameters.sourceAnchorPointer,
                                     anchorTarget->interactiveAnchorPointer,
                                     std::move(sourceAttachment),
                                     std::move(targetAttachment),
                                     std::move(typeIdentifier)};
}

void RelationshipInsertionActionReducer::handle(const RelationshipInsertionAction& action, DocumentState& state,
                                                store::UndoMode mode) const {
  if (mode == store::UndoMode::undo) {
    // Checked first, so that a relationship already gone leaves selection, hover and menu alone.
    if (!state.diagram.containsRelationship(action.relationshipIdentifier))
      throw plexa_model::DiagramError::relationshipMissing(action.relationshipIdentifier);
    const vellox::CanvasChangeToken changeToken = context_.changeToken();
    setCanvasSelection(state, CanvasSelection::empty(), changeToken);
    clearPointerDecorations(state, changeToken);
    const plexa_model::ObjectsRemovalEffect effect = state.diagram.removeRelationship(action.relationshipIdentifier);
    removeCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                         effect.relationshipLabelIdentifiers);
    return;
  }
  // Routed in the diagram of this moment: a redo after other edits does not replay an old route.
  plexa_model::RelationshipGeometry geometry = plexa_model::computeInitialGeometryForNewRelationship(
      state.diagram, action.sourceAnchorPointer, action.targetAnchorPointer);
  const plexa_model::ObjectsInsertionEffect effect =
      state.diagram.insertRelationship(plexa_model::RelationshipInsertionSpecification(
          action.relationshipIdentifier, action.typeIdentifier,
          insertedAttachmentSpecification(action.sourceAttachmentIdentifier, action.sourceAnchorPointer),
          insertedAttachmentSpecification(action.targetAttachmentIdentifier, action.targetAnchorPointer),
          std::move(geometry), plexa_model::InsertionMode::append()));
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  insertCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                       effect.relationshipLabelIdentifiers, context_.strings, context_.textMeasurer,
                                       changeToken);
  setCanvasSelection(state, CanvasSelection::ofObjects(effect.elementIdentifiers, effect.relationshipIdentifiers),
                     changeToken);
}

}  // namespace plexa_core
