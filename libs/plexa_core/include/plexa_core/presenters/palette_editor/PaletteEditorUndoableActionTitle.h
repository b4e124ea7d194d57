#pragma once

#include <string>
#include <string_view>

namespace plexa_core {

// What the palette editor's undo and redo items name. The core hands out the value; the
// application looks its text up under `key()` and falls back to `englishText()`.
class PaletteEditorUndoableActionTitle {
 public:
  // `deleteType` carries `isPlural`; the others carry nothing.
  enum class Case {
    deleteType,
    createElementType,
    createRelationshipType,
    duplicateTypes,
    reorderTypes,
    changeTitle,
    changeAttributes,
    revertChanges
  };

  static constexpr PaletteEditorUndoableActionTitle deleteType(bool isPlural) { return {Case::deleteType, isPlural}; }
  static constexpr PaletteEditorUndoableActionTitle createElementType() { return {Case::createElementType, false}; }
  static constexpr PaletteEditorUndoableActionTitle createRelationshipType() {
    return {Case::createRelationshipType, false};
  }
  static constexpr PaletteEditorUndoableActionTitle duplicateTypes() { return {Case::duplicateTypes, false}; }
  static constexpr PaletteEditorUndoableActionTitle reorderTypes() { return {Case::reorderTypes, false}; }
  static constexpr PaletteEditorUndoableActionTitle changeTitle() { return {Case::changeTitle, false}; }
  static constexpr PaletteEditorUndoableActionTitle changeAttributes() { return {Case::changeAttributes, false}; }
  static constexpr PaletteEditorUndoableActionTitle revertChanges() { return {Case::revertChanges, false}; }

  constexpr Case caseValue() const { return case_; }
  constexpr bool isPlural() const { return isPlural_; }
  std::string_view caseName() const;
  // "undoableActionTitle.paletteEditor." and the case name, with ".plural" for a plural title.
  std::string key() const;
  std::string_view englishText() const;

  constexpr bool operator==(const PaletteEditorUndoableActionTitle&) const = default;

 private:
  constexpr PaletteEditorUndoableActionTitle(Case c, bool isPlural) : case_(c), isPlural_(isPlural) {}

  Case case_;
  bool isPlural_;
};

}  // namespace plexa_core
