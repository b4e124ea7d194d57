#include "plexa_app/menus/MainMenu.h"

#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "plexa_app/menus/KeyboardMenuBar.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/strings/CommandTitleStrings.h"
#include "plexa_app/strings/LocalizedStringEntry.h"
#include "plexa_core/presenters/canvas/DeleteCommandTitle.h"
#include "plexa_core/presenters/canvas/RelationshipEndLockCommandTitle.h"
#include "plexa_core/presenters/canvas/ReverseRelationshipsCommandTitle.h"
#include "plexa_core/store/DeleteRelationshipLabelsCommandTitle.h"
#include "plexa_core/store/RenameObjectCommandTitle.h"

namespace plexa_core::preference_keys {

const PreferenceKey<bool>& showDebugMenu() {
  static const PreferenceKey<bool> key("PlexaShowDebugMenu", false);
  return key;
}

}  // namespace plexa_core::preference_keys

namespace plexa_app {

namespace {

using plexa_qt_shared::StringTable;
using Item = MenuItemDescription;

QKeySequence key(Qt::KeyboardModifiers modifiers, Qt::Key key) { return QKeySequence(QKeyCombination(modifiers, key)); }

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers debugModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

// Every key of the menu bar, the first of each command the one its item shows. The commands the
// desktop has a standard key for use it; the others take Ctrl-based keys no other command has,
// leaving alone the Ctrl+Alt keys desktops keep for themselves (Ctrl+Alt+T opens a terminal,
// Ctrl+Alt+L locks the screen). The Debug menu's keys are all Ctrl+Alt+Shift.
const std::vector<MenuKeyEntry>& keyTable() {
  static const std::vector<MenuKeyEntry> table{
      // File
      {"newDocument:", {key(ctrl, Qt::Key_N)}},
      {"newDocumentWithEmptyPalette:", {key(ctrl | shift, Qt::Key_N)}},
      {"openDocument:", {key(ctrl, Qt::Key_O)}},
      {"performClose:", {key(ctrl, Qt::Key_W)}},
      {"closeAll:", {key(ctrl | shift, Qt::Key_W)}},
      {"saveDocument:", {key(ctrl, Qt::Key_S)}},
      {"saveDocumentAs:", {key(ctrl | shift, Qt::Key_S)}},
      // Ctrl+D duplicates the selection.
      {"duplicateDocument:", {key(ctrl | shift, Qt::Key_D)}},
      {"export:", {key(ctrl, Qt::Key_E)}},
      {"terminate:", {key(ctrl, Qt::Key_Q)}},
      // Edit
      {"undo:", {key(ctrl, Qt::Key_Z)}},
      {"redo:", {key(ctrl | shift, Qt::Key_Z), key(ctrl, Qt::Key_Y)}},
      {"cut:", {key(ctrl, Qt::Key_X)}},
      {"copy:", {key(ctrl, Qt::Key_C)}},
      {"paste:", {key(ctrl, Qt::Key_V)}},
      {"duplicate:", {key(ctrl, Qt::Key_D)}},
      {"delete:", {key(Qt::NoModifier, Qt::Key_Delete)}},
      {"selectAll:", {key(ctrl, Qt::Key_A)}},
      {"selectConnectedObjects:", {key(ctrl | shift, Qt::Key_A)}},
      // Objects
      {"addNewElementFromMainMenu:", {key(ctrl, Qt::Key_Return)}},
      {"setElementTypeFromMainMenu:", {key(ctrl | shift, Qt::Key_E)}},
      {"setRelationshipTypeFromMainMenu:", {key(ctrl | shift, Qt::Key_R)}},
      {"renameObject:", {key(Qt::NoModifier, Qt::Key_Return)}},
      {"reverseRelationships:", {key(ctrl, Qt::Key_R)}},
      {"resetRelationshipRoutes:", {key(ctrl | alt, Qt::Key_R)}},
      {"lockEndsOfSelectedRelationships:", {key(ctrl, Qt::Key_L)}},
      {"unlockEndsOfSelectedRelationships:", {key(ctrl | shift, Qt::Key_L)}},
      // Palette
      {"openPaletteEditor:", {key(ctrl, Qt::Key_1)}},
      {"createNewType:", {key(ctrl | alt, Qt::Key_N)}},
      {"editType:", {key(ctrl | shift, Qt::Key_T)}},
      // View
      {"showElementTypes:", {key(ctrl | alt, Qt::Key_1)}},
      {"showRelationshipTypes:", {key(ctrl | alt, Qt::Key_2)}},
      // Ctrl+= is Ctrl++ without Shift on most layouts.
      {"zoomIn:", {key(ctrl, Qt::Key_Plus), key(ctrl, Qt::Key_Equal)}},
      {"zoomOut:", {key(ctrl, Qt::Key_Minus)}},
      {"zoomToBase:", {key(ctrl, Qt::Key_0)}},
      {"toggleToolbarShown:", {key(ctrl | alt, Qt::Key_B)}},
      {"toggleFullScreen:", {key(Qt::NoModifier, Qt::Key_F11)}},
      // Window
      {"performMiniaturize:", {key(ctrl, Qt::Key_M)}},
      // Debug
      {"toggleShowGeometryOverlay:", {key(debugModifiers, Qt::Key_QuoteLeft)}},
      {"toggleShowDebugTextAppearance:", {key(debugModifiers, Qt::Key_T)}},
      {"insertSampleElement:", {key(debugModifiers, Qt::Key_A)}},
      {"toggleShowElementBodyGeometryOverlay:", {key(debugModifiers, Qt::Key_G)}},
      {"toggleShowElementCaptionGeometryOverlay:", {key(debugModifiers, Qt::Key_Y)}},
      {"toggleShowElementHoverMenuActiveArea:", {key(debugModifiers, Qt::Key_H)}},
      {"toggleShowElementAttachmentOverlayFragmentMap:", {key(debugModifiers, Qt::Key_F)}},
      {"toggleShowRelationshipsActiveAreas:", {key(debugModifiers, Qt::Key_R)}},
      {"toggleShowRelationshipsBoundingRects:", {key(debugModifiers, Qt::Key_B)}},
      {"toggleDisableLoopsRemovalForRelationshipRouteAdjustment:", {key(debugModifiers, Qt::Key_D)}},
      {"toggleShowDebugRectsInPalettePreviews:", {key(debugModifiers, Qt::Key_K)}},
  };
  return table;
}

std::string menuTitle(const StringTable& table, std::string key, std::string_view english) {
  return lookUp(LocalizedStringEntry{std::move(key), english, ""}, table);
}

MenuDescription fileMenu(const StringTable& t) {
  // No alternates here: Close All and Duplicate are items of their own.
  std::vector<Item> recent{Item::separator(),
                           Item::commandItem(menuTitle(t, "mainMenu.file.openRecent.clear", "Clear Menu"),
                                             openRecentClearCommand)};
  return {"File",
          {Item::commandItem(menuTitle(t, "mainMenu.file.new", "New…"), "newDocument:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.newWithEmptyPalette", "New With an Empty Palette"),
                             "newDocumentWithEmptyPalette:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.open", "Open…"), "openDocument:"),
           Item::submenu(menuTitle(t, "mainMenu.file.openRecent", "Open Recent"), std::move(recent)),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.file.closeWindow", "Close Window"), "performClose:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.closeAll", "Close All"), "closeAll:"),
           Item::commandItem("Save…", "saveDocument:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.saveAs", "Save As…"), "saveDocumentAs:"),
           Item::commandItem("Duplicate", "duplicateDocument:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.rename", "Rename…"), "renameDocument:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.move", "Move To…"), "moveDocument:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.revertToSaved", "Revert to Saved"), "revertDocumentToSaved:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.file.export", "Export…"), "export:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.file.quit", "Quit"), "terminate:")}};
}

MenuDescription editMenu(const StringTable& t) {
  return {menuTitle(t, "mainMenu.edit", "Edit"),
          {Item::commandItem(menuTitle(t, "mainMenu.edit.undo", "Undo"), "undo:"),
           Item::commandItem(menuTitle(t, "mainMenu.edit.redo", "Redo"), "redo:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.edit.cut", "Cut"), "cut:"),
           Item::commandItem(menuTitle(t, "mainMenu.edit.copy", "Copy"), "copy:"),
           Item::commandItem(menuTitle(t, "mainMenu.edit.paste", "Paste"), "paste:"),
           Item::commandItem(menuTitle(t, "mainMenu.edit.duplicate", "Duplicate"), "duplicate:"),
           Item::separator(),
           Item::commandItem("", "delete:"),
           Item::commandItem(menuTitle(t, "mainMenu.edit.deleteRelationshipLabel", "Delete Relationship Label"),
                             "deleteRelationshipLabels:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.edit.selectAll", "Select All"), "selectAll:"),
           Item::commandItem(menuTitle(t, "mainMenu.edit.selectConnectedObjects", "Select Connected Objects"),
                             "selectConnectedObjects:"),
           Item::commandItem(menuTitle(t, "mainMenu.edit.selectObjectsOfSameType", "Select Objects of Same Type"),
                             "selectObjectsOfSameType:")},
          true};
}

MenuDescription objectsMenu(const StringTable& t) {
  std::vector<Item> lockEnds{
      Item::commandItem("", "lockOrUnlockSourceEndOfSingleSelectedRelationship:"),
      Item::commandItem("", "lockOrUnlockTargetEndOfSingleSelectedRelationship:"),
      Item::separator(),
      Item::commandItem(menuTitle(t, "mainMenu.objects.lockAllEnds", "Lock All Ends"), "lockEndsOfSelectedRelationships:"),
      Item::commandItem(menuTitle(t, "mainMenu.objects.unlockAllEnds", "Unlock All Ends"),
                        "unlockEndsOfSelectedRelationships:")};
  return {menuTitle(t, "mainMenu.objects", "Objects"),
          {Item::commandItem(menuTitle(t, "mainMenu.objects.addElement", "Add New Element…"), "addNewElementFromMainMenu:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.objects.setElementType", "Set Element Type…"),
                             "setElementTypeFromMainMenu:"),
           Item::commandItem(menuTitle(t, "mainMenu.objects.setRelationshipType", "Set Relationship Type…"),
                             "setRelationshipTypeFromMainMenu:"),
           Item::separator(),
           Item::commandItem("", "renameObject:"),
           Item::commandItem(menuTitle(t, "mainMenu.objects.resetRelationshipLabelPositions",
                                       "Reset Relationship Label Positions"),
                             "resetRelationshipLabelsPositions:"),
           Item::separator(),
           Item::commandItem("", "reverseRelationships:"),
           Item::commandItem(menuTitle(t, "mainMenu.objects.resetRelationshipRoute", "Reset Relationship Route"),
                             "resetRelationshipRoutes:"),
           Item::submenu(menuTitle(t, "mainMenu.objects.lockRelationshipEnds", "Lock Relationship Ends"),
                         std::move(lockEnds), true)},
          true};
}

MenuDescription paletteMenu(const StringTable& t) {
  return {menuTitle(t, "mainMenu.palette", "Palette"),
          {Item::commandItem(menuTitle(t, "mainMenu.palette.customizePalette", "Customize Palette…"),
                             "openPaletteEditor:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.palette.newType", "New Type…"), "createNewType:"),
           Item::commandItem(menuTitle(t, "mainMenu.palette.editType", "Edit Type…"), "editType:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.palette.revertSelectedChanges", "Revert Selected Changes"),
                             "revertSelectedChanges:")}};
}

MenuDescription viewMenu(const StringTable& t) {
  std::vector<Item> documentPalette{
      Item::commandItem(menuTitle(t, "mainMenu.view.documentPalette.showElementTypes", "Element Types"),
                        "showElementTypes:"),
      Item::commandItem(menuTitle(t, "mainMenu.view.documentPalette.showRelationshipTypes", "Relationship Types"),
                        "showRelationshipTypes:")};
  std::vector<Item> zoomCanvas{
      Item::commandItem(menuTitle(t, "mainMenu.view.zoomCanvas.zoomIn", "Zoom In"), "zoomIn:"),
      Item::commandItem(menuTitle(t, "mainMenu.view.zoomCanvas.zoomOut", "Zoom Out"), "zoomOut:"),
      Item::commandItem(menuTitle(t, "mainMenu.view.zoomCanvas.zoomToBase", "Zoom to 100%"), "zoomToBase:")};
  return {"View",
          {Item::submenu(menuTitle(t, "mainMenu.view.documentPalette", "Document Palette"), std::move(documentPalette), true),
           Item::separator(),
           Item::submenu(menuTitle(t, "mainMenu.view.zoomCanvas", "Zoom Canvas"), std::move(zoomCanvas)),
           Item::separator(),
           // The toolbar has a fixed set of items: no Customize Toolbar… beside this.
           Item::commandItem(menuTitle(t, "mainMenu.view.hideToolbar", "Hide Toolbar"), "toggleToolbarShown:"),
           Item::separator(),
           Item::commandItem("Enter Full Screen", "toggleFullScreen:")}};
}

MenuDescription windowMenu(const StringTable& t) {
  return {menuTitle(t, "mainMenu.window", "Window"),
          {Item::commandItem(menuTitle(t, "mainMenu.window.minimize", "Minimize"), "performMiniaturize:"),
           Item::commandItem(menuTitle(t, "mainMenu.window.zoom", "Zoom"), "performZoom:"),
           Item::separator(),
           Item::commandItem("Bring All to Front", "arrangeInFront:")}};
}

MenuDescription helpMenu(const StringTable& t) {
  // About, the privacy policy and the acknowledgements close the Help menu, where desktops put them.
  return {menuTitle(t, "mainMenu.help", "Help"),
          {Item::commandItem(menuTitle(t, "mainMenu.help.support", "Get Support"), "openSupportPage:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.faq", "Frequently Asked Questions"), "openFAQPage:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.sendUsFeedback", "Send Us Feedback"), "composeFeedbackMail:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.leaveReview", "Leave a Review…"), "leaveReview:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.help.openExamplesLibrary", "Open Examples Library"),
                             "openExamplesLibraryPage:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.whatIsNew", "What\u2019s New in Plexa"), "showProductNews:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.help.visitWebsite", "Visit Website"), "openHomepage:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.followUsOnTwitter", "Follow Us on Twitter"),
                             "openTwitterProfile:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.plexa.privacyPolicy", "Privacy Policy"), "openPrivacyPolicyPage:"),
           Item::commandItem(menuTitle(t, "mainMenu.plexa.acknowledgements", "Acknowledgements"), "showAcknowledgements:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.plexa.about", "About Plexa"), "showAboutPanel:")}};
}

void applyKeyTable(std::vector<MenuItemDescription>& items) {
  for (MenuItemDescription& item : items) {
    if (item.kind == MenuItemDescription::Kind::submenu) applyKeyTable(item.items);
    if (item.kind != MenuItemDescription::Kind::command) continue;
    QList<QKeySequence> keys = mainMenuShortcuts(item.command);
    item.shortcut = keys.isEmpty() ? QKeySequence() : keys.front();
    item.alternateShortcuts = keys.mid(1);
  }
}

// Text as a menu shows it: each "&" doubled, so that none is read as a mnemonic.
QString escapedMenuText(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return escaped;
}

// The text an item's mnemonic was last given for, and the plain text it was made from: a
// validation that sets new text drops the mnemonic, which the next assignment gives back.
constexpr const char* retitlesItemsProperty = "plexaRetitlesItems";
constexpr const char* mnemonicTextProperty = "plexaMnemonicText";
constexpr const char* plainTextProperty = "plexaPlainText";

// The positions in the plain text a mnemonic may take, best first: the letters and digits that
// start a word, then the others.
std::vector<qsizetype> mnemonicCandidates(const QString& plain) {
  std::vector<qsizetype> wordStarts;
  std::vector<qsizetype> others;
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (!plain[i].isLetterOrNumber()) continue;
    const bool startsWord = i == 0 || !plain[i - 1].isLetterOrNumber();
    (startsWord ? wordStarts : others).push_back(i);
  }
  wordStarts.insert(wordStarts.end(), others.begin(), others.end());
  return wordStarts;
}

// The position of the letter the item had, when its text is still the one it was given for.
qsizetype keptMnemonicPosition(const QAction& action) {
  const QString ours = action.property(mnemonicTextProperty).toString();
  if (ours.isEmpty() || action.text() != ours) return -1;
  // Counted in the plain text: each "&&" before the marker is one character there.
  qsizetype plainIndex = 0;
  for (qsizetype i = 0; i < ours.size(); ++i) {
    if (ours[i] != QLatin1Char('&')) {
      ++plainIndex;
      continue;
    }
    if (i + 1 < ours.size() && ours[i + 1] == QLatin1Char('&')) {
      ++i;
      ++plainIndex;
      continue;
    }
    return plainIndex;
  }
  return -1;
}

}  // namespace

QList<QKeySequence> mainMenuShortcuts(const std::string& command) {
  for (const MenuKeyEntry& entry : keyTable())
    if (entry.command == command) return entry.keys;
  return {};
}

const std::vector<MenuKeyEntry>& mainMenuKeyTable() { return keyTable(); }

void assignMenuMnemonics(const QList<QAction*>& actions) {
  struct Entry {
    QAction* action;
    QString plain;
    qsizetype position;
    std::vector<qsizetype> candidates;
  };
  std::vector<Entry> entries;
  std::set<QChar> kept;
  // Items whose text stayed keep their letters first, so that a new or retitled item never takes
  // one away. A hidden item takes none: it is given one when it shows.
  for (QAction* action : actions) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    Entry entry{action, menuItemPlainText(*action), -1, {}};
    if (action->isVisible()) {
      entry.position = keptMnemonicPosition(*action);
      if (entry.position >= 0 && (entry.position >= entry.plain.size() ||
                                  !kept.insert(entry.plain[entry.position].toLower()).second))
        entry.position = -1;
      if (entry.position < 0) entry.candidates = mnemonicCandidates(entry.plain);
    }
    entries.push_back(std::move(entry));
  }
  // The others take the best free letter of their text; where none is free, one given in this
  // pass moves to another of its own item's letters when that frees one (an augmenting path), so
  // that as many items as their letters allow get one.
  std::map<QChar, std::size_t> holders;
  std::function<bool(std::size_t, std::set<QChar>&)> place = [&](std::size_t index, std::set<QChar>& visited) {
    Entry& entry = entries[index];
    for (qsizetype candidate : entry.candidates) {
      const QChar letter = entry.plain[candidate].toLower();
      if (kept.contains(letter) || !visited.insert(letter).second) continue;
      const auto holder = holders.find(letter);
      if (holder == holders.end() || place(holder->second, visited)) {
        holders[letter] = index;
        entry.position = candidate;
        return true;
      }
    }
    return false;
  };
  for (std::size_t index = 0; index < entries.size(); ++index) {
    Entry& entry = entries[index];
    if (entry.candidates.empty()) continue;
    const auto free = std::ranges::find_if(entry.candidates, [&](qsizetype candidate) {
      const QChar letter = entry.plain[candidate].toLower();
      return !kept.contains(letter) && !holders.contains(letter);
    });
    if (free != entry.candidates.end()) {
      holders[entry.plain[*free].toLower()] = index;
      entry.position = *free;
      continue;
    }
    std::set<QChar> visited;
    place(index, visited);
  }
  for (Entry& entry : entries) {
    const QString text = entry.position < 0 ? escapedMenuText(entry.plain)
                                            : escapedMenuText(entry.plain.left(entry.position)) + QLatin1Char('&') +
                                                  escapedMenuText(entry.plain.mid(entry.position));
    entry.action->setText(text);
    entry.action->setProperty(mnemonicTextProperty, text);
    entry.action->setProperty(plainTextProperty, entry.plain);
  }
}

QString menuItemPlainText(const QAction& action) {
  const QString ours = action.property(mnemonicTextProperty).toString();
  if (!ours.isEmpty() && action.text() == ours) return action.property(plainTextProperty).toString();
  return action.text();
}


MenuItemDescription MenuItemDescription::commandItem(std::string title, std::string command, QKeySequence shortcut) {
  MenuItemDescription item;
  item.title = std::move(title);
  item.command = std::move(command);
  item.shortcut = std::move(shortcut);
  return item;
}

MenuItemDescription MenuItemDescription::withThemeIcon(std::string name) && {
  themeIcon = std::move(name);
  return std::move(*this);
}

MenuItemDescription MenuItemDescription::withTag(int value) && {
  tag = value;
  return std::move(*this);
}

MenuItemDescription MenuItemDescription::withRepresentedValue(QVariant value) && {
  representedValue = std::move(value);
  return std::move(*this);
}

MenuItemDescription MenuItemDescription::hiddenUntilValidated() && {
  hidden = true;
  return std::move(*this);
}

MenuItemDescription MenuItemDescription::separator() {
  MenuItemDescription item;
  item.kind = Kind::separator;
  return item;
}

MenuItemDescription MenuItemDescription::submenu(std::string title, std::vector<MenuItemDescription> items,
                                                 bool retitlesItems) {
  MenuItemDescription item;
  item.kind = Kind::submenu;
  item.title = std::move(title);
  item.items = std::move(items);
  item.retitlesItems = retitlesItems;
  return item;
}

std::vector<MenuDescription> mainMenuDescription(const StringTable& table, std::optional<MenuDescription> debugMenu) {
  std::vector<MenuDescription> menus{fileMenu(table),  editMenu(table), objectsMenu(table),
                                     paletteMenu(table), viewMenu(table), windowMenu(table)};
  if (debugMenu) menus.push_back(std::move(*debugMenu));
  menus.push_back(helpMenu(table));
  for (MenuDescription& menu : menus) applyKeyTable(menu.items);
  return menus;
}

QKeySequence mainMenuShortcut(const std::string& command) {
  QList<QKeySequence> keys = mainMenuShortcuts(command);
  return keys.isEmpty() ? QKeySequence() : keys.front();
}

QIcon menuItemIcon(const std::string& name) {
  const QString image = QStringLiteral(":/plexa/images/%1.svg").arg(QString::fromStdString(name));
  if (QFile::exists(image)) return QIcon(image);
  return QIcon::fromTheme(QString::fromStdString(name));
}

void applyDefaultMenuTitles(QMenu& menu, const StringTable& table) {
  for (QAction* action : menu.actions()) {
    auto* commandAction = dynamic_cast<CommandAction*>(action);
    if (commandAction == nullptr) continue;
    const std::string& name = commandAction->command().name;
    std::optional<std::string> title;
    if (name == "delete:") title = localizedString(plexa_core::DeleteCommandTitle::default_(), table);
    else if (name == "deleteRelationshipLabels:")
      title = localizedString(plexa_core::DeleteRelationshipLabelsCommandTitle::default_(), table);
    else if (name == "renameObject:") title = localizedString(plexa_core::defaultRenameObjectCommandTitle, table);
    else if (name == "reverseRelationships:")
      title = localizedString(plexa_core::ReverseRelationshipsCommandTitle::default_(), table);
    else if (name == "lockOrUnlockSourceEndOfSingleSelectedRelationship:")
      title = localizedString(plexa_core::RelationshipEndLockCommandTitle::default_(plexa_model::RelationshipEnd::source),
                              table);
    else if (name == "lockOrUnlockTargetEndOfSingleSelectedRelationship:")
      title = localizedString(plexa_core::RelationshipEndLockCommandTitle::default_(plexa_model::RelationshipEnd::target),
                              table);
    else if (name == "showElementTypes:" || name == "showRelationshipTypes:")
      action->setChecked(false);
    if (title) action->setText(QString::fromStdString(*title));
  }
}

namespace {

// A submenu is enabled while one of its commands is: with nothing to lock, Lock Relationship Ends
// is off, as each of its items is.
bool submenuHasEnabledCommand(QMenu& submenu, const CommandRouter& router, const StringTable& table) {
  if (submenu.property(retitlesItemsProperty).toBool()) applyDefaultMenuTitles(submenu, table);
  bool enabled = false;
  for (QAction* action : submenu.actions()) {
    if (auto* commandAction = dynamic_cast<CommandAction*>(action)) enabled = router.validate(*commandAction) || enabled;
    else if (QMenu* nested = action->menu()) enabled = submenuHasEnabledCommand(*nested, router, table) || enabled;
  }
  return enabled;
}

}  // namespace

void buildMenu(QMenu& menu, const std::vector<MenuItemDescription>& items, bool retitlesItems,
               const CommandRouter& router, const StringTable& table) {
  menu.setProperty(retitlesItemsProperty, retitlesItems);
  for (const MenuItemDescription& item : items) {
    switch (item.kind) {
      case MenuItemDescription::Kind::separator:
        menu.addSeparator();
        break;
      case MenuItemDescription::Kind::submenu: {
        QMenu* submenu = menu.addMenu(QString::fromStdString(item.title));
        if (!item.themeIcon.empty()) submenu->setIcon(menuItemIcon(item.themeIcon));
        buildMenu(*submenu, item.items, item.retitlesItems, router, table);
        break;
      }
      case MenuItemDescription::Kind::command: {
        auto* action = new CommandAction(QString::fromStdString(item.title), Command{item.command, item.tag, item.representedValue}, &menu);
        QList<QKeySequence> shortcuts{item.shortcut};
        shortcuts.append(item.alternateShortcuts);
        if (!item.shortcut.isEmpty()) action->setShortcuts(shortcuts);
        if (!item.themeIcon.empty()) action->setIcon(menuItemIcon(item.themeIcon));
        if (item.hidden) action->setVisible(false);
        // Menu items show their own shortcuts; no platform text-editing role takes them over.
        action->setMenuRole(QAction::NoRole);
        QObject::connect(action, &QAction::triggered, action, [&router, action] { router.perform(*action); });
        menu.addAction(action);
        break;
      }
    }
  }
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &router, &table, retitlesItems] {
    if (retitlesItems) applyDefaultMenuTitles(menu, table);
    for (QAction* action : menu.actions()) {
      if (auto* commandAction = dynamic_cast<CommandAction*>(action)) router.validate(*commandAction);
      if (QMenu* submenu = action->menu()) action->setEnabled(submenuHasEnabledCommand(*submenu, router, table));
    }
    assignMenuMnemonics(menu.actions());
  });
  assignMenuMnemonics(menu.actions());
}

QMenuBar* buildMenuBar(const std::vector<MenuDescription>& menus, const CommandRouter& router,
                       const StringTable& table, QWidget* parent) {
  auto* bar = new KeyboardMenuBar(parent);
  // Each window carries its own bar; none is shared with the desktop's global menu.
  bar->setNativeMenuBar(false);
  for (const MenuDescription& description : menus) {
    QMenu* menu = bar->addMenu(QString::fromStdString(description.title));
    buildMenu(*menu, description.items, description.retitlesItems, router, table);
  }
  assignMenuMnemonics(bar->actions());
  return bar;
}

}  // namespace plexa_app
