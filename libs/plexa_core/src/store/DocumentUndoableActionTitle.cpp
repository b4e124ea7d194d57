#include "plexa_core/store/DocumentUndoableActionTitle.h"

#include <array>

#include "toolwerk/FatalError.h"

namespace plexa_core {
namespace {

struct UndoTitleTexts {
  std::string_view caseName;
  std::string_view singular;
  std::string_view plural;
};

constexpr std::array<UndoTitleTexts, 33> undoTitleTexts{{
    {"moveElement", "Move Element", "Move Elements"},
    {"cutElement", "Cut Element", "Cut Elements"},
    {"pasteElement", "Paste Element", "Paste Elements"},
    {"duplicateElement", "Duplicate Element", "Duplicate Elements"},
    {"deleteElement", "Delete Element", "Delete Elements"},
    {"reverseRelationship", "Reverse Relationship", "Reverse Relationships"},
    {"resetRelationshipRoute", "Reset Relationship Route", "Reset Relationship Routes"},
    {"lockRelationshipEnd", "Lock Relationship End", "Lock Relationship Ends"},
    {"unlockRelationshipEnd", "Unlock Relationship End", "Unlock Relationship Ends"},
    {"deleteRelationship", "Delete Relationship", "Delete Relationships"},
    {"deleteRelationshipLabel", "Delete Relationship Label", "Delete Relationship Labels"},
    {"resetRelationshipLabelPosition", "Reset Relationship Label Position", "Reset Relationship Label Positions"},
    {"createElementType", "Create Element Type", ""},
    {"changeElementType", "Change Element Type", ""},
    {"setElementType", "Set Element Type", ""},
    {"createRelationshipType", "Create Relationship Type", ""},
    {"changeRelationshipType", "Change Relationship Type", ""},
    {"setRelationshipType", "Set Relationship Type", ""},
    {"cut", "Cut", ""},
    {"paste", "Paste", ""},
    {"duplicate", "Duplicate", ""},
    {"delete", "Delete", ""},
    {"addElement", "Add Element", ""},
    {"addSampleElement", "Add Sample Element", ""},
    {"resizeElement", "Resize Element", ""},
    {"editElementCaption", "Edit Element Caption", ""},
    {"addRelationship", "Add Relationship", ""},
    {"reattachRelationship", "Reattach Relationship", ""},
    {"adjustRelationshipRoute", "Adjust Relationship Route", ""},
    {"addRelationshipLabel", "Add Relationship Label", ""},
    {"moveRelationshipLabel", "Move Relationship Label", ""},
    {"editRelationshipLabel", "Edit Relationship Label", ""},
    {"customizePalette", "Customize Palette", ""},
}};

}  // namespace

DocumentUndoableActionTitle DocumentUndoableActionTitle::of(Case c) {
  if (carriesPlural(c)) toolwerk::fatalError("DocumentUndoableActionTitle: this case carries isPlural");
  return DocumentUndoableActionTitle(c, false);
}

std::string_view DocumentUndoableActionTitle::caseName() const {
  return undoTitleTexts[static_cast<std::size_t>(case_)].caseName;
}

std::string DocumentUndoableActionTitle::key() const {
  std::string key = "undoableActionTitle.document.";
  key += caseName();
  if (isPlural_) key += ".plural";
  return key;
}

std::string_view DocumentUndoableActionTitle::englishText() const {
  const UndoTitleTexts& texts = undoTitleTexts[static_cast<std::size_t>(case_)];
  return isPlural_ ? texts.plural : texts.singular;
}

}  // namespace plexa_core
