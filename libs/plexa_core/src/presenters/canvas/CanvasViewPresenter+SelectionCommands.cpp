// Select, delete, undo, redo and zoom commands. The getters run at every menu validation, so they
// read selection sizes and hashed lookups only, never the whole diagram.

#include <cstdint>
#include <optional>
#include <utility>

#include "plexa_core/presenters/canvas/CanvasGestureTracking.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {

namespace {

struct SelectionCommandsCounts {
  std::size_t elements = 0;
  std::size_t relationships = 0;
};

SelectionCommandsCounts selectionCommandsCount(const DocumentState& state) {
  SelectionCommandsCounts counts;
  for (const CanvasSelectionItem& item : state.canvasState.selection.items)
    (item.objectIdentifier().kind() == plexa_model::ObjectKind::element ? counts.elements : counts.relationships)++;
  return counts;
}

void selectionCommandsDispatch(DocumentStore& store, DocumentAction action) {
  store.dispatch(DocumentTaggedAction{std::move(action), DocumentActionSource::command});
}

struct SelectionCommandsZoomLevels {
  std::int64_t current;
  std::int64_t base;
  std::int64_t count;
};

SelectionCommandsZoomLevels selectionCommandsZoomLevels(const DocumentState& state) {
  const CanvasZoom& zoom = state.canvasState.scale.zoom;
  return {zoom.currentLevel.index, zoom.levelScale.baseZoomLevel().index,
          static_cast<std::int64_t>(zoom.levelScale.zoomLevels().size())};
}

}  // namespace

// --- Selection

bool CanvasViewPresenter::canSelectAll() { return !store_->state().diagram.elementIndices().empty(); }

void CanvasViewPresenter::selectAll() { selectionCommandsDispatch(*store_, SelectionAction::all()); }

bool CanvasViewPresenter::canSelectConnectedObjects() { return !store_->state().canvasState.selection.items.empty(); }

void CanvasViewPresenter::selectConnectedObjects() {
  selectionCommandsDispatch(*store_, SelectionAction::connectedObjects());
}

bool CanvasViewPresenter::canSelectObjectsOfSameType() { return store_->state().canvasState.selection.items.size() == 1; }

void CanvasViewPresenter::selectObjectsOfSameType() {
  const DocumentState& state = store_->state();
  if (state.canvasState.selection.items.size() != 1) return;
  const plexa_model::ObjectIdentifier& object = state.canvasState.selection.items.begin()->objectIdentifier();
  std::optional<plexa_model::ObjectTypeIdentifier> type =
      errorContext_.execute([&] { return plexa_model::identifierOfObjectType(state.diagram, object); });
  if (type) selectionCommandsDispatch(*store_, SelectionAction::sameType(*type));
}

// --- Deletion

bool CanvasViewPresenter::canDelete() {
  return !store_->state().canvasState.selection.items.empty() && !isGestureTrackingPointer(eventDispatcher());
}

DeleteCommandTitle CanvasViewPresenter::deleteCommandTitle() {
  SelectionCommandsCounts counts = selectionCommandsCount(store_->state());
  if (counts.elements == 0 && counts.relationships == 0) return DeleteCommandTitle::delete_();
  if (counts.elements == 0) return DeleteCommandTitle::deleteRelationship(counts.relationships != 1);
  if (counts.relationships == 0) return DeleteCommandTitle::deleteElement(counts.elements > 1);
  return DeleteCommandTitle::deleteObjects();
}

void CanvasViewPresenter::delete_() {
  if (isGestureTrackingPointer(eventDispatcher())) return;
  std::optional<std::optional<RemovalAction>> removal =
      errorContext_.execute([this] { return makeRemovalAction(RemovalActionIntent::delete_, store_->state()); });
  if (removal && *removal) selectionCommandsDispatch(*store_, **removal);
}

bool CanvasViewPresenter::canDeleteRelationshipLabels() {
  const DocumentState& state = store_->state();
  const CanvasSelection& selection = state.canvasState.selection;
  if (selection.items.empty() || isGestureTrackingPointer(eventDispatcher())) return false;
  std::optional<bool> hasLabels = errorContext_.execute([&] {
    for (const CanvasSelectionItem& item : selection.items) {
      const plexa_model::ObjectIdentifier& object = item.objectIdentifier();
      // A relationship the diagram no longer holds has no labels to delete.
      if (!object.isRelationship() || !state.diagram.containsRelationship(object.relationshipValue())) continue;
      if (!state.diagram.positionsToIdentifiersOfLabelsAttachedToRelationship(object.relationshipValue()).empty())
        return true;
    }
    return false;
  });
  return hasLabels.value_or(false);
}

DeleteRelationshipLabelsCommandTitle CanvasViewPresenter::deleteRelationshipLabelsCommandTitle() {
  return DeleteRelationshipLabelsCommandTitle::deleteRelationshipLabel(
      selectionCommandsCount(store_->state()).relationships != 1);
}

void CanvasViewPresenter::deleteRelationshipLabels() {
  if (isGestureTrackingPointer(eventDispatcher())) return;
  std::optional<std::optional<RelationshipLabelsRemovalAction>> removal =
      errorContext_.execute([this] { return RelationshipLabelsRemovalAction::fromState(store_->state()); });
  if (removal && *removal) selectionCommandsDispatch(*store_, **removal);
}

// --- Undo and redo

bool CanvasViewPresenter::canUndo() {
  return store_->state().undoState.canUndo() && !isGestureTrackingPointer(eventDispatcher());
}
bool CanvasViewPresenter::canRedo() {
  return store_->state().undoState.canRedo() && !isGestureTrackingPointer(eventDispatcher());
}

store::UndoMenuItemTitle<DocumentUndoableActionTitle> CanvasViewPresenter::undoMenuItemTitle() {
  return store_->state().undoState.undoMenuItemTitle();
}
store::UndoMenuItemTitle<DocumentUndoableActionTitle> CanvasViewPresenter::redoMenuItemTitle() {
  return store_->state().undoState.redoMenuItemTitle();
}

void CanvasViewPresenter::undo() {
  if (!isGestureTrackingPointer(eventDispatcher())) selectionCommandsDispatch(*store_, DocumentAction::undo());
}
void CanvasViewPresenter::redo() {
  if (!isGestureTrackingPointer(eventDispatcher())) selectionCommandsDispatch(*store_, DocumentAction::redo());
}

CanvasUndoContinuation CanvasViewPresenter::makeUndoContinuationForTextEditing() {
  return CanvasUndoContinuation::forUndoState(store_->state().undoState);
}

// --- Zoom

bool CanvasViewPresenter::canZoomIn() {
  SelectionCommandsZoomLevels levels = selectionCommandsZoomLevels(store_->state());
  return levels.current + 1 < levels.count;
}

void CanvasViewPresenter::zoomIn(std::optional<vellox::Point> focusPoint) {
  if (canZoomIn()) selectionCommandsDispatch(*store_, ZoomAction::zoomIn(focusPoint));
}

bool CanvasViewPresenter::canZoomOut() { return selectionCommandsZoomLevels(store_->state()).current - 1 >= 0; }

void CanvasViewPresenter::zoomOut(std::optional<vellox::Point> focusPoint) {
  if (canZoomOut()) selectionCommandsDispatch(*store_, ZoomAction::zoomOut(focusPoint));
}

bool CanvasViewPresenter::canZoomToBase() {
  SelectionCommandsZoomLevels levels = selectionCommandsZoomLevels(store_->state());
  return levels.base >= 0 && levels.base < levels.count && levels.base != levels.current;
}

void CanvasViewPresenter::zoomToBase() {
  if (canZoomToBase()) selectionCommandsDispatch(*store_, ZoomAction::zoomToBase());
}

bool CanvasViewPresenter::canZoomToLevel(std::int64_t index) {
  SelectionCommandsZoomLevels levels = selectionCommandsZoomLevels(store_->state());
  return index >= 0 && index < levels.count && index != levels.current;
}

void CanvasViewPresenter::zoomToLevel(std::int64_t index) {
  if (canZoomToLevel(index)) selectionCommandsDispatch(*store_, ZoomAction::zoomToLevel(index));
}

}  // namespace plexa_core
