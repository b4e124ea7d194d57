#pragma once

// What the palette editor's types grid does with its command keys and its context menus, on the
// grid's presenter: Return edits the one selected type, Backspace and Delete delete, Escape
// deselects, each only when the presenter can (otherwise the key goes on). The menu of an item
// offers Duplicate, Delete and Revert Changes, that of empty space New Type and Select All; each
// item is enabled and Delete retitled from the presenter when the menu is built. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesCollectionViewPresenter.h"

#include <cstdint>
#include <memory>

#include <QMenu>

class QAction;
class QKeyEvent;

namespace plexa_app {

// Whether the key was a command the presenter took.
bool handlePaletteEditorTypesCommandKey(plexa_core::PaletteEditorTypesCollectionViewPresenter& presenter,
                                        const QKeyEvent& event);

// Sets an action's title to the presenter's delete title and answers whether deleting is possible.
bool validatePaletteEditorTypesDeleteAction(const plexa_core::PaletteEditorTypesCollectionViewPresenter& presenter,
                                            QAction& action);

// Selects every one of the grid's items (Select All of the menus).
void selectAllPaletteEditorTypes(plexa_core::PaletteEditorTypesCollectionViewPresenter& presenter,
                                 std::int64_t numberOfItems);

std::unique_ptr<QMenu> makePaletteEditorTypesContextMenu(
    const std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter>& presenter, bool onItem,
    std::int64_t numberOfItems);

}  // namespace plexa_app
