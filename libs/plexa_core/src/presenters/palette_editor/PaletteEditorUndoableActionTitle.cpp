#include "plexa_core/presenters/palette_editor/PaletteEditorUndoableActionTitle.h"

#include <cstddef>

namespace plexa_core {

namespace {

struct PaletteEditorUndoTitleTexts {
  std::string_view caseName;
  std::string_view singular;
  // Only the delete title has a plural form; the others repeat the singular.
  std::string_view plural;
};

// Indexed by the title's case.
constexpr PaletteEditorUndoTitleTexts paletteEditorUndoTitleTexts[] = {
    {"deleteType", "Delete Type", "Delete Types"},
    {"createElementType", "Create Element Type", "Create Element Type"},
    {"createRelationshipType", "Create Relationship Type", "Create Relationship Type"},
    {"duplicateTypes", "Duplicate Types", "Duplicate Types"},
    {"reorderTypes", "Reorder Types", "Reorder Types"},
    {"changeTitle", "Change Title", "Change Title"},
    {"changeAttributes", "Change Attributes", "Change Attributes"},
    {"revertChanges", "Revert Changes", "Revert Changes"},
};

const PaletteEditorUndoTitleTexts& paletteEditorUndoTitleTextsOf(PaletteEditorUndoableActionTitle::Case c) {
  return paletteEditorUndoTitleTexts[static_cast<std::size_t>(c)];
}

}  // namespace

std::string_view PaletteEditorUndoableActionTitle::caseName() const {
  return paletteEditorUndoTitleTextsOf(case_).caseName;
}

std::string PaletteEditorUndoableActionTitle::key() const {
  std::string key = "undoableActionTitle.paletteEditor.";
  key += caseName();
  if (isPlural_) key += ".plural";
  return key;
}

std::string_view PaletteEditorUndoableActionTitle::englishText() const {
  const PaletteEditorUndoTitleTexts& texts = paletteEditorUndoTitleTextsOf(case_);
  return isPlural_ ? texts.plural : texts.singular;
}

}  // namespace plexa_core
