#pragma once

// The canvas's context menu, made anew for every request from the kind of objects it acts on,
// and the one-item dock menu (kept for a desktop that offers one; nothing shows it today).

#include <vector>

#include "plexa_app/menus/MainMenu.h"
#include "plexa_core/events/CanvasContextMenu.h"
#include "plexa_qt_shared/resources/StringTable.h"

class QMenu;
class QWidget;

namespace plexa_app {

class CommandRouter;

// The items for `descriptor`, top to bottom.
std::vector<MenuItemDescription> canvasContextMenuItems(const plexa_core::CanvasContextMenuDescriptor& descriptor,
                                                        const plexa_qt_shared::StringTable& table);
// A new menu of those items, its commands answered through `router`; the caller pops it up and
// owns it.
QMenu* buildCanvasContextMenu(const plexa_core::CanvasContextMenuDescriptor& descriptor, const CommandRouter& router,
                              const plexa_qt_shared::StringTable& table, QWidget* parent);

// "Dock Menu": New Document.
MenuDescription dockMenuDescription(const plexa_qt_shared::StringTable& table);

}  // namespace plexa_app
