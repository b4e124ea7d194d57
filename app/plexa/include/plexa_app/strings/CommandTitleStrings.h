#pragma once

#include <string>

#include "plexa_app/strings/LocalizedStringEntry.h"
#include "plexa_core/presenters/canvas/DeleteCommandTitle.h"
#include "plexa_core/presenters/canvas/RelationshipEndLockCommandTitle.h"
#include "plexa_core/presenters/canvas/ReverseRelationshipsCommandTitle.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorDeleteCommandTitle.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorUndoableActionTitle.h"
#include "plexa_core/store/DeleteRelationshipLabelsCommandTitle.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"
#include "plexa_core/store/RenameObjectCommandTitle.h"
#include "plexa_core/store/ResetRelationshipRoutesCommandTitle.h"
#include "store/UndoState.h"

// The texts of the commands and undoable edits the core names by value: each title's string-table
// entry, and its localized text from a given table or from the process's (`localizedString`).
namespace plexa_app {

LocalizedStringEntry stringEntry(const plexa_core::DocumentUndoableActionTitle& title);
LocalizedStringEntry stringEntry(const plexa_core::PaletteEditorUndoableActionTitle& title);
LocalizedStringEntry stringEntry(const plexa_core::DeleteCommandTitle& title);
LocalizedStringEntry stringEntry(const plexa_core::DeleteRelationshipLabelsCommandTitle& title);
LocalizedStringEntry stringEntry(plexa_core::RenameObjectCommandTitle title);
LocalizedStringEntry stringEntry(const plexa_core::ReverseRelationshipsCommandTitle& title);
LocalizedStringEntry stringEntry(const plexa_core::ResetRelationshipRoutesCommandTitle& title);
// The format with "%@" for the caption preview when the title has one.
LocalizedStringEntry stringEntry(const plexa_core::RelationshipEndLockCommandTitle& title);
LocalizedStringEntry stringEntry(const plexa_core::PaletteEditorDeleteCommandTitle& title);

std::string localizedString(const plexa_core::DocumentUndoableActionTitle& title,
                            const plexa_qt_shared::StringTable& table);
std::string localizedString(const plexa_core::PaletteEditorUndoableActionTitle& title,
                            const plexa_qt_shared::StringTable& table);
std::string localizedString(const plexa_core::DeleteCommandTitle& title, const plexa_qt_shared::StringTable& table);
std::string localizedString(const plexa_core::DeleteRelationshipLabelsCommandTitle& title,
                            const plexa_qt_shared::StringTable& table);
std::string localizedString(plexa_core::RenameObjectCommandTitle title, const plexa_qt_shared::StringTable& table);
std::string localizedString(const plexa_core::ReverseRelationshipsCommandTitle& title,
                            const plexa_qt_shared::StringTable& table);
std::string localizedString(const plexa_core::ResetRelationshipRoutesCommandTitle& title,
                            const plexa_qt_shared::StringTable& table);
// The caption preview goes in as the format's argument, never read as a format itself.
std::string localizedString(const plexa_core::RelationshipEndLockCommandTitle& title,
                            const plexa_qt_shared::StringTable& table);
std::string localizedString(const plexa_core::PaletteEditorDeleteCommandTitle& title,
                            const plexa_qt_shared::StringTable& table);

// The Edit menu's undo and redo items: "Undo %@" and "Redo %@" around the edit's title, or
// "Undo" and "Redo" alone.
enum class UndoMenuItemKind { undo, redo };
LocalizedStringEntry undoMenuItemEntry(UndoMenuItemKind kind, bool namesAnAction);
std::string localizedUndoMenuItemTitle(UndoMenuItemKind kind,
                                       const store::UndoMenuItemTitle<plexa_core::DocumentUndoableActionTitle>& title,
                                       const plexa_qt_shared::StringTable& table);
std::string localizedUndoMenuItemTitle(
    UndoMenuItemKind kind, const store::UndoMenuItemTitle<plexa_core::PaletteEditorUndoableActionTitle>& title,
    const plexa_qt_shared::StringTable& table);

// The same from the process's string table.
std::string localizedString(const plexa_core::DocumentUndoableActionTitle& title);
std::string localizedString(const plexa_core::PaletteEditorUndoableActionTitle& title);
std::string localizedString(const plexa_core::DeleteCommandTitle& title);
std::string localizedString(const plexa_core::DeleteRelationshipLabelsCommandTitle& title);
std::string localizedString(plexa_core::RenameObjectCommandTitle title);
std::string localizedString(const plexa_core::ReverseRelationshipsCommandTitle& title);
std::string localizedString(const plexa_core::ResetRelationshipRoutesCommandTitle& title);
std::string localizedString(const plexa_core::RelationshipEndLockCommandTitle& title);
std::string localizedString(const plexa_core::PaletteEditorDeleteCommandTitle& title);
std::string localizedUndoMenuItemTitle(UndoMenuItemKind kind,
                                       const store::UndoMenuItemTitle<plexa_core::DocumentUndoableActionTitle>& title);
std::string localizedUndoMenuItemTitle(
    UndoMenuItemKind kind, const store::UndoMenuItemTitle<plexa_core::PaletteEditorUndoableActionTitle>& title);

}  // namespace plexa_app
