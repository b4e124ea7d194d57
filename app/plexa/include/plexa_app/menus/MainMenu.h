#pragma once

// The menu bar every document window carries, described once at start and built per window.
// Its keys come from one table; every menu and item gets an Alt mnemonic when it is built and
// again each time its menu opens.

#include <optional>
#include <string>
#include <vector>

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QVariant>

#include "plexa_core/preferences/PreferenceKey.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_qt_shared/resources/StringTable.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace plexa_core::preference_keys {
// "PlexaShowDebugMenu": false. Read once at start.
const PreferenceKey<bool>& showDebugMenu();
}  // namespace plexa_core::preference_keys

namespace plexa_app {

class CommandRouter;

// An item of a menu: a command, a separator or a submenu.
struct MenuItemDescription {
  enum class Kind { command, separator, submenu };

  static MenuItemDescription commandItem(std::string title, std::string command, QKeySequence shortcut = {});
  static MenuItemDescription separator();
  // `retitlesItems`: the items whose wording follows the selection get their default titles each
  // time the menu is about to show, before validation may change them.
  static MenuItemDescription submenu(std::string title, std::vector<MenuItemDescription> items,
                                     bool retitlesItems = false);

  // The same item with an icon: the application's own image of that name, else the desktop's
  // icon theme's (freedesktop names).
  MenuItemDescription withThemeIcon(std::string name) &&;
  // The same item with a tag its validation reads.
  MenuItemDescription withTag(int value) &&;
  // The same item carrying a value its command reads (a duplication cursor, an interval).
  MenuItemDescription withRepresentedValue(QVariant value) &&;
  // The same item hidden until its validation shows it (an item titled only then).
  MenuItemDescription hiddenUntilValidated() &&;

  Kind kind = Kind::command;
  std::string title;  // empty: titled as its menu shows
  std::string command;
  QKeySequence shortcut;
  // More keys for the same command (Ctrl+Y beside Ctrl+Shift+Z); the item shows `shortcut`.
  QList<QKeySequence> alternateShortcuts;
  int tag = 0;
  QVariant representedValue;
  std::string themeIcon;
  std::vector<MenuItemDescription> items;
  bool retitlesItems = false;
  bool hidden = false;
};

struct MenuDescription {
  std::string title;
  std::vector<MenuItemDescription> items;
  bool retitlesItems = false;
};

// The application's own image `name` (":/plexa/images/<name>.svg"), else the icon theme's icon of
// that name; a null icon when neither has one.
QIcon menuItemIcon(const std::string& name);

// A command and its keys, the first the one its menu item shows.
struct MenuKeyEntry {
  std::string command;
  QList<QKeySequence> keys;
};

// The menu bar's keys, Debug menu included: the one table every menu item takes its keys from.
const std::vector<MenuKeyEntry>& mainMenuKeyTable();
// The keys of a command (windows other than document windows answer the same keys); none when
// the table has none.
QList<QKeySequence> mainMenuShortcuts(const std::string& command);
// The first of them.
QKeySequence mainMenuShortcut(const std::string& command);

// File ▸ Open Recent's last item; the list of files goes above it, filled as the menu opens.
inline constexpr const char* openRecentClearCommand = "clearRecentDocuments:";

// Gives each of the visible actions (the items of one menu, or a menu bar's menus) an Alt
// mnemonic that none of the others has: an item keeps the letter it had while its text stays,
// else takes the first free letter or digit that starts a word of its text, else any free one;
// where none is free, another item given its letter in the same pass moves to a different letter
// of its own if that frees one. Only an item whose letters are all held keeps none. Hidden items
// get none. An "&" in a text set by anyone else is shown as it is.
void assignMenuMnemonics(const QList<QAction*>& actions);
// The item's text without its mnemonic.
QString menuItemPlainText(const QAction& action);

// Application, File, Edit, Objects, Palette, View, Window, then `debugMenu` when given, then
// Help, titled from `table`.
std::vector<MenuDescription> mainMenuDescription(const plexa_qt_shared::StringTable& table,
                                                 std::optional<MenuDescription> debugMenu);

// The default titles of the items whose wording follows the canvas selection (delete, rename,
// reverse, the end locks), and the palette tab items unchecked.
void applyDefaultMenuTitles(QMenu& menu, const plexa_qt_shared::StringTable& table);

// Fills `menu` with `items`: each command a CommandAction performed through `router`; before the
// menu shows, its items are retitled when it asks for it and validated. `router` and `table`
// must outlive the menu.
void buildMenu(QMenu& menu, const std::vector<MenuItemDescription>& items, bool retitlesItems,
               const CommandRouter& router, const plexa_qt_shared::StringTable& table);
// A menu bar holding `menus`, that shows the title holding the keyboard (KeyboardMenuBar).
QMenuBar* buildMenuBar(const std::vector<MenuDescription>& menus, const CommandRouter& router,
                       const plexa_qt_shared::StringTable& table, QWidget* parent);

}  // namespace plexa_app
