#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "plexa_core/presenters/palette_editor/PaletteEditorActions.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTab.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/types/EditedPalette.h"
#include "store/UndoState.h"

namespace plexa_core {

// What the palette editor shows: the tab, the selected positions of the tab's list and the
// positions a selection gesture in progress highlights (kept across a tab change, so they may
// lie outside the list then shown).
struct PaletteEditorViewState {
  PaletteEditorTab tab = PaletteEditorTab::elementTypes;
  std::unordered_set<std::int64_t> selectionIndices;
  std::unordered_map<std::int64_t, PaletteEditorTypeHighlightKind> indicesToHighlightKinds;

  bool operator==(const PaletteEditorViewState&) const = default;
};

// What an editor starts from. The diagram is only read while the state is made: it is not kept.
struct PaletteEditorStateConfiguration {
  PaletteEditorTab initialTab;
  const plexa_model::Diagram& diagram;
};

// The palette editor's store state: its own undo history, the working copy of the palette and
// the view state. Every selected index is a valid position of the tab's list. The store reduces
// it in place, so it cannot be copied by accident: `copy()` makes a separate value.
class PaletteEditorState {
 public:
  store::UndoState<PaletteEditorUndoableAction> undoState;
  plexa_model::EditedPalette palette;
  PaletteEditorViewState viewState;

  // Every type of the diagram, existing and unchanged, in one pass over its objects; an empty
  // history, the initial tab, nothing selected or highlighted.
  explicit PaletteEditorState(const PaletteEditorStateConfiguration& configuration);
  PaletteEditorState(store::UndoState<PaletteEditorUndoableAction> undoState, plexa_model::EditedPalette palette,
                     PaletteEditorViewState viewState);
  PaletteEditorState(PaletteEditorState&&) = default;
  PaletteEditorState& operator=(PaletteEditorState&&) = default;
  PaletteEditorState(const PaletteEditorState&) = delete;
  PaletteEditorState& operator=(const PaletteEditorState&) = delete;

  PaletteEditorState copy() const;

  // The kind of the shown tab's types.
  plexa_model::ObjectTypeKind shownTypeKind() const { return typeKind(viewState.tab); }
  // Whether a selected type may be deleted: one of them is new or unused by the diagram.
  bool canTriggerDeleteForSelection() const;
  // The shown tab's identifiers in palette order.
  plexa_model::ObjectTypeIdentifierLists orderedIdentifiersOfDisplayedTypes() const;
  // The highlights by type; positions outside the shown list are skipped.
  std::unordered_map<plexa_model::ObjectTypeIdentifier, PaletteEditorTypeHighlightKind> identifiersToHighlightKinds() const;

  bool operator==(const PaletteEditorState&) const = default;
};

// The data of the type at a position of a tab's list, its values wrapped by kind; the position
// must be valid.
plexa_model::PaletteEditTypeData<plexa_model::ObjectType> dataForType(const plexa_model::EditedPalette& palette,
                                                                      PaletteEditorTab tab, std::int64_t index);

}  // namespace plexa_core
