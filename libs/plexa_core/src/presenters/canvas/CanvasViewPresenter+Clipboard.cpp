// Cut, copy, paste and duplicate of the canvas selection, and where the next paste lands.

#include <optional>
#include <utility>

#include "plexa_core/presenters/canvas/CanvasGestureTracking.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/PasteLocationState.h"
#include "plexa_model/operations/SubDiagramExtraction.h"
#include "plexa_model/operations/SubDiagramInsertion.h"

namespace plexa_core {

namespace {

bool clipboardSelectionHasElement(const DocumentState& state) {
  for (const CanvasSelectionItem& item : state.canvasState.selection.items)
    if (item.objectIdentifier().kind() == plexa_model::ObjectKind::element) return true;
  return false;
}

void clipboardDispatchCommand(DocumentStore& store, DocumentAction action) {
  store.dispatch(DocumentTaggedAction{std::move(action), DocumentActionSource::command});
}

// The selected elements, their relationships and labels and the types they use, after moving the
// paste location next to them; none without a selected element or after an error (captured).
std::optional<plexa_model::Diagram> clipboardCopySelection(CanvasViewPresenter& presenter) {
  const DocumentState& state = presenter.store().state();
  if (!clipboardSelectionHasElement(state)) return std::nullopt;
  std::optional<plexa_model::Diagram> copied = presenter.errorContext().execute([&state] {
    const CanvasSelection& selection = state.canvasState.selection;
    plexa_model::SubDiagramSelection subDiagramSelection{selection.elementIdentifiers(),
                                                         selection.relationshipIdentifiers()};
    return plexa_model::subDiagram(state.diagram, subDiagramSelection, plexa_model::SubDiagramTypesInclusionRule::usedOnly);
  });
  if (!copied) return std::nullopt;
  clipboardDispatchCommand(presenter.store(), PasteLocationAction::changeAfterCopyOrPaste(copied->boundingRect()));
  return copied;
}

// Places a copy of the content by the paste-location rule, inserts it as one undo step and moves
// the paste location next to it, so that the next paste lands beside this one.
void clipboardInsertPlacedCopy(CanvasViewPresenter& presenter, PasteActionIntent intent,
                               const plexa_model::Diagram& content) {
  std::optional<PasteAction> action = presenter.errorContext().execute([&presenter, intent, &content] {
    return makePasteAction(intent, content, presenter.store().state(), *presenter.uuidGenerator(),
                           [&presenter] { return presenter.visibleCanvasRect(); });
  });
  if (!action) return;
  plexa_model::GridRect placedRect = action->forwardSpecification.subDiagram.boundingRect();
  clipboardDispatchCommand(presenter.store(), *action);
  clipboardDispatchCommand(presenter.store(), PasteLocationAction::changeAfterCopyOrPaste(placedRect));
}

}  // namespace

bool CanvasViewPresenter::canCut() {
  return clipboardSelectionHasElement(store_->state()) && !isGestureTrackingPointer(eventDispatcher());
}
bool CanvasViewPresenter::canCopy() { return clipboardSelectionHasElement(store_->state()); }
bool CanvasViewPresenter::canDuplicate() {
  return clipboardSelectionHasElement(store_->state()) && !isGestureTrackingPointer(eventDispatcher());
}

std::optional<ClipboardSubDiagramPayload> CanvasViewPresenter::copy() {
  std::optional<plexa_model::Diagram> copied = clipboardCopySelection(*this);
  if (!copied) return std::nullopt;
  return ClipboardSubDiagramPayload(uuidGenerator_->generate(), clipboardDocumentIdentifier(), std::move(*copied),
                                    store_->state().theme);
}

std::optional<ClipboardSubDiagramPayload> CanvasViewPresenter::cut() {
  if (isGestureTrackingPointer(eventDispatcher())) return std::nullopt;
  std::optional<plexa_model::Diagram> copied = clipboardCopySelection(*this);
  if (!copied) return std::nullopt;
  // The paste location has moved already; a failed removal gives no payload, so nothing that
  // stayed in the document reaches the clipboard as cut.
  std::optional<std::optional<RemovalAction>> removal = errorContext_.execute(
      [this] { return makeRemovalAction(RemovalActionIntent::cut, store_->state()); });
  if (!removal) return std::nullopt;
  if (*removal) clipboardDispatchCommand(*store_, **removal);
  return ClipboardSubDiagramPayload(uuidGenerator_->generate(), clipboardDocumentIdentifier(), std::move(*copied),
                                    store_->state().theme);
}

bool CanvasViewPresenter::canPaste(const ClipboardSubDiagramPayload& payload) {
  if (isGestureTrackingPointer(eventDispatcher())) return false;
  return plexa_model::checkTypesCompatibilityForInsertion(store_->state().diagram, payload.subDiagram())
      .is<plexa_model::SubDiagramInsertionTypesCompatibility::Compatible>();
}

void CanvasViewPresenter::paste(const ClipboardSubDiagramPayload& payload) {
  // The menu's last validation may predate the clipboard's content: another document's types of
  // the same identifiers but other values must not mix into this one.
  if (!canPaste(payload)) return;
  clipboardInsertPlacedCopy(*this, PasteActionIntent::paste, payload.subDiagram());
}

void CanvasViewPresenter::duplicate() {
  if (isGestureTrackingPointer(eventDispatcher())) return;
  std::optional<plexa_model::Diagram> copied = clipboardCopySelection(*this);
  if (!copied) return;
  clipboardInsertPlacedCopy(*this, PasteActionIntent::duplicate, *copied);
}

void CanvasViewPresenter::resetPasteLocationOnDocumentActivationIfNecessary(const ClipboardSubDiagramPayload& payload) {
  if (payload.sourceDocumentIdentifier() == clipboardDocumentIdentifier()) return;
  const std::optional<std::string>& recentReset = store_->state().canvasState.pasteLocationState.recentResetPayloadIdentifier;
  if (recentReset && *recentReset == payload.payloadIdentifier()) return;
  clipboardDispatchCommand(*store_, PasteLocationAction::reset(payload.payloadIdentifier()));
}

}  // namespace plexa_core
