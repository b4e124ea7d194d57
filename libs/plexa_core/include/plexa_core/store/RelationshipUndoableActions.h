#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "plexa_core/store/DocumentUndoGroup.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"
#include "plexa_core/store/UndoableActionContract.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/operations/ObjectsRemovalSpecification.h"
#include "plexa_model/operations/RelationshipEditSpecifications.h"
#include "plexa_model/operations/RelationshipEndLocking.h"
#include "plexa_model/operations/RelationshipLabelMovement.h"
#include "plexa_model/operations/RelationshipReattachment.h"
#include "plexa_model/operations/RelationshipRouteDragAdjustment.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/IdentifierOf.h"

// The undoable edits of relationships and their labels.
namespace plexa_core {

struct DocumentState;
class UUIDGenerator;

// Adds a relationship between two element anchors; its route is computed afresh on every do
// and redo.
struct RelationshipInsertionAction {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  plexa_model::ElementInteractiveAnchorPointer sourceAnchorPointer;
  plexa_model::ElementInteractiveAnchorPointer targetAnchorPointer;
  toolwerk::IdentifierOf<plexa_model::Attachment> sourceAttachmentIdentifier;
  toolwerk::IdentifierOf<plexa_model::Attachment> targetAttachmentIdentifier;
  toolwerk::IdentifierOf<plexa_model::RelationshipType> typeIdentifier;

  // The running relationship insertion committed as a relationship of the type: none while no
  // relationship insertion runs or while its target is not an anchor. The two attachments get
  // fresh identifiers from the generator.
  static std::optional<RelationshipInsertionAction> fromState(
      const DocumentState& state, toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
      toolwerk::IdentifierOf<plexa_model::RelationshipType> typeIdentifier, UUIDGenerator& identifierGenerator);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipReattachmentAction {
  using ForwardSpecification = plexa_model::RelationshipReattachmentForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipReattachmentBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // The running reattachment's end dropped on its anchor target; none while no reattachment runs,
  // for no target or a point, and for the anchor the end already has (no undo step). Throws
  // relationshipMissing and attachmentMissing.
  static std::optional<RelationshipReattachmentAction> fromState(const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipRouteAdjustmentAction {
  using ForwardSpecification = plexa_model::RelationshipRouteDragAdjustmentForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipRouteDragAdjustmentBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // The last drag of the running route adjustment with its options; none while no route
  // adjustment runs or before its first update. Throws what the backward computation throws.
  static std::optional<RelationshipRouteAdjustmentAction> fromState(const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipsRoutesResetAction {
  using ForwardSpecification = plexa_model::RelationshipsRoutesResetForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipsRoutesResetBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // Every selected relationship (selected elements do not count); none when no relationship is
  // selected. A selected relationship the diagram lacks throws relationshipMissing.
  static std::optional<RelationshipsRoutesResetAction> fromState(const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipsReversalAction {
  using ForwardSpecification = plexa_model::RelationshipsReversalForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipsReversalBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // Every selected relationship (selected elements do not count); none when no relationship is
  // selected.
  static std::optional<RelationshipsReversalAction> fromState(const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipsLockAction {
  using ForwardSpecification = plexa_model::RelationshipsLockForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipsLockBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // The end of the one selected relationship, locked when its attachment is dynamic and unlocked
  // when fixed; none unless exactly one relationship is selected (elements do not count).
  static std::optional<RelationshipsLockAction> togglingEndOfSingleSelectedRelationship(
      plexa_model::RelationshipEnd end, const DocumentState& state);
  // Both ends of the one selected relationship, whatever their kinds now; none unless exactly one
  // relationship is selected.
  static std::optional<RelationshipsLockAction> applyingOperationToBothEndsOfSingleSelectedRelationship(
      plexa_model::RelationshipEndLockOperation operation, const DocumentState& state);
  // Both ends of every selected relationship; none when no relationship is selected.
  static std::optional<RelationshipsLockAction> applyingOperationToBothEndsOfAllSelectedRelationships(
      plexa_model::RelationshipEndLockOperation operation, const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

// Adds a label to a relationship; its geometry is computed afresh on every do and redo.
struct RelationshipLabelInsertionAction {
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier;
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  plexa_model::RelationshipLabelPosition position;
  plexa_model::RelationshipLabelCaption caption;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipLabelsRemovalAction {
  using ForwardSpecification = plexa_model::ObjectsRemovalSpecification;
  using BackwardSpecification = plexa_model::ObjectsInsertionSpecification;

  std::unordered_set<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>> labelIdentifiers;
  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // The labels of the selected relationships; none when they carry no label. A selected
  // relationship the diagram lacks throws relationshipMissing.
  static std::optional<RelationshipLabelsRemovalAction> fromState(const DocumentState& state);
  // The one label; a label the diagram lacks throws relationshipLabelMissing.
  static RelationshipLabelsRemovalAction forLabel(const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& label,
                                                  const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipLabelCaptionEditAction {
  using ForwardSpecification = plexa_model::RelationshipLabelCaptionEditForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipLabelCaptionEditBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipLabelMovementAction {
  using ForwardSpecification = plexa_model::RelationshipLabelMovementForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipLabelMovementBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // The running label movement by its delta, a zero delta included; none while no label
  // movement session runs. Throws what the backward computation throws.
  static std::optional<RelationshipLabelMovementAction> fromState(const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipLabelsPositionsResetAction {
  using ForwardSpecification = plexa_model::RelationshipLabelsPositionsResetForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipLabelsPositionsResetBackwardSpecification;

  std::unordered_set<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>> labelIdentifiers;
  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // The moved labels of the selected relationships; none when no such label is left.
  static std::optional<RelationshipLabelsPositionsResetAction> fromState(const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

}  // namespace plexa_core
