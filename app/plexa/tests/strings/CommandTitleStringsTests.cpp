#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StringsTestSupport.h"
#include "plexa_app/strings/CommandTitleStrings.h"

namespace plexa_app {
namespace {

using plexa_app_test::expectLooksUp;
using plexa_app_test::ExpectedStringEntry;
using plexa_app_test::tableTranslating;
using plexa_core::DocumentUndoableActionTitle;
using plexa_qt_shared::StringTable;

TEST(CommandTitleStringsTests, DocumentUndoTitles) {
  struct Plural {
    DocumentUndoableActionTitle (*make)(bool);
    const char* caseName;
    const char* singular;
    const char* plural;
  };
  const std::vector<Plural> plurals = {
      {DocumentUndoableActionTitle::moveElement, "moveElement", "Move Element", "Move Elements"},
      {DocumentUndoableActionTitle::cutElement, "cutElement", "Cut Element", "Cut Elements"},
      {DocumentUndoableActionTitle::pasteElement, "pasteElement", "Paste Element", "Paste Elements"},
      {DocumentUndoableActionTitle::duplicateElement, "duplicateElement", "Duplicate Element", "Duplicate Elements"},
      {DocumentUndoableActionTitle::deleteElement, "deleteElement", "Delete Element", "Delete Elements"},
      {DocumentUndoableActionTitle::reverseRelationship, "reverseRelationship", "Reverse Relationship",
       "Reverse Relationships"},
      {DocumentUndoableActionTitle::resetRelationshipRoute, "resetRelationshipRoute", "Reset Relationship Route",
       "Reset Relationship Routes"},
      {DocumentUndoableActionTitle::lockRelationshipEnd, "lockRelationshipEnd", "Lock Relationship End",
       "Lock Relationship Ends"},
      {DocumentUndoableActionTitle::unlockRelationshipEnd, "unlockRelationshipEnd", "Unlock Relationship End",
       "Unlock Relationship Ends"},
      {DocumentUndoableActionTitle::deleteRelationship, "deleteRelationship", "Delete Relationship",
       "Delete Relationships"},
      {DocumentUndoableActionTitle::deleteRelationshipLabel, "deleteRelationshipLabel", "Delete Relationship Label",
       "Delete Relationship Labels"},
      {DocumentUndoableActionTitle::resetRelationshipLabelPosition, "resetRelationshipLabelPosition",
       "Reset Relationship Label Position", "Reset Relationship Label Positions"},
  };
  for (const Plural& row : plurals) {
    const std::string key = std::string("undoableActionTitle.document.") + row.caseName;
    expectLooksUp(row.make(false), {key, row.singular}, key);
    expectLooksUp(row.make(true), {key + ".plural", row.plural}, key + ".plural");
  }

  using Case = DocumentUndoableActionTitle::Case;
  struct Single {
    Case c;
    const char* caseName;
    const char* text;
  };
  const std::vector<Single> singles = {
      {Case::createElementType, "createElementType", "Create Element Type"},
      {Case::changeElementType, "changeElementType", "Change Element Type"},
      {Case::setElementType, "setElementType", "Set Element Type"},
      {Case::createRelationshipType, "createRelationshipType", "Create Relationship Type"},
      {Case::changeRelationshipType, "changeRelationshipType", "Change Relationship Type"},
      {Case::setRelationshipType, "setRelationshipType", "Set Relationship Type"},
      {Case::cut, "cut", "Cut"},
      {Case::paste, "paste", "Paste"},
      {Case::duplicate, "duplicate", "Duplicate"},
      {Case::delete_, "delete", "Delete"},
      {Case::addElement, "addElement", "Add Element"},
      {Case::addSampleElement, "addSampleElement", "Add Sample Element"},
      {Case::resizeElement, "resizeElement", "Resize Element"},
      {Case::editElementCaption, "editElementCaption", "Edit Element Caption"},
      {Case::addRelationship, "addRelationship", "Add Relationship"},
      {Case::reattachRelationship, "reattachRelationship", "Reattach Relationship"},
      {Case::adjustRelationshipRoute, "adjustRelationshipRoute", "Adjust Relationship Route"},
      {Case::addRelationshipLabel, "addRelationshipLabel", "Add Relationship Label"},
      {Case::moveRelationshipLabel, "moveRelationshipLabel", "Move Relationship Label"},
      {Case::editRelationshipLabel, "editRelationshipLabel", "Edit Relationship Label"},
      {Case::customizePalette, "customizePalette", "Customize Palette"},
  };
  for (const Single& row : singles) {
    const std::string key = std::string("undoableActionTitle.document.") + row.caseName;
    expectLooksUp(DocumentUndoableActionTitle::of(row.c), {key, row.text}, key);
  }
}

TEST(CommandTitleStringsTests, APluralLacksTheSingularTranslationAndFallsBackToItsOwnDefault) {
  const StringTable singularOnly =
      StringTable::parse("\"undoableActionTitle.document.moveElement\" = \"Élément déplacé\";");
  EXPECT_EQ(localizedString(DocumentUndoableActionTitle::moveElement(true), singularOnly), "Move Elements");
  EXPECT_EQ(localizedString(DocumentUndoableActionTitle::moveElement(false), singularOnly), "Élément déplacé");
  EXPECT_EQ(localizedString(plexa_core::DeleteCommandTitle::deleteElement(true),
                            tableTranslating("commandTitle.document.deleteElement")),
            "Delete Elements");
}

TEST(CommandTitleStringsTests, PaletteEditorUndoTitles) {
  using Title = plexa_core::PaletteEditorUndoableActionTitle;
  const std::vector<std::pair<Title, ExpectedStringEntry>> rows = {
      {Title::deleteType(false), {"undoableActionTitle.paletteEditor.deleteType", "Delete Type"}},
      {Title::deleteType(true), {"undoableActionTitle.paletteEditor.deleteType.plural", "Delete Types"}},
      {Title::createElementType(), {"undoableActionTitle.paletteEditor.createElementType", "Create Element Type"}},
      {Title::createRelationshipType(),
       {"undoableActionTitle.paletteEditor.createRelationshipType", "Create Relationship Type"}},
      {Title::duplicateTypes(), {"undoableActionTitle.paletteEditor.duplicateTypes", "Duplicate Types"}},
      {Title::reorderTypes(), {"undoableActionTitle.paletteEditor.reorderTypes", "Reorder Types"}},
      {Title::changeTitle(), {"undoableActionTitle.paletteEditor.changeTitle", "Change Title"}},
      {Title::changeAttributes(), {"undoableActionTitle.paletteEditor.changeAttributes", "Change Attributes"}},
      {Title::revertChanges(), {"undoableActionTitle.paletteEditor.revertChanges", "Revert Changes"}},
  };
  for (const auto& [title, expected] : rows) expectLooksUp(title, expected, expected.key);
}

TEST(CommandTitleStringsTests, UndoAndRedoMenuItems) {
  using DocumentItem = store::UndoMenuItemTitle<DocumentUndoableActionTitle>;
  using PaletteItem = store::UndoMenuItemTitle<plexa_core::PaletteEditorUndoableActionTitle>;
  const StringTable empty;
  EXPECT_EQ(localizedUndoMenuItemTitle(UndoMenuItemKind::undo, DocumentItem::plain(), empty), "Undo");
  EXPECT_EQ(localizedUndoMenuItemTitle(UndoMenuItemKind::redo, DocumentItem::plain(), empty), "Redo");
  EXPECT_EQ(localizedUndoMenuItemTitle(UndoMenuItemKind::undo,
                                       DocumentItem::withActionTitle(DocumentUndoableActionTitle::moveElement(false)),
                                       empty),
            "Undo Move Element");
  EXPECT_EQ(localizedUndoMenuItemTitle(UndoMenuItemKind::redo,
                                       PaletteItem::withActionTitle(plexa_core::PaletteEditorUndoableActionTitle::deleteType(true)),
                                       empty),
            "Redo Delete Types");

  struct Row {
    UndoMenuItemKind kind;
    bool namesAnAction;
    LocalizedStringEntry expected;
  };
  const std::vector<Row> rows = {
      {UndoMenuItemKind::undo, true,
       {"mainMenu.edit.undo.action", "Undo %@", "The menu item for undoing a specific action."}},
      {UndoMenuItemKind::redo, true,
       {"mainMenu.edit.redo.action", "Redo %@", "The menu item for redoing a specific action."}},
      {UndoMenuItemKind::undo, false, {"mainMenu.edit.undo", "Undo", {}}},
      {UndoMenuItemKind::redo, false, {"mainMenu.edit.redo", "Redo", {}}},
  };
  for (const Row& row : rows) EXPECT_EQ(undoMenuItemEntry(row.kind, row.namesAnAction), row.expected) << row.expected.key;

  // A translated format and a translated title meet in one pass.
  const StringTable translated = StringTable::parse(
      "\"mainMenu.edit.undo.action\" = \"Annuler « %@ »\";\n"
      "\"undoableActionTitle.document.cut\" = \"Couper 100%\";");
  EXPECT_EQ(localizedUndoMenuItemTitle(UndoMenuItemKind::undo,
                                       DocumentItem::withActionTitle(DocumentUndoableActionTitle::of(
                                           DocumentUndoableActionTitle::Case::cut)),
                                       translated),
            "Annuler « Couper 100% »");
}

TEST(CommandTitleStringsTests, DocumentCommandTitles) {
  using plexa_core::DeleteCommandTitle;
  using plexa_core::DeleteRelationshipLabelsCommandTitle;
  using plexa_core::RenameObjectCommandTitle;
  using plexa_core::ResetRelationshipRoutesCommandTitle;
  using plexa_core::ReverseRelationshipsCommandTitle;
  const std::string_view editMenu = "Shown in the Edit menu for the current canvas selection.";
  const std::string_view objectsMenu = "Shown in the Objects menu for the current canvas selection.";

  const std::vector<std::pair<DeleteCommandTitle, ExpectedStringEntry>> deletes = {
      {DeleteCommandTitle::deleteElement(false), {"commandTitle.document.deleteElement", "Delete Element"}},
      {DeleteCommandTitle::deleteElement(true), {"commandTitle.document.deleteElement.plural", "Delete Elements"}},
      {DeleteCommandTitle::deleteRelationship(false), {"commandTitle.document.deleteRelationship", "Delete Relationship"}},
      {DeleteCommandTitle::deleteRelationship(true),
       {"commandTitle.document.deleteRelationship.plural", "Delete Relationships"}},
      {DeleteCommandTitle::delete_(), {"commandTitle.document.delete", "Delete"}},
      {DeleteCommandTitle::deleteObjects(), {"commandTitle.document.deleteObjects", "Delete Objects"}},
  };
  for (const auto& [title, expected] : deletes) {
    expectLooksUp(title, expected, expected.key);
    EXPECT_EQ(stringEntry(title).comment, editMenu) << expected.key;
  }
  EXPECT_EQ(DeleteCommandTitle::default_(), DeleteCommandTitle::delete_());

  const std::vector<std::pair<DeleteRelationshipLabelsCommandTitle, ExpectedStringEntry>> labels = {
      {DeleteRelationshipLabelsCommandTitle::deleteRelationshipLabel(false),
       {"commandTitle.document.deleteRelationshipLabel", "Delete Relationship Label"}},
      {DeleteRelationshipLabelsCommandTitle::deleteRelationshipLabel(true),
       {"commandTitle.document.deleteRelationshipLabel.plural", "Delete Relationship Labels"}},
  };
  for (const auto& [title, expected] : labels) {
    expectLooksUp(title, expected, expected.key);
    EXPECT_EQ(stringEntry(title).comment, editMenu) << expected.key;
  }
  EXPECT_TRUE(DeleteRelationshipLabelsCommandTitle::default_().isPlural);

  const std::vector<std::pair<RenameObjectCommandTitle, ExpectedStringEntry>> renames = {
      {RenameObjectCommandTitle::editElementCaption, {"commandTitle.document.editElementCaption", "Edit Element Caption"}},
      {RenameObjectCommandTitle::editRelationshipLabel,
       {"commandTitle.document.editRelationshipLabel", "Edit Relationship Label"}},
  };
  for (const auto& [title, expected] : renames) {
    expectLooksUp(title, expected, expected.key);
    EXPECT_EQ(stringEntry(title).comment, objectsMenu) << expected.key;
  }
  EXPECT_EQ(plexa_core::defaultRenameObjectCommandTitle, RenameObjectCommandTitle::editElementCaption);

  const std::vector<std::pair<ReverseRelationshipsCommandTitle, ExpectedStringEntry>> reverses = {
      {ReverseRelationshipsCommandTitle::reverseRelationship(false),
       {"commandTitle.document.reverseRelationship", "Reverse Relationship"}},
      {ReverseRelationshipsCommandTitle::reverseRelationship(true),
       {"commandTitle.document.reverseRelationship.plural", "Reverse Relationships"}},
  };
  for (const auto& [title, expected] : reverses) {
    expectLooksUp(title, expected, expected.key);
    EXPECT_EQ(stringEntry(title).comment, objectsMenu) << expected.key;
  }

  const std::vector<std::pair<ResetRelationshipRoutesCommandTitle, ExpectedStringEntry>> resets = {
      {ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(false),
       {"commandTitle.document.resetRelationshipRoute", "Reset Relationship Route"}},
      {ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(true),
       {"commandTitle.document.resetRelationshipRoute.plural", "Reset Relationship Routes"}},
  };
  for (const auto& [title, expected] : resets) {
    expectLooksUp(title, expected, expected.key);
    EXPECT_EQ(stringEntry(title).comment, objectsMenu) << expected.key;
  }
  EXPECT_TRUE(ResetRelationshipRoutesCommandTitle::default_().isPlural);
}

TEST(CommandTitleStringsTests, RelationshipEndLockTitlesWithAndWithoutPreview) {
  using Action = plexa_core::RelationshipEndLockCommandActionTitle;
  using plexa_core::RelationshipEndLockCommandTitle;
  struct Row {
    Action action;
    const char* keyName;
    const char* plain;
    const char* withPreview;
  };
  const std::vector<Row> rows = {
      {Action::lockSourceEnd, "lockSource", "Lock Source End", "Lock Source End (%@)"},
      {Action::lockTargetEnd, "lockTarget", "Lock Target End", "Lock Target End (%@)"},
      {Action::unlockSourceEnd, "unlockSource", "Unlock Source End", "Unlock Source End (%@)"},
      {Action::unlockTargetEnd, "unlockTarget", "Unlock Target End", "Unlock Target End (%@)"},
  };
  for (const Row& row : rows) {
    const std::string key = std::string("commandTitle.document.relationshipEndLock.") + row.keyName;
    const RelationshipEndLockCommandTitle plain{row.action, std::nullopt};
    expectLooksUp(plain, {key, row.plain}, key);
    EXPECT_EQ(stringEntry(plain).comment,
              "Shown in the 'Lock Ends' submenu located in the context menu and in the Objects menu.");

    const RelationshipEndLockCommandTitle previewed{row.action, "Start"};
    const LocalizedStringEntry entry = stringEntry(previewed);
    EXPECT_EQ(entry.key, key + ".elementCaptionPreview");
    EXPECT_EQ(entry.englishDefault, row.withPreview);
    EXPECT_EQ(entry.comment,
              "Shown in the 'Lock Ends' submenu located in the context menu and in the Objects menu. Additionally "
              "includes a preview of the attached element's caption.");
    EXPECT_EQ(localizedString(previewed, StringTable()), std::string(row.plain) + " (Start)");
  }

  // The preview's own format characters are inserted as they are.
  EXPECT_EQ(localizedString(RelationshipEndLockCommandTitle{Action::lockSourceEnd, "50% %@"}, StringTable()),
            "Lock Source End (50% %@)");
  const StringTable translated = StringTable::parse(
      "\"commandTitle.document.relationshipEndLock.unlockTarget.elementCaptionPreview\" = \"Déverrouiller (%@)\";");
  EXPECT_EQ(localizedString(RelationshipEndLockCommandTitle{Action::unlockTargetEnd, "%d"}, translated),
            "Déverrouiller (%d)");
  EXPECT_EQ(RelationshipEndLockCommandTitle::default_(plexa_model::RelationshipEnd::target),
            (RelationshipEndLockCommandTitle{Action::lockTargetEnd, std::nullopt}));
}

TEST(CommandTitleStringsTests, PaletteEditorDeleteTitles) {
  using Title = plexa_core::PaletteEditorDeleteCommandTitle;
  const std::vector<std::pair<Title, ExpectedStringEntry>> rows = {
      {Title::delete_(), {"commandTitle.paletteEditor.delete", "Delete"}},
      {Title::deleteTypeInUse(false), {"commandTitle.paletteEditor.delete.typeInUse", "Delete (Type in Use)"}},
      {Title::deleteTypeInUse(true), {"commandTitle.paletteEditor.delete.typeInUse.plural", "Delete (Types in Use)"}},
  };
  for (const auto& [title, expected] : rows) {
    expectLooksUp(title, expected, expected.key);
    EXPECT_EQ(stringEntry(title).comment, "Shown in the context menu on an item and the Edit menu.");
  }
}

}  // namespace
}  // namespace plexa_app
