#include "plexa_core/presenters/palette_editor/PaletteEditorReducer.h"

#include <exception>
#include <utility>

#include "plexa_core/presenters/palette_editor/PaletteEditorStore.h"
#include "plexa_core/store/SpecificationForUndoMode.h"

namespace plexa_core {

namespace {

using plexa_model::PaletteEditIndexSet;

void showPaletteEditorTypes(PaletteEditorState& state, plexa_model::ObjectTypeKind kind, PaletteEditIndexSet selection) {
  state.viewState.tab = paletteEditorTab(kind);
  state.viewState.selectionIndices = std::move(selection);
}

// The positions of the types that stayed selected through a deletion. They were not removed, so
// every one is found in normal use; one that is not is left out rather than failing after the
// palette was already changed.
template <class T>
void collectPaletteEditorIndicesOfKeptTypes(const plexa_model::EditedPaletteTypesCollection<T>& collection,
                                            const std::unordered_set<toolwerk::IdentifierOf<T>>& identifiers,
                                            PaletteEditIndexSet& indices) {
  for (const auto& identifier : identifiers)
    if (std::optional<std::int64_t> index = collection.indexOf(identifier)) indices.insert(*index);
}

PaletteEditIndexSet paletteEditorIndicesOfKeptTypes(const plexa_model::EditedPalette& palette,
                                                    const plexa_model::ObjectTypeIdentifierSets& identifiers) {
  PaletteEditIndexSet indices;
  if (const auto* elementTypes = identifiers.elementTypeValueIfPresent())
    collectPaletteEditorIndicesOfKeptTypes(palette.elementTypesCollection, *elementTypes, indices);
  else
    collectPaletteEditorIndicesOfKeptTypes(palette.relationshipTypesCollection, identifiers.relationshipTypeValue(),
                                           indices);
  return indices;
}

}  // namespace

PaletteEditorReducer::PaletteEditorReducer(ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator)
    : errorContext_(std::move(errorContext)), uuidGenerator_(std::move(uuidGenerator)) {}

PaletteEditorReducer::Components& PaletteEditorReducer::reducerComponents() {
  if (!reducerComponents_) {
    auto undoReducer = store::makeUndoReducer<PaletteEditorState, PaletteEditorRegularAction, PaletteEditorUndoableAction>(
        [this](const PaletteEditorRegularAction& action, PaletteEditorState& state) { handleRegularAction(action, state); },
        [this](const PaletteEditorUndoableAction& action, PaletteEditorState& state, PaletteEditorUndoMode mode) {
          handleUndoableAction(action, state, mode);
        });
    reducerComponents_ = store::makeTokenReducer<PaletteEditorTaggedAction, PaletteEditorState>(
        [this, undoReducer = std::move(undoReducer)](
            const PaletteEditorTaggedAction& action, PaletteEditorState& state) -> std::optional<store::UndoHistoryChange> {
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

std::optional<store::UndoHistoryChange> PaletteEditorReducer::handleAction(const PaletteEditorTaggedAction& action,
                                                                           PaletteEditorState& state) {
  return reducerComponents().reducerFunction(action, state);
}

plexa_model::PaletteEditChangeToken PaletteEditorReducer::changeToken() {
  return plexa_model::PaletteEditChangeToken(reducerComponents().getToken());
}

// ---- Regular actions

void PaletteEditorReducer::handleRegularAction(const PaletteEditorRegularAction& action, PaletteEditorState& state) {
  PaletteEditorViewState& viewState = state.viewState;
  switch (action.caseValue()) {
    case PaletteEditorRegularAction::Case::tabChange:
      // Also for the tab already shown; highlights of a gesture in progress stay.
      viewState.tab = action.as<PaletteEditorTabChangeAction>().tab;
      viewState.selectionIndices.clear();
      return;
    case PaletteEditorRegularAction::Case::typesSelection: {
      const auto& selection = action.as<PaletteEditorTypesSelectionAction>();
      const std::int64_t count = state.palette.numberOfTypes(state.shownTypeKind());
      auto isShown = [count](std::int64_t index) { return index >= 0 && index < count; };
      if (const auto* set = selection.getIf<PaletteEditorTypesSelectionAction::Set>()) {
        // Everything that turns the selection into types relies on it naming shown types only.
        PaletteEditIndexSet indices;
        indices.reserve(set->indices.size());
        for (std::int64_t index : set->indices)
          if (isShown(index)) indices.insert(index);
        viewState.selectionIndices = std::move(indices);
      } else if (const auto* update = selection.getIf<PaletteEditorTypesSelectionAction::UpdateForContextMenu>()) {
        if (isShown(update->index) && !viewState.selectionIndices.contains(update->index))
          viewState.selectionIndices = PaletteEditIndexSet{update->index};
      } else {
        viewState.selectionIndices.clear();
      }
      return;
    }
    case PaletteEditorRegularAction::Case::typesHighlight:
      handleTypesHighlightAction(action.as<PaletteEditorTypesHighlightAction>(), state);
      return;
  }
}

void PaletteEditorReducer::handleTypesHighlightAction(const PaletteEditorTypesHighlightAction& action,
                                                      PaletteEditorState& state) {
  auto& highlights = state.viewState.indicesToHighlightKinds;
  if (const auto* highlight = action.getIf<PaletteEditorTypesHighlightAction::Highlight>()) {
    for (std::int64_t index : highlight->indices) highlights.insert_or_assign(index, highlight->kind);
  } else if (const auto* unhighlight = action.getIf<PaletteEditorTypesHighlightAction::Unhighlight>()) {
    for (std::int64_t index : unhighlight->indices) highlights.erase(index);
  }
}

// ---- Undoable actions

void PaletteEditorReducer::handleUndoableAction(const PaletteEditorUndoableAction& action, PaletteEditorState& state,
                                                PaletteEditorUndoMode mode) {
  using Case = PaletteEditorUndoableAction::Case;
  switch (action.caseValue()) {
    case Case::typeCreate: return handleTypeCreateAction(action.as<PaletteEditorTypeCreateAction>(), state, mode);
    case Case::typesDuplicate:
      return handleTypeDuplicateAction(action.as<PaletteEditorTypesDuplicateAction>(), state, mode);
    case Case::typesDelete: return handleTypesDeleteAction(action.as<PaletteEditorTypesDeleteAction>(), state, mode);
    case Case::typesReorder: return handleTypesReorderAction(action.as<PaletteEditorTypesReorderAction>(), state, mode);
    case Case::typeTitleChange:
      return handleTypeTitleChangeAction(action.as<PaletteEditorTypeTitleChangeAction>(), state, mode);
    case Case::typeAttributesChange:
      return handleTypeAttributesChangeAction(action.as<PaletteEditorTypeAttributesChangeAction>(), state, mode);
    case Case::typesChangesRevert:
      return handleTypesChangesRevertAction(action.as<PaletteEditorTypesChangesRevertAction>(), state, mode);
  }
}

void PaletteEditorReducer::handleTypeCreateAction(const PaletteEditorTypeCreateAction& action, PaletteEditorState& state,
                                                  PaletteEditorUndoMode mode) {
  if (mode == PaletteEditorUndoMode::undo) {
    const plexa_model::PaletteEditTypesRemovalEffect effect = state.palette.removeTypes(action.backwardSpecification);
    showPaletteEditorTypes(state, effect.typeKind, {});
    return;
  }
  plexa_model::PaletteEditTypesInsertionEffect effect =
      state.palette.insertTypes(action.forwardSpecification, changeToken());
  showPaletteEditorTypes(state, effect.typeKind, std::move(effect.indices));
}

void PaletteEditorReducer::handleTypeDuplicateAction(const PaletteEditorTypesDuplicateAction& action,
                                                     PaletteEditorState& state, PaletteEditorUndoMode mode) {
  if (mode == PaletteEditorUndoMode::undo) {
    const plexa_model::PaletteEditTypesRemovalEffect effect = state.palette.removeTypes(action.backwardSpecification);
    showPaletteEditorTypes(state, effect.typeKind, {});
    return;
  }
  plexa_model::PaletteEditTypesInsertionEffect effect =
      state.palette.insertTypes(action.forwardSpecification, changeToken());
  showPaletteEditorTypes(state, effect.typeKind, std::move(effect.indices));
}

void PaletteEditorReducer::handleTypesDeleteAction(const PaletteEditorTypesDeleteAction& action,
                                                   PaletteEditorState& state, PaletteEditorUndoMode mode) {
  switch (mode) {
    case PaletteEditorUndoMode::do_: {
      const plexa_model::PaletteEditTypesRemovalEffect effect = state.palette.removeTypes(action.forwardSpecification);
      PaletteEditIndexSet selection;
      if (const auto& usedTypes = action.selectionRequest.usedTypesValue())
        selection = paletteEditorIndicesOfKeptTypes(state.palette, *usedTypes);
      else if (effect.nextIndex)
        selection.insert(*effect.nextIndex);
      showPaletteEditorTypes(state, effect.typeKind, std::move(selection));
      return;
    }
    case PaletteEditorUndoMode::undo: {
      plexa_model::PaletteEditTypesInsertionEffect effect =
          state.palette.insertTypes(action.backwardSpecification, changeToken());
      showPaletteEditorTypes(state, effect.typeKind, std::move(effect.indices));
      return;
    }
    case PaletteEditorUndoMode::redo: {
      const plexa_model::PaletteEditTypesRemovalEffect effect = state.palette.removeTypes(action.forwardSpecification);
      showPaletteEditorTypes(state, effect.typeKind, {});
      return;
    }
  }
}

void PaletteEditorReducer::handleTypesReorderAction(const PaletteEditorTypesReorderAction& action,
                                                    PaletteEditorState& state, PaletteEditorUndoMode mode) {
  // A reorder writes no token: no card's content changes.
  plexa_model::PaletteEditTypesReorderEffect effect = state.palette.reorderTypes(
      specificationForUndoMode(action, mode));
  showPaletteEditorTypes(state, effect.typeKind, std::move(effect.indicesOfMovedTypes));
}

void PaletteEditorReducer::handleTypeTitleChangeAction(const PaletteEditorTypeTitleChangeAction& action,
                                                       PaletteEditorState& state, PaletteEditorUndoMode mode) {
  const plexa_model::PaletteEditTypeTitleChangeEffect effect = state.palette.changeTypeTitle(
      specificationForUndoMode(action, mode),
      changeToken());
  // The user sees the first change where it is made; undo and redo bring the type into view.
  if (mode != PaletteEditorUndoMode::do_) showPaletteEditorTypes(state, effect.typeKind, {effect.index});
}

void PaletteEditorReducer::handleTypeAttributesChangeAction(const PaletteEditorTypeAttributesChangeAction& action,
                                                            PaletteEditorState& state, PaletteEditorUndoMode mode) {
  const plexa_model::PaletteEditTypeAttributesChangeEffect effect = state.palette.changeTypeAttributes(
      specificationForUndoMode(action, mode),
      changeToken());
  if (mode != PaletteEditorUndoMode::do_) showPaletteEditorTypes(state, effect.typeKind, {effect.index});
}

void PaletteEditorReducer::handleTypesChangesRevertAction(const PaletteEditorTypesChangesRevertAction& action,
                                                          PaletteEditorState& state, PaletteEditorUndoMode mode) {
  plexa_model::PaletteEditTypesChangesRevertEffect effect = state.palette.revertTypesChanges(
      specificationForUndoMode(action, mode),
      changeToken());
  showPaletteEditorTypes(state, effect.typeKind, std::move(effect.indices));
}

// ---- Store

std::shared_ptr<PaletteEditorStore> makePaletteEditorStore(std::shared_ptr<PaletteEditorReducer> reducer,
                                                           PaletteEditorState initialState,
                                                           PaletteEditorStore::Middleware middleware) {
  ErrorContext errorContext = reducer->errorContext();
  return std::make_shared<PaletteEditorStore>(
      std::move(initialState),
      [reducer = std::move(reducer)](const PaletteEditorTaggedAction& action, PaletteEditorState& state) {
        return reducer->handleAction(action, state);
      },
      [errorContext = std::move(errorContext)](std::exception_ptr error) { errorContext.handleError(std::move(error)); },
      std::move(middleware));
}

}  // namespace plexa_core
