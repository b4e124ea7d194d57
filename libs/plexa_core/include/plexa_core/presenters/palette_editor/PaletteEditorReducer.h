#pragma once

#include <memory>
#include <optional>
#include <string>

#include "plexa_core/presenters/palette_editor/PaletteEditorActions.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "store/Actions.h"
#include "store/Reducers.h"
#include "store/UndoState.h"

namespace plexa_core {

// The palette editor's store carries no source with its actions; the tag exists because the
// generic store wants one.
enum class PaletteEditorActionSource { editor };

}  // namespace plexa_core

template <>
struct store::ActionTagTraits<plexa_core::PaletteEditorActionSource> {
  static constexpr plexa_core::PaletteEditorActionSource defaultTag = plexa_core::PaletteEditorActionSource::editor;
};

namespace plexa_core {

using PaletteEditorAction = store::UndoEnabledAction<PaletteEditorRegularAction, PaletteEditorUndoableAction>;
using PaletteEditorTaggedAction = store::TaggedAction<PaletteEditorAction, PaletteEditorActionSource>;
using PaletteEditorUndoMode = store::UndoMode;

// The reducer of the palette editor's own store. Regular actions change only what the editor
// shows; undoable ones change the working palette and then show the tab of the types they touched
// with the types the user should see changed selected. Every dispatch gets one change token, made
// only when a handler stamps the palette with it. A refused edit (the palette checks before it
// writes) leaves the state as it was, records no step and reaches the error context once; nothing
// is thrown to the store.
class PaletteEditorReducer {
 public:
  PaletteEditorReducer(ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator);
  PaletteEditorReducer(const PaletteEditorReducer&) = delete;
  PaletteEditorReducer& operator=(const PaletteEditorReducer&) = delete;

  const ErrorContext& errorContext() const { return errorContext_; }

  // The store's reducer function: reduces one dispatch, never throws.
  std::optional<store::UndoHistoryChange> handleAction(const PaletteEditorTaggedAction& action,
                                                       PaletteEditorState& state);

  // The token of the dispatch in progress; asking outside a dispatch stops the program.
  plexa_model::PaletteEditChangeToken changeToken();

  // Regular actions never fail. A selection keeps only positions of the shown list.
  void handleRegularAction(const PaletteEditorRegularAction& action, PaletteEditorState& state);
  void handleTypesHighlightAction(const PaletteEditorTypesHighlightAction& action, PaletteEditorState& state);

  // Each throws the edited palette's error before it changes anything.
  void handleUndoableAction(const PaletteEditorUndoableAction& action, PaletteEditorState& state,
                            PaletteEditorUndoMode mode);
  void handleTypeCreateAction(const PaletteEditorTypeCreateAction& action, PaletteEditorState& state,
                              PaletteEditorUndoMode mode);
  void handleTypeDuplicateAction(const PaletteEditorTypesDuplicateAction& action, PaletteEditorState& state,
                                 PaletteEditorUndoMode mode);
  void handleTypesDeleteAction(const PaletteEditorTypesDeleteAction& action, PaletteEditorState& state,
                               PaletteEditorUndoMode mode);
  void handleTypesReorderAction(const PaletteEditorTypesReorderAction& action, PaletteEditorState& state,
                                PaletteEditorUndoMode mode);
  void handleTypeTitleChangeAction(const PaletteEditorTypeTitleChangeAction& action, PaletteEditorState& state,
                                   PaletteEditorUndoMode mode);
  void handleTypeAttributesChangeAction(const PaletteEditorTypeAttributesChangeAction& action,
                                        PaletteEditorState& state, PaletteEditorUndoMode mode);
  void handleTypesChangesRevertAction(const PaletteEditorTypesChangesRevertAction& action, PaletteEditorState& state,
                                      PaletteEditorUndoMode mode);

 private:
  using Components = store::TokenReducer<PaletteEditorTaggedAction, PaletteEditorState>;
  Components& reducerComponents();

  ErrorContext errorContext_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
  // Made on the first dispatch; its functions point back at this reducer without owning it.
  std::optional<Components> reducerComponents_;
};

}  // namespace plexa_core
