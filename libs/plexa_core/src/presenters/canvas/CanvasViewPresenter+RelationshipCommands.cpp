// Label-position and route resets, reversal and end locks of the selected relationships. The
// getters run at every menu validation: they walk the selection only and reach attachments,
// elements and labels by hashed lookups, never the whole diagram. A selected relationship that
// the diagram no longer holds counts for nothing, and nothing runs while a gesture holds the
// pointer.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "plexa_core/presenters/canvas/CanvasGestureTracking.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/RelationshipEndLockOperation.h"

namespace plexa_core {

namespace {

using RelationshipCommandsIdentifier = plexa_model::Diagram::RelationshipIdentifier;
using RelationshipCommandsLockOperation = plexa_model::RelationshipEndLockOperation;

// The selected relationship of the item, when it is one the diagram holds.
const RelationshipCommandsIdentifier* relationshipCommandsStoredRelationship(const DocumentState& state,
                                                                            const CanvasSelectionItem& item) {
  const RelationshipCommandsIdentifier* relationship = item.objectIdentifier().relationshipValueIfPresent();
  return relationship != nullptr && state.diagram.containsRelationship(*relationship) ? relationship : nullptr;
}

std::size_t relationshipCommandsSelectedCount(const DocumentState& state) {
  std::size_t count = 0;
  for (const CanvasSelectionItem& item : state.canvasState.selection.items)
    if (relationshipCommandsStoredRelationship(state, item) != nullptr) ++count;
  return count;
}

// The relationship when exactly one is selected; selected elements do not count.
std::optional<RelationshipCommandsIdentifier> relationshipCommandsSingleSelected(const DocumentState& state) {
  std::optional<RelationshipCommandsIdentifier> single;
  for (const CanvasSelectionItem& item : state.canvasState.selection.items) {
    const RelationshipCommandsIdentifier* relationship = relationshipCommandsStoredRelationship(state, item);
    if (relationship == nullptr) continue;
    if (single) return std::nullopt;
    single = *relationship;
  }
  return single;
}

// What the lock command would do to the end now. Throws what the attachment lookup throws.
RelationshipCommandsLockOperation relationshipCommandsTransitionOperation(const plexa_model::Diagram& diagram,
                                                                          const RelationshipCommandsIdentifier& relationship,
                                                                          plexa_model::RelationshipEnd end) {
  return plexa_model::relationshipEndLockOperationForTransitionFrom(diagram.loadAttachment(relationship, end).kind);
}

// Lock 0 and unlock 1, source 0 and target 1: the titles and icons are laid out as 2 × operation
// + end.
std::size_t relationshipCommandsLockPosition(RelationshipCommandsLockOperation operation, plexa_model::RelationshipEnd end) {
  return 2 * static_cast<std::size_t>(operation == RelationshipCommandsLockOperation::unlock) +
         static_cast<std::size_t>(end == plexa_model::RelationshipEnd::target);
}

// The lock operation of the end of the one selected relationship, with the attachment it was read
// from; no attachment (and `lock`) when not exactly one relationship is selected or the lookup
// failed, its error then gone to the error context.
struct RelationshipCommandsSingleEndLock {
  RelationshipCommandsLockOperation operation = RelationshipCommandsLockOperation::lock;
  std::optional<RelationshipCommandsIdentifier> relationship;
  const plexa_model::Attachment* attachment = nullptr;
};

RelationshipCommandsSingleEndLock relationshipCommandsSingleEndLock(const DocumentState& state,
                                                                    const ErrorContext& errorContext,
                                                                    plexa_model::RelationshipEnd end) {
  RelationshipCommandsSingleEndLock lock;
  lock.relationship = relationshipCommandsSingleSelected(state);
  if (!lock.relationship) return lock;
  std::optional<const plexa_model::Attachment*> attachment =
      errorContext.execute([&] { return &state.diagram.loadAttachment(*lock.relationship, end); });
  if (!attachment) return lock;
  lock.attachment = *attachment;
  lock.operation = plexa_model::relationshipEndLockOperationForTransitionFrom(lock.attachment->kind);
  return lock;
}

// Whether some end of some selected relationship would take the operation.
bool relationshipCommandsSomeEndTakes(const DocumentState& state, const ErrorContext& errorContext,
                                      RelationshipCommandsLockOperation operation) {
  return errorContext
      .execute([&] {
        for (const CanvasSelectionItem& item : state.canvasState.selection.items) {
          const RelationshipCommandsIdentifier* stored = relationshipCommandsStoredRelationship(state, item);
          if (stored == nullptr) continue;
          const RelationshipCommandsIdentifier& relationship = *stored;
          for (plexa_model::RelationshipEnd end : {plexa_model::RelationshipEnd::source, plexa_model::RelationshipEnd::target})
            if (relationshipCommandsTransitionOperation(state.diagram, relationship, end) == operation) return true;
        }
        return false;
      })
      .value_or(false);
}

// Whether exactly one relationship is selected and both its ends would take the operation.
bool relationshipCommandsBothEndsTake(const DocumentState& state, const ErrorContext& errorContext,
                                      RelationshipCommandsLockOperation operation) {
  std::optional<RelationshipCommandsIdentifier> relationship = relationshipCommandsSingleSelected(state);
  if (!relationship) return false;
  return errorContext
      .execute([&] {
        return relationshipCommandsTransitionOperation(state.diagram, *relationship, plexa_model::RelationshipEnd::source) ==
                   operation &&
               relationshipCommandsTransitionOperation(state.diagram, *relationship, plexa_model::RelationshipEnd::target) ==
                   operation;
      })
      .value_or(false);
}

// Builds the action from the state and dispatches it as undoable from `command`; a builder giving
// none dispatches nothing, one that throws hands its error to the error context.
template <class Build>
void relationshipCommandsDispatchBuilt(CanvasViewPresenter& presenter, Build build) {
  if (isGestureTrackingPointer(presenter.eventDispatcher())) return;
  DocumentStore& store = presenter.store();
  auto built = presenter.errorContext().execute([&] { return build(store.state()); });
  if (built && *built) store.dispatch(**built, DocumentActionSource::command);
}

}  // namespace

// --- Labels and routes

bool CanvasViewPresenter::canResetRelationshipLabelsPositions() {
  if (isGestureTrackingPointer(eventDispatcher())) return false;
  const DocumentState& state = store_->state();
  return errorContext_
      .execute([&] {
        for (const CanvasSelectionItem& item : state.canvasState.selection.items) {
          const RelationshipCommandsIdentifier* relationship = relationshipCommandsStoredRelationship(state, item);
          if (relationship == nullptr) continue;
          for (const auto& [position, label] :
               state.diagram.positionsToIdentifiersOfLabelsAttachedToRelationship(*relationship))
            if (state.diagram.loadRelationshipLabel(label).adjustmentState ==
                plexa_model::RelationshipLabelAdjustmentState::adjusted)
              return true;
        }
        return false;
      })
      .value_or(false);
}

void CanvasViewPresenter::resetRelationshipLabelsPositions() {
  relationshipCommandsDispatchBuilt(*this, [](const DocumentState& state) {
    return RelationshipLabelsPositionsResetAction::fromState(state);
  });
}

bool CanvasViewPresenter::canReverseRelationships() {
  return relationshipCommandsSelectedCount(store_->state()) > 0 && !isGestureTrackingPointer(eventDispatcher());
}

ReverseRelationshipsCommandTitle CanvasViewPresenter::reverseRelationshipsCommandTitle() {
  return ReverseRelationshipsCommandTitle::reverseRelationship(relationshipCommandsSelectedCount(store_->state()) != 1);
}

void CanvasViewPresenter::reverseRelationships() {
  relationshipCommandsDispatchBuilt(
      *this, [](const DocumentState& state) { return RelationshipsReversalAction::fromState(state); });
}

bool CanvasViewPresenter::canResetRelationshipRoutes() {
  return relationshipCommandsSelectedCount(store_->state()) > 0 && !isGestureTrackingPointer(eventDispatcher());
}

ResetRelationshipRoutesCommandTitle CanvasViewPresenter::resetRelationshipRoutesCommandTitle() {
  return ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(relationshipCommandsSelectedCount(store_->state()) !=
                                                                     1);
}

void CanvasViewPresenter::resetRelationshipRoutes() {
  relationshipCommandsDispatchBuilt(*this, [](const DocumentState& state) {
    return RelationshipsRoutesResetAction::fromState(state);
  });
}

// --- End locks

bool CanvasViewPresenter::canLockOrUnlockSingleEndOfSingleSelectedRelationship() {
  if (isGestureTrackingPointer(eventDispatcher())) return false;
  return relationshipCommandsSingleSelected(store_->state()).has_value();
}

void CanvasViewPresenter::lockOrUnlockSourceEndOfSingleSelectedRelationship() {
  relationshipCommandsDispatchBuilt(*this, [](const DocumentState& state) {
    return RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(plexa_model::RelationshipEnd::source, state);
  });
}

void CanvasViewPresenter::lockOrUnlockTargetEndOfSingleSelectedRelationship() {
  relationshipCommandsDispatchBuilt(*this, [](const DocumentState& state) {
    return RelationshipsLockAction::togglingEndOfSingleSelectedRelationship(plexa_model::RelationshipEnd::target, state);
  });
}

bool CanvasViewPresenter::canLockBothEndsOfSingleSelectedRelationship() {
  if (isGestureTrackingPointer(eventDispatcher())) return false;
  return relationshipCommandsBothEndsTake(store_->state(), errorContext_, RelationshipCommandsLockOperation::lock);
}

void CanvasViewPresenter::lockBothEndsOfSingleSelectedRelationship() {
  relationshipCommandsDispatchBuilt(*this, [](const DocumentState& state) {
    return RelationshipsLockAction::applyingOperationToBothEndsOfSingleSelectedRelationship(
        RelationshipCommandsLockOperation::lock, state);
  });
}

bool CanvasViewPresenter::canUnlockBothEndsOfSingleSelectedRelationship() {
  if (isGestureTrackingPointer(eventDispatcher())) return false;
  return relationshipCommandsBothEndsTake(store_->state(), errorContext_, RelationshipCommandsLockOperation::unlock);
}

void CanvasViewPresenter::unlockBothEndsOfSingleSelectedRelationship() {
  relationshipCommandsDispatchBuilt(*this, [](const DocumentState& state) {
    return RelationshipsLockAction::applyingOperationToBothEndsOfSingleSelectedRelationship(
        RelationshipCommandsLockOperation::unlock, state);
  });
}

bool CanvasViewPresenter::canLockEndsOfSelectedRelationships() {
  if (isGestureTrackingPointer(eventDispatcher())) return false;
  return relationshipCommandsSomeEndTakes(store_->state(), errorContext_, RelationshipCommandsLockOperation::lock);
}

void CanvasViewPresenter::lockEndsOfSelectedRelationships() {
  relationshipCommandsDispatchBuilt(*this, [](const DocumentState& state) {
    return RelationshipsLockAction::applyingOperationToBothEndsOfAllSelectedRelationships(
        RelationshipCommandsLockOperation::lock, state);
  });
}

bool CanvasViewPresenter::canUnlockEndsOfSelectedRelationships() {
  if (isGestureTrackingPointer(eventDispatcher())) return false;
  return relationshipCommandsSomeEndTakes(store_->state(), errorContext_, RelationshipCommandsLockOperation::unlock);
}

void CanvasViewPresenter::unlockEndsOfSelectedRelationships() {
  relationshipCommandsDispatchBuilt(*this, [](const DocumentState& state) {
    return RelationshipsLockAction::applyingOperationToBothEndsOfAllSelectedRelationships(
        RelationshipCommandsLockOperation::unlock, state);
  });
}

RelationshipEndLockCommandTitle CanvasViewPresenter::titleForLockCommandOfSingleSelectedRelationship(
    plexa_model::RelationshipEnd atEnd) {
  const DocumentState& state = store_->state();
  const RelationshipCommandsSingleEndLock lock = relationshipCommandsSingleEndLock(state, errorContext_, atEnd);
  RelationshipEndLockCommandTitle title{
      static_cast<RelationshipEndLockCommandActionTitle>(relationshipCommandsLockPosition(lock.operation, atEnd)),
      std::nullopt};
  // Without the end's attachment the preview's own lookup of it would fail the same way.
  if (!lock.attachment) return title;
  title.elementCaptionPreview =
      errorContext_
          .execute([&]() -> std::optional<std::string> {
            const plexa_model::Attachment& other =
                state.diagram.loadAttachment(*lock.relationship, plexa_model::opposite(atEnd));
            // Both ends at one element: a caption would not tell them apart.
            if (other.elementIdentifier == lock.attachment->elementIdentifier) return std::nullopt;
            return RelationshipEndLockCommandTitle::makeElementCaptionPreview(
                state.diagram.loadElement(lock.attachment->elementIdentifier).caption.string);
          })
          .value_or(std::nullopt);
  return title;
}

RelationshipEndLockCommandIcon CanvasViewPresenter::iconForLockCommandOfSingleSelectedRelationship(
    plexa_model::RelationshipEnd atEnd) {
  const RelationshipCommandsSingleEndLock lock = relationshipCommandsSingleEndLock(store_->state(), errorContext_, atEnd);
  return static_cast<RelationshipEndLockCommandIcon>(relationshipCommandsLockPosition(lock.operation, atEnd));
}

}  // namespace plexa_core
