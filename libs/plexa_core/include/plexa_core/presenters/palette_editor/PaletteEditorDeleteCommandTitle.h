#pragma once

namespace plexa_core {

// The Delete command's wording in the palette editor: plain, or warning that the selected type
// (or types) are in use.
class PaletteEditorDeleteCommandTitle {
 public:
  enum class Case { deleteTypeInUse, delete_ };

  static constexpr PaletteEditorDeleteCommandTitle deleteTypeInUse(bool isPlural) {
    return {Case::deleteTypeInUse, isPlural};
  }
  static constexpr PaletteEditorDeleteCommandTitle delete_() { return {Case::delete_, false}; }

  constexpr Case caseValue() const { return case_; }
  constexpr bool isPlural() const { return isPlural_; }

  constexpr bool operator==(const PaletteEditorDeleteCommandTitle&) const = default;

 private:
  constexpr PaletteEditorDeleteCommandTitle(Case c, bool isPlural) : case_(c), isPlural_(isPlural) {}

  Case case_;
  bool isPlural_;
};

}  // namespace plexa_core
