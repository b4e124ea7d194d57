// Add and set-type commands through the palette, rename, and the palette editor. The palette and
// the caption editor are opened by the primary event handler when the dispatched command comes
// back to it; these members only say what was asked and where.

#include <optional>
#include <utility>

#include "plexa_core/presenters/canvas/CanvasGestureTracking.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentStateRename.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {

namespace {

struct TypeCommandsSelectionKinds {
  bool hasElement = false;
  bool hasRelationship = false;
};

TypeCommandsSelectionKinds typeCommandsSelectionKinds(const DocumentState& state) {
  TypeCommandsSelectionKinds kinds;
  for (const CanvasSelectionItem& item : state.canvasState.selection.items) {
    (item.objectIdentifier().isElement() ? kinds.hasElement : kinds.hasRelationship) = true;
    if (kinds.hasElement && kinds.hasRelationship) break;
  }
  return kinds;
}

void typeCommandsDispatch(DocumentStore& store, PaletteInteractionTrigger trigger) {
  store.dispatch(PaletteInteractionTriggerAction{std::move(trigger)}, DocumentActionSource::command);
}

PaletteInteractionTriggerLocationSpecification typeCommandsPaletteLocation(CanvasViewPresenter& presenter,
                                                                           CanvasCommandSource source) {
  using Location = PaletteInteractionTriggerLocationSpecification;
  using CanvasLocation = PaletteInteractionTriggerCanvasLocationSpecification;
  switch (source) {
    case CanvasCommandSource::toolbar: return Location::toolbar();
    case CanvasCommandSource::contextMenu: return Location::canvas(CanvasLocation::contextMenuBased());
    case CanvasCommandSource::toolbarOverflowMenu:
    case CanvasCommandSource::mainMenu:
    case CanvasCommandSource::touchBar: break;
  }
  return Location::canvas(CanvasLocation::scrollRectBased(presenter.visibleCanvasRect()));
}

}  // namespace

// --- Adding and typing through the palette

void CanvasViewPresenter::addNewElement(CanvasCommandSource triggeredFrom) {
  if (isGestureTrackingPointer(eventDispatcher())) return;
  typeCommandsDispatch(*store_, PaletteInteractionTrigger::addElement(typeCommandsPaletteLocation(*this, triggeredFrom)));
}

bool CanvasViewPresenter::canSetElementType() {
  return typeCommandsSelectionKinds(store_->state()).hasElement && !isGestureTrackingPointer(eventDispatcher());
}

void CanvasViewPresenter::setElementType(CanvasCommandSource triggeredFrom) {
  if (isGestureTrackingPointer(eventDispatcher())) return;
  typeCommandsDispatch(*store_, PaletteInteractionTrigger::setType(plexa_model::ObjectTypeKind::elementType,
                                                                   typeCommandsPaletteLocation(*this, triggeredFrom)));
}

bool CanvasViewPresenter::canSetRelationshipType() {
  return typeCommandsSelectionKinds(store_->state()).hasRelationship && !isGestureTrackingPointer(eventDispatcher());
}

void CanvasViewPresenter::setRelationshipType(CanvasCommandSource triggeredFrom) {
  if (isGestureTrackingPointer(eventDispatcher())) return;
  typeCommandsDispatch(*store_, PaletteInteractionTrigger::setType(plexa_model::ObjectTypeKind::relationshipType,
                                                                   typeCommandsPaletteLocation(*this, triggeredFrom)));
}

// --- Rename

bool CanvasViewPresenter::canRenameObject() {
  return canPerformRenameObjectCommand(store_->state(), true) && !isGestureTrackingPointer(eventDispatcher());
}

RenameObjectCommandTitle CanvasViewPresenter::renameObjectCommandTitle() {
  return plexa_core::renameObjectCommandTitle(store_->state());
}

void CanvasViewPresenter::renameObject() {
  if (isGestureTrackingPointer(eventDispatcher())) return;
  store_->dispatch(RenameObjectTriggerAction{}, DocumentActionSource::command);
}

// --- Palette editor

void CanvasViewPresenter::openPaletteEditor(std::optional<PaletteEditorTab> at) {
  // A gesture or caption edit in progress lands in the diagram before the editor changes types.
  commitInteraction();
  wantsOpenPaletteEditorSignal();
  _wantsOpenPaletteEditorSignalPipe->input.send(at ? std::optional(PaletteEditorTarget::tab(*at)) : std::nullopt);
}

bool CanvasViewPresenter::canEditTypeInPalette() { return store_->state().canvasState.selection.items.size() == 1; }

void CanvasViewPresenter::editTypeInPalette() {
  const DocumentState& state = store_->state();
  if (state.canvasState.selection.items.size() != 1) return;
  const plexa_model::ObjectIdentifier& object = state.canvasState.selection.items.begin()->objectIdentifier();
  std::optional<plexa_model::ObjectTypeIdentifier> type =
      errorContext_.execute([&] { return plexa_model::identifierOfObjectType(state.diagram, object); });
  if (!type) return;
  commitInteraction();
  wantsOpenPaletteEditorSignal();
  _wantsOpenPaletteEditorSignalPipe->input.send(PaletteEditorTarget::type(std::move(*type)));
}

}  // namespace plexa_core
