#pragma once

#include <string>
#include <string_view>

namespace plexa_core {

// What the Edit menu's undo and redo items name. The core hands out the value; the application
// looks its text up under `key()` and falls back to `englishText()`.
class DocumentUndoableActionTitle {
 public:
  // The first twelve cases carry `isPlural`; the others carry nothing.
  enum class Case {
    moveElement,
    cutElement,
    pasteElement,
    duplicateElement,
    deleteElement,
    reverseRelationship,
    resetRelationshipRoute,
    lockRelationshipEnd,
    unlockRelationshipEnd,
    deleteRelationship,
    deleteRelationshipLabel,
    resetRelationshipLabelPosition,
    createElementType,
    changeElementType,
    setElementType,
    createRelationshipType,
    changeRelationshipType,
    setRelationshipType,
    cut,
    paste,
    duplicate,
    delete_,
    addElement,
    addSampleElement,
    resizeElement,
    editElementCaption,
    addRelationship,
    reattachRelationship,
    adjustRelationshipRoute,
    addRelationshipLabel,
    moveRelationshipLabel,
    editRelationshipLabel,
    customizePalette
  };

  static constexpr bool carriesPlural(Case c) { return c <= Case::resetRelationshipLabelPosition; }

  static constexpr DocumentUndoableActionTitle moveElement(bool isPlural) { return {Case::moveElement, isPlural}; }
  static constexpr DocumentUndoableActionTitle cutElement(bool isPlural) { return {Case::cutElement, isPlural}; }
  static constexpr DocumentUndoableActionTitle pasteElement(bool isPlural) { return {Case::pasteElement, isPlural}; }
  static constexpr DocumentUndoableActionTitle duplicateElement(bool isPlural) {
    return {Case::duplicateElement, isPlural};
  }
  static constexpr DocumentUndoableActionTitle deleteElement(bool isPlural) { return {Case::deleteElement, isPlural}; }
  static constexpr DocumentUndoableActionTitle reverseRelationship(bool isPlural) {
    return {Case::reverseRelationship, isPlural};
  }
  static constexpr DocumentUndoableActionTitle resetRelationshipRoute(bool isPlural) {
    return {Case::resetRelationshipRoute, isPlural};
  }
  static constexpr DocumentUndoableActionTitle lockRelationshipEnd(bool isPlural) {
    return {Case::lockRelationshipEnd, isPlural};
  }
  static constexpr DocumentUndoableActionTitle unlockRelationshipEnd(bool isPlural) {
    return {Case::unlockRelationshipEnd, isPlural};
  }
  static constexpr DocumentUndoableActionTitle deleteRelationship(bool isPlural) {
    return {Case::deleteRelationship, isPlural};
  }
  static constexpr DocumentUndoableActionTitle deleteRelationshipLabel(bool isPlural) {
    return {Case::deleteRelationshipLabel, isPlural};
  }
  static constexpr DocumentUndoableActionTitle resetRelationshipLabelPosition(bool isPlural) {
    return {Case::resetRelationshipLabelPosition, isPlural};
  }
  // A case without payload; a case that carries `isPlural` stops the program.
  static DocumentUndoableActionTitle of(Case c);

  constexpr Case caseValue() const { return case_; }
  constexpr bool isPlural() const { return isPlural_; }
  std::string_view caseName() const;
  // "undoableActionTitle.document." and the case name, with ".plural" for a plural title.
  std::string key() const;
  std::string_view englishText() const;

  constexpr bool operator==(const DocumentUndoableActionTitle&) const = default;

 private:
  constexpr DocumentUndoableActionTitle(Case c, bool isPlural) : case_(c), isPlural_(isPlural) {}

  Case case_;
  bool isPlural_;
};

}  // namespace plexa_core
