#include "plexa_core/store/DocumentReducer.h"

#include <exception>
#include <type_traits>
#include <utility>

#include "plexa_core/interaction/DuplicationSession.h"
#include "plexa_core/interaction/ElementCaptionEditSession.h"
#include "plexa_core/interaction/ElementInsertionSession.h"
#include "plexa_core/interaction/ElementResizeSession.h"
#include "plexa_core/interaction/MovementSession.h"
#include "plexa_core/interaction/RelationshipInsertionSession.h"
#include "plexa_core/interaction/RelationshipLabelCaptionEditSession.h"
#include "plexa_core/interaction/RelationshipLabelInsertionSession.h"
#include "plexa_core/interaction/RelationshipLabelMovementSession.h"
#include "plexa_core/interaction/RelationshipReattachmentSession.h"
#include "plexa_core/interaction/RelationshipRouteAdjustmentSession.h"
#include "plexa_core/store/DocumentDebugReduction.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/DocumentHoverReduction.h"
#include "plexa_core/store/DocumentSelectionReduction.h"
#include "plexa_core/store/DocumentStateAttachmentHighlight.h"
#include "plexa_core/store/DocumentStateAttachmentOverlay.h"
#include "plexa_core/store/DocumentStateDynamicColors.h"
#include "plexa_core/store/DocumentStateReset.h"
#include "plexa_core/store/DocumentZoomReduction.h"
#include "plexa_core/store/ElementUndoableActionReduction.h"
#include "plexa_core/store/RelationshipInsertionActionReduction.h"
#include "plexa_core/store/TypeUndoableActionReduction.h"
#include "plexa_core/store/RelationshipLabelUndoableActionReduction.h"
#include "plexa_core/store/RelationshipCommandActionReduction.h"
#include "plexa_core/store/RelationshipReattachmentActionReduction.h"
#include "plexa_core/store/RelationshipRouteAdjustmentActionReduction.h"
#include "plexa_model/diagram/Diagram.h"

namespace plexa_core {

DocumentReducer::DocumentReducer(DocumentStrings strings, ErrorContext errorContext,
                                 std::shared_ptr<UUIDGenerator> uuidGenerator,
                                 std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : strings_(std::move(strings)),
      errorContext_(std::move(errorContext)),
      uuidGenerator_(std::move(uuidGenerator)),
      textMeasurer_(std::move(textMeasurer)) {}

DocumentReducer::Components& DocumentReducer::reducerComponents() {
  if (!reducerComponents_) {
    auto undoReducer = store::makeUndoReducer<DocumentState, DocumentRegularAction, DocumentUndoableAction>(
        [this](const DocumentRegularAction& action, DocumentState& state) { handleRegularAction(action, state); },
        [this](const DocumentUndoableAction& action, DocumentState& state, DocumentUndoMode mode) {
          handleUndoableAction(action, state, mode);
        });
    reducerComponents_ = store::makeTokenReducer<DocumentTaggedAction, DocumentState>(
        [this, undoReducer = std::move(undoReducer)](
            const DocumentTaggedAction& action, DocumentState& state) -> std::optional<store::UndoHistoryChange> {
          try {
            return undoReducer(action.action, state);
          } catch (...) {
            errorContext_.handleError(std::current_exception());
            return std::nullopt;
          }
        },
        [this] { return uuidGenerator_->generate(); });
  }
  return *reducerComponents_;
}

std::optional<store::UndoHistoryChange> DocumentReducer::handleAction(const DocumentTaggedAction& action,
                                                                      DocumentState& state) {
  return reducerComponents().reducerFunction(action, state);
}

vellox::CanvasChangeToken DocumentReducer::changeToken() {
  return vellox::CanvasChangeToken(reducerComponents().getToken());
}

void DocumentReducer::handleRegularAction(const DocumentRegularAction& action, DocumentState& state) {
  using Case = DocumentRegularAction::Case;
  switch (action.caseValue()) {
    case Case::documentInit: {
      const DocumentInitAction& init = action.as<DocumentInitAction>();
      resetStateForDiagram(state, plexa_model::Diagram(init.palette), init.theme, strings_, textMeasurer_,
                           changeToken());
      return;
    }
    case Case::documentLoad: {
      const DocumentLoadAction& load = action.as<DocumentLoadAction>();
      resetStateForDiagram(state, load.documentContent.diagram, load.documentContent.theme(), strings_, textMeasurer_,
                           changeToken());
      return;
    }
    case Case::dynamicColorsChange:
      setDynamicColorSet(state, action.as<DynamicColorsChangeAction>().colorSet, changeToken());
      return;
    case Case::movementSession:
      MovementSessionReducer(strings_, [this] { return changeToken(); })
          .reduce(action.as<MovementSessionAction>(), state);
      return;
    case Case::duplicationSession:
      DuplicationSessionReducer(strings_, textMeasurer_, errorContext_, [this] { return changeToken(); })
          .reduce(action.as<DuplicationSessionAction>(), state);
      return;
    case Case::elementInsertionSession:
      ElementInsertionSessionReducer(sessionReductionContext()).reduce(action.as<ElementInsertionSessionAction>(), state);
      return;
    case Case::elementResizeSession:
      ElementResizeSessionReducer(sessionReductionContext()).reduce(action.as<ElementResizeSessionAction>(), state);
      return;
    case Case::elementCaptionEditSession:
      ElementCaptionEditSessionReducer(sessionReductionContext())
          .reduce(action.as<ElementCaptionEditSessionAction>(), state);
      return;
    case Case::relationshipInsertionSession:
      RelationshipInsertionSessionReducer(sessionReductionContext())
          .reduce(action.as<RelationshipInsertionSessionAction>(), state);
      return;
    case Case::relationshipLabelInsertionSession:
      RelationshipLabelInsertionSessionReducer(sessionReductionContext())
          .reduce(action.as<RelationshipLabelInsertionSessionAction>(), state);
      return;
    case Case::relationshipLabelCaptionEditSession:
      RelationshipLabelCaptionEditSessionReducer(sessionReductionContext())
          .reduce(action.as<RelationshipLabelCaptionEditSessionAction>(), state);
      return;
    case Case::relationshipLabelMovementSession:
      RelationshipLabelMovementSessionReducer(sessionReductionContext())
          .reduce(action.as<RelationshipLabelMovementSessionAction>(), state);
      return;
    case Case::relationshipRouteAdjustmentSession:
      RelationshipRouteAdjustmentSessionReducer(sessionReductionContext())
          .reduce(action.as<RelationshipRouteAdjustmentSessionAction>(), state);
      return;
    case Case::relationshipReattachmentSession:
      RelationshipReattachmentSessionReducer(sessionReductionContext())
          .reduce(action.as<RelationshipReattachmentSessionAction>(), state);
      return;
    case Case::pasteLocation:
      applyPasteLocationAction(state.canvasState.pasteLocationState, action.as<PasteLocationAction>());
      return;
    case Case::contextMenuPositionMemorization:
      state.canvasState.recentContextMenuPosition = action.as<ContextMenuPositionMemorizationAction>().position;
      return;
    case Case::zoom:
      reduceZoomAction(state, action.as<ZoomAction>(), changeToken());
      return;
    case Case::debug:
      reduceDebugAction(state, action.as<DebugAction>(), changeToken());
      return;
    case Case::selection:
      reduceSelectionAction(state, action.as<SelectionAction>(), [this] { return changeToken(); });
      return;
    case Case::selectionRect:
      reduceSelectionRectAction(state, action.as<SelectionRectAction>(), [this] { return changeToken(); });
      return;
    case Case::hover:
      reduceHoverAction(state, action.as<HoverAction>(), changeToken());
      return;
    case Case::hoverMenuDisplay:
      reduceHoverMenuDisplayAction(state, action.as<HoverMenuDisplayAction>(), [this] { return changeToken(); });
      return;
    case Case::elementAttachmentOverlayDisplay:
      reduceElementAttachmentOverlayDisplayAction(state, action.as<ElementAttachmentOverlayDisplayAction>(),
                                                  changeToken());
      return;
    case Case::elementAttachmentHighlight:
      reduceElementAttachmentHighlightAction(state, action.as<ElementAttachmentHighlightAction>(), changeToken());
      return;
    case Case::cursor:
      applyCursorAction(state.canvasState.cursorState, action.as<CursorAction>());
      return;
    case Case::paletteInteractionTrigger:
    case Case::renameObjectTrigger:
      // Signals for the event handlers only.
      return;
    default:
      throw UnsupportedDocumentActionError(action.caseName());
  }
}

void DocumentReducer::handleUndoableAction(const DocumentUndoableAction& action, DocumentState& state,
                                           DocumentUndoMode mode) {
  using Case = DocumentUndoableAction::Case;
  const std::function<vellox::CanvasChangeToken()> token = [this] { return changeToken(); };
  const DocumentEditHandlerContext editContext{strings_, textMeasurer_, token};
  switch (action.caseValue()) {
    case Case::paletteCustomization:
      TypeUndoableActionReducer(sessionReductionContext())
          .handlePaletteCustomizationAction(action.as<PaletteCustomizationAction>(), state, mode);
      return;
    case Case::elementTypeCreate:
      TypeUndoableActionReducer(sessionReductionContext())
          .handleElementTypeCreateAction(action.as<ElementTypeCreateAction>(), state, mode);
      return;
    case Case::elementTypeChange:
      TypeUndoableActionReducer(sessionReductionContext())
          .handleElementTypeChangeAction(action.as<ElementTypeChangeAction>(), state, mode);
      return;
    case Case::elementSetType:
      TypeUndoableActionReducer(sessionReductionContext())
          .handleElementSetTypeAction(action.as<ElementSetTypeAction>(), state, mode);
      return;
    case Case::relationshipTypeCreate:
      TypeUndoableActionReducer(sessionReductionContext())
          .handleRelationshipTypeCreateAction(action.as<RelationshipTypeCreateAction>(), state, mode);
      return;
    case Case::relationshipTypeChange:
      TypeUndoableActionReducer(sessionReductionContext())
          .handleRelationshipTypeChangeAction(action.as<RelationshipTypeChangeAction>(), state, mode);
      return;
    case Case::relationshipSetType:
      TypeUndoableActionReducer(sessionReductionContext())
          .handleRelationshipSetTypeAction(action.as<RelationshipSetTypeAction>(), state, mode);
      return;
    case Case::elementInsertion:
      ElementUndoableActionReducer(sessionReductionContext())
          .handleElementInsertion(action.as<ElementInsertionAction>(), state, mode);
      return;
    case Case::elementCaptionEdit:
      ElementUndoableActionReducer(sessionReductionContext())
          .handleElementCaptionEdit(action.as<ElementCaptionEditAction>(), state, mode);
      return;
    case Case::elementResize:
      ElementUndoableActionReducer(sessionReductionContext())
          .handleElementResize(action.as<ElementResizeAction>(), state, mode);
      return;
    case Case::movement:
      handleMovementAction(action.as<MovementAction>(), state, mode, editContext);
      return;
    case Case::duplication:
      handleDuplicationAction(action.as<DuplicationAction>(), state, mode, editContext);
      return;
    case Case::paste:
      handlePasteAction(action.as<PasteAction>(), state, mode, editContext);
      return;
    case Case::removal:
      handleRemovalAction(action.as<RemovalAction>(), state, mode, editContext);
      return;
    case Case::relationshipInsertion:
      RelationshipInsertionActionReducer(sessionReductionContext())
          .handle(action.as<RelationshipInsertionAction>(), state, mode);
      return;
    case Case::relationshipLabelInsertion:
      RelationshipLabelUndoableActionReducer(sessionReductionContext())
          .handleInsertion(action.as<RelationshipLabelInsertionAction>(), state, mode);
      return;
    case Case::relationshipLabelCaptionEdit:
      RelationshipLabelUndoableActionReducer(sessionReductionContext())
          .handleCaptionEdit(action.as<RelationshipLabelCaptionEditAction>(), state, mode);
      return;
    case Case::relationshipLabelsRemoval:
      RelationshipLabelUndoableActionReducer(sessionReductionContext())
          .handleLabelsRemoval(action.as<RelationshipLabelsRemovalAction>(), state, mode);
      return;
    case Case::relationshipLabelMovement:
      RelationshipLabelUndoableActionReducer(sessionReductionContext())
          .handleMovement(action.as<RelationshipLabelMovementAction>(), state, mode);
      return;
    case Case::relationshipLabelsPositionsReset:
      RelationshipLabelUndoableActionReducer(sessionReductionContext())
          .handleLabelsPositionsReset(action.as<RelationshipLabelsPositionsResetAction>(), state, mode);
      return;
    case Case::relationshipReattachment:
      RelationshipReattachmentActionReducer(sessionReductionContext())
          .handle(action.as<RelationshipReattachmentAction>(), state, mode);
      return;
    case Case::relationshipsRoutesReset:
      RelationshipCommandActionReducer(sessionReductionContext())
          .handleRoutesReset(action.as<RelationshipsRoutesResetAction>(), state, mode);
      return;
    case Case::relationshipReversal:
      RelationshipCommandActionReducer(sessionReductionContext())
          .handleReversal(action.as<RelationshipsReversalAction>(), state, mode);
      return;
    case Case::relationshipLock:
      RelationshipCommandActionReducer(sessionReductionContext())
          .handleLock(action.as<RelationshipsLockAction>(), state, mode);
      return;
    case Case::relationshipRouteAdjustment:
      RelationshipRouteAdjustmentActionReducer(sessionReductionContext())
          .handle(action.as<RelationshipRouteAdjustmentAction>(), state, mode);
      return;
    default:
      throw UnsupportedDocumentActionError(action.caseName());
  }
}

SessionReductionContext DocumentReducer::sessionReductionContext() {
  return SessionReductionContext{strings_, textMeasurer_, [this] { return changeToken(); }};
}

std::unique_ptr<DocumentStore> makeDocumentStore(std::shared_ptr<DocumentReducer> reducer, DocumentState initialState) {
  // What a function of the state throws goes where the reducer's errors go.
  ErrorContext errorContext = reducer->errorContext();
  return std::make_unique<DocumentStore>(
      std::move(initialState),
      [reducer = std::move(reducer)](const DocumentTaggedAction& action, DocumentState& state) {
        return reducer->handleAction(action, state);
      },
      [errorContext = std::move(errorContext)](std::exception_ptr error) { errorContext.handleError(std::move(error)); });
}

}  // namespace plexa_core
