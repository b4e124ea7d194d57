#include "plexa_app/strings/CommandTitleStrings.h"

#include <string_view>

#include "plexa_core/services/FormattedString.h"

namespace plexa_app {

namespace {

using plexa_qt_shared::StringTable;

constexpr std::string_view editMenuSelectionComment = "Shown in the Edit menu for the current canvas selection.";
constexpr std::string_view objectsMenuSelectionComment = "Shown in the Objects menu for the current canvas selection.";
constexpr std::string_view lockEndsComment =
    "Shown in the 'Lock Ends' submenu located in the context menu and in the Objects menu.";
constexpr std::string_view lockEndsWithPreviewComment =
    "Shown in the 'Lock Ends' submenu located in the context menu and in the Objects menu. Additionally includes a "
    "preview of the attached element's caption.";
constexpr std::string_view paletteEditorDeleteComment = "Shown in the context menu on an item and the Edit menu.";

// A title with a singular and a plural wording, under `key` and `key` + ".plural".
LocalizedStringEntry pluralTitleEntry(std::string_view key, bool isPlural, std::string_view singular,
                                      std::string_view plural, std::string_view comment) {
  std::string fullKey(key);
  if (isPlural) fullKey += ".plural";
  return {std::move(fullKey), isPlural ? plural : singular, comment};
}

struct PaletteEditorUndoTitleText {
  std::string_view caseName;
  std::string_view singular;
};

PaletteEditorUndoTitleText paletteEditorUndoTitleText(plexa_core::PaletteEditorUndoableActionTitle::Case c) {
  using Case = plexa_core::PaletteEditorUndoableActionTitle::Case;
  switch (c) {
    case Case::deleteType: return {"deleteType", "Delete Type"};
    case Case::createElementType: return {"createElementType", "Create Element Type"};
    case Case::createRelationshipType: return {"createRelationshipType", "Create Relationship Type"};
    case Case::duplicateTypes: return {"duplicateTypes", "Duplicate Types"};
    case Case::reorderTypes: return {"reorderTypes", "Reorder Types"};
    case Case::changeTitle: return {"changeTitle", "Change Title"};
    case Case::changeAttributes: return {"changeAttributes", "Change Attributes"};
    case Case::revertChanges: return {"revertChanges", "Revert Changes"};
  }
  return {};
}

struct LockTitleText {
  std::string_view keyName;
  std::string_view plain;
  std::string_view withPreview;
};

LockTitleText lockTitleText(plexa_core::RelationshipEndLockCommandActionTitle actionTitle) {
  using Action = plexa_core::RelationshipEndLockCommandActionTitle;
  switch (actionTitle) {
    case Action::lockSourceEnd: return {"lockSource", "Lock Source End", "Lock Source End (%@)"};
    case Action::lockTargetEnd: return {"lockTarget", "Lock Target End", "Lock Target End (%@)"};
    case Action::unlockSourceEnd: return {"unlockSource", "Unlock Source End", "Unlock Source End (%@)"};
    case Action::unlockTargetEnd: return {"unlockTarget", "Unlock Target End", "Unlock Target End (%@)"};
  }
  return {};
}

template <class Title>
std::string localizedUndoMenuItemTitleOf(UndoMenuItemKind kind, const store::UndoMenuItemTitle<Title>& title,
                                         const StringTable& table) {
  const LocalizedStringEntry entry = undoMenuItemEntry(kind, title.actionTitle.has_value());
  if (!title.actionTitle) return lookUp(entry, table);
  const std::string actionText = localizedString(*title.actionTitle, table);
  return plexa_core::formattedString(lookUp(entry, table), {std::string_view(actionText)});
}

}  // namespace

LocalizedStringEntry stringEntry(const plexa_core::DocumentUndoableActionTitle& title) {
  // The core names the key and its English text (the plural's own for a plural title).
  return {title.key(), title.englishText(), {}};
}

LocalizedStringEntry stringEntry(const plexa_core::PaletteEditorUndoableActionTitle& title) {
  const PaletteEditorUndoTitleText text = paletteEditorUndoTitleText(title.caseValue());
  std::string key = std::string("undoableActionTitle.paletteEditor.").append(text.caseName);
  if (title.caseValue() == plexa_core::PaletteEditorUndoableActionTitle::Case::deleteType)
    return pluralTitleEntry(key, title.isPlural(), "Delete Type", "Delete Types", {});
  return {std::move(key), text.singular, {}};
}

LocalizedStringEntry stringEntry(const plexa_core::DeleteCommandTitle& title) {
  using Case = plexa_core::DeleteCommandTitle::Case;
  switch (title.caseValue()) {
    case Case::deleteElement:
      return pluralTitleEntry("commandTitle.document.deleteElement", title.isPlural(), "Delete Element",
                              "Delete Elements", editMenuSelectionComment);
    case Case::deleteRelationship:
      return pluralTitleEntry("commandTitle.document.deleteRelationship", title.isPlural(), "Delete Relationship",
                              "Delete Relationships", editMenuSelectionComment);
    case Case::delete_: return {"commandTitle.document.delete", "Delete", editMenuSelectionComment};
    case Case::deleteObjects: return {"commandTitle.document.deleteObjects", "Delete Objects", editMenuSelectionComment};
  }
  return {};
}

LocalizedStringEntry stringEntry(const plexa_core::DeleteRelationshipLabelsCommandTitle& title) {
  return {title.key(), title.englishText(), editMenuSelectionComment};
}

LocalizedStringEntry stringEntry(plexa_core::RenameObjectCommandTitle title) {
  return {plexa_core::commandTitleKey(title), plexa_core::englishText(title), objectsMenuSelectionComment};
}

LocalizedStringEntry stringEntry(const plexa_core::ReverseRelationshipsCommandTitle& title) {
  return pluralTitleEntry("commandTitle.document.reverseRelationship", title.isPlural, "Reverse Relationship",
                          "Reverse Relationships", objectsMenuSelectionComment);
}

LocalizedStringEntry stringEntry(const plexa_core::ResetRelationshipRoutesCommandTitle& title) {
  return {title.key(), title.englishText(), objectsMenuSelectionComment};
}

LocalizedStringEntry stringEntry(const plexa_core::RelationshipEndLockCommandTitle& title) {
  const LockTitleText text = lockTitleText(title.actionTitle);
  std::string key = std::string("commandTitle.document.relationshipEndLock.").append(text.keyName);
  if (!title.elementCaptionPreview) return {std::move(key), text.plain, lockEndsComment};
  key += ".elementCaptionPreview";
  return {std::move(key), text.withPreview, lockEndsWithPreviewComment};
}

LocalizedStringEntry stringEntry(const plexa_core::PaletteEditorDeleteCommandTitle& title) {
  if (title.caseValue() == plexa_core::PaletteEditorDeleteCommandTitle::Case::delete_)
    return {"commandTitle.paletteEditor.delete", "Delete", paletteEditorDeleteComment};
  return pluralTitleEntry("commandTitle.paletteEditor.delete.typeInUse", title.isPlural(), "Delete (Type in Use)",
                          "Delete (Types in Use)", paletteEditorDeleteComment);
}

LocalizedStringEntry undoMenuItemEntry(UndoMenuItemKind kind, bool namesAnAction) {
  if (kind == UndoMenuItemKind::undo) {
    if (namesAnAction)
      return {"mainMenu.edit.undo.action", "Undo %@", "The menu item for undoing a specific action."};
    return {"mainMenu.edit.undo", "Undo", {}};
  }
  if (namesAnAction) return {"mainMenu.edit.redo.action", "Redo %@", "The menu item for redoing a specific action."};
  return {"mainMenu.edit.redo", "Redo", {}};
}

std::string localizedString(const plexa_core::DocumentUndoableActionTitle& title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(const plexa_core::PaletteEditorUndoableActionTitle& title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(const plexa_core::DeleteCommandTitle& title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(const plexa_core::DeleteRelationshipLabelsCommandTitle& title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(plexa_core::RenameObjectCommandTitle title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(const plexa_core::ReverseRelationshipsCommandTitle& title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(const plexa_core::ResetRelationshipRoutesCommandTitle& title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(const plexa_core::RelationshipEndLockCommandTitle& title, const StringTable& table) {
  const std::string text = lookUp(stringEntry(title), table);
  if (!title.elementCaptionPreview) return text;
  return plexa_core::formattedString(text, {std::string_view(*title.elementCaptionPreview)});
}
std::string localizedString(const plexa_core::PaletteEditorDeleteCommandTitle& title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}

std::string localizedUndoMenuItemTitle(UndoMenuItemKind kind,
                                       const store::UndoMenuItemTitle<plexa_core::DocumentUndoableActionTitle>& title,
                                       const StringTable& table) {
  return localizedUndoMenuItemTitleOf(kind, title, table);
}
std::string localizedUndoMenuItemTitle(
    UndoMenuItemKind kind, const store::UndoMenuItemTitle<plexa_core::PaletteEditorUndoableActionTitle>& title,
    const StringTable& table) {
  return localizedUndoMenuItemTitleOf(kind, title, table);
}

std::string localizedString(const plexa_core::DocumentUndoableActionTitle& title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::PaletteEditorUndoableActionTitle& title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::DeleteCommandTitle& title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::DeleteRelationshipLabelsCommandTitle& title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(plexa_core::RenameObjectCommandTitle title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::ReverseRelationshipsCommandTitle& title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::ResetRelationshipRoutesCommandTitle& title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::RelationshipEndLockCommandTitle& title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::PaletteEditorDeleteCommandTitle& title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedUndoMenuItemTitle(UndoMenuItemKind kind,
                                       const store::UndoMenuItemTitle<plexa_core::DocumentUndoableActionTitle>& title) {
  return localizedUndoMenuItemTitle(kind, title, plexa_qt_shared::mainStringTable());
}
std::string localizedUndoMenuItemTitle(
    UndoMenuItemKind kind, const store::UndoMenuItemTitle<plexa_core::PaletteEditorUndoableActionTitle>& title) {
  return localizedUndoMenuItemTitle(kind, title, plexa_qt_shared::mainStringTable());
}

}  // namespace plexa_app
