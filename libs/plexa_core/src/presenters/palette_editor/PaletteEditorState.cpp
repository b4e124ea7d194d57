#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"

#include <utility>

namespace plexa_core {

PaletteEditorState::PaletteEditorState(const PaletteEditorStateConfiguration& configuration)
    : palette(configuration.diagram.paletteForEditing()),
      viewState(PaletteEditorViewState{configuration.initialTab, {}, {}}) {}

PaletteEditorState::PaletteEditorState(store::UndoState<PaletteEditorUndoableAction> undoState,
                                       plexa_model::EditedPalette palette, PaletteEditorViewState viewState)
    : undoState(std::move(undoState)), palette(std::move(palette)), viewState(std::move(viewState)) {}

PaletteEditorState PaletteEditorState::copy() const { return PaletteEditorState(undoState, palette, viewState); }

bool PaletteEditorState::canTriggerDeleteForSelection() const {
  if (viewState.selectionIndices.empty()) return false;
  return palette.numberOfTypes(shownTypeKind(), viewState.selectionIndices, plexa_model::PaletteEditTypeUseFlag::unused) >
         0;
}

plexa_model::ObjectTypeIdentifierLists PaletteEditorState::orderedIdentifiersOfDisplayedTypes() const {
  return palette.orderedIdentifiersOfTypes(shownTypeKind());
}

std::unordered_map<plexa_model::ObjectTypeIdentifier, PaletteEditorTypeHighlightKind>
PaletteEditorState::identifiersToHighlightKinds() const {
  const plexa_model::ObjectTypeKind kind = shownTypeKind();
  const std::int64_t count = palette.numberOfTypes(kind);
  std::unordered_map<plexa_model::ObjectTypeIdentifier, PaletteEditorTypeHighlightKind> result;
  result.reserve(viewState.indicesToHighlightKinds.size());
  for (const auto& [index, highlightKind] : viewState.indicesToHighlightKinds) {
    // A highlight from the other tab's gesture may survive a tab change.
    if (index < 0 || index >= count) continue;
    result.emplace(palette.identifierOfType(kind, index), highlightKind);
  }
  return result;
}

plexa_model::PaletteEditTypeData<plexa_model::ObjectType> dataForType(const plexa_model::EditedPalette& palette,
                                                                      PaletteEditorTab tab, std::int64_t index) {
  const plexa_model::PaletteEditObjectTypeData data = palette.dataForType(typeKind(tab), index);
  if (const auto* element = data.elementTypeValueIfPresent())
    return element->mapValues<plexa_model::ObjectType>(
        [](const plexa_model::ElementTypeValues& values) { return plexa_model::ObjectTypeValues::elementType(values); });
  return data.relationshipTypeValue().mapValues<plexa_model::ObjectType>(
      [](const plexa_model::RelationshipTypeValues& values) {
        return plexa_model::ObjectTypeValues::relationshipType(values);
      });
}

}  // namespace plexa_core
