#pragma once

#include <string_view>

namespace plexa_core {

// The Edit menu's wording of the delete command for the current canvas selection.
class DeleteCommandTitle {
 public:
  // `deleteElement` and `deleteRelationship` carry `isPlural`; the others carry nothing.
  enum class Case { deleteElement, deleteRelationship, delete_, deleteObjects };

  static constexpr DeleteCommandTitle deleteElement(bool isPlural) { return {Case::deleteElement, isPlural}; }
  static constexpr DeleteCommandTitle deleteRelationship(bool isPlural) { return {Case::deleteRelationship, isPlural}; }
  static constexpr DeleteCommandTitle delete_() { return {Case::delete_, false}; }
  static constexpr DeleteCommandTitle deleteObjects() { return {Case::deleteObjects, false}; }
  // While no canvas answers.
  static constexpr DeleteCommandTitle default_() { return delete_(); }

  constexpr Case caseValue() const { return case_; }
  constexpr bool isPlural() const { return isPlural_; }

  // The application looks the text up under `key()` and falls back to `englishText()`.
  constexpr std::string_view key() const {
    switch (case_) {
      case Case::deleteElement:
        return isPlural_ ? "commandTitle.document.deleteElement.plural" : "commandTitle.document.deleteElement";
      case Case::deleteRelationship:
        return isPlural_ ? "commandTitle.document.deleteRelationship.plural"
                         : "commandTitle.document.deleteRelationship";
      case Case::delete_:
        return "commandTitle.document.delete";
      case Case::deleteObjects:
        return "commandTitle.document.deleteObjects";
    }
    return "commandTitle.document.delete";
  }
  constexpr std::string_view englishText() const {
    switch (case_) {
      case Case::deleteElement:
        return isPlural_ ? "Delete Elements" : "Delete Element";
      case Case::deleteRelationship:
        return isPlural_ ? "Delete Relationships" : "Delete Relationship";
      case Case::delete_:
        return "Delete";
      case Case::deleteObjects:
        return "Delete Objects";
    }
    return "Delete";
  }

  constexpr bool operator==(const DeleteCommandTitle&) const = default;

 private:
  constexpr DeleteCommandTitle(Case c, bool isPlural) : case_(c), isPlural_(isPlural) {}

  Case case_;
  bool isPlural_;
};

}  // namespace plexa_core
