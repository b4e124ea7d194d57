#include "plexa_app/menus/MainMenu.h"

#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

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

// The menus' modifier names on this platform's keys.
constexpr Qt::KeyboardModifiers command = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers option = Qt::AltModifier;
constexpr Qt::KeyboardModifiers control = Qt::MetaModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

QKeySequence menuKey(Qt::Key key, Qt::KeyboardModifiers modifiers) { return QKeySequence(QKeyCombination(modifiers, key)); }

std::string menuTitle(const StringTable& table, std::string key, std::string_view english) {
  return lookUp(LocalizedStringEntry{std::move(key), english, ""}, table);
}

MenuDescription applicationMenu(const StringTable& t) {
  // Services, Hide, Hide Others and Show All have no counterpart here.
  return {"Plexa",
          {Item::commandItem(menuTitle(t, "mainMenu.plexa.about", "About Plexa"), "showAboutPanel:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.plexa.privacyPolicy", "Privacy Policy"), "openPrivacyPolicyPage:"),
           Item::commandItem(menuTitle(t, "mainMenu.plexa.acknowledgements", "Acknowledgements"), "showAcknowledgements:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.plexa.quit", "Quit Plexa"), "terminate:", menuKey(Qt::Key_Q, command))}};
}

MenuDescription fileMenu(const StringTable& t) {
  // No alternates here: Close All and Duplicate are items of their own.
  return {"File",
          {Item::commandItem(menuTitle(t, "mainMenu.file.new", "New…"), "newDocument:", menuKey(Qt::Key_N, command)),
           Item::commandItem(menuTitle(t, "mainMenu.file.newWithEmptyPalette", "New With an Empty Palette"),
                             "newDocumentWithEmptyPalette:", menuKey(Qt::Key_N, shift | command)),
           Item::commandItem(menuTitle(t, "mainMenu.file.open", "Open…"), "openDocument:", menuKey(Qt::Key_O, command)),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.file.closeWindow", "Close Window"), "performClose:",
                             menuKey(Qt::Key_W, command)),
           Item::commandItem(menuTitle(t, "mainMenu.file.closeAll", "Close All"), "closeAll:",
                             menuKey(Qt::Key_W, option | command)),
           Item::commandItem("Save…", "saveDocument:", menuKey(Qt::Key_S, command)),
           Item::commandItem(menuTitle(t, "mainMenu.file.saveAs", "Save As…"), "saveDocumentAs:",
                             menuKey(Qt::Key_S, shift | option | command)),
           Item::commandItem("Duplicate", "duplicateDocument:", menuKey(Qt::Key_S, shift | command)),
           Item::commandItem(menuTitle(t, "mainMenu.file.rename", "Rename…"), "renameDocument:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.move", "Move To…"), "moveDocument:"),
           Item::commandItem(menuTitle(t, "mainMenu.file.revertToSaved", "Revert to Saved"), "revertDocumentToSaved:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.file.export", "Export…"), "export:", menuKey(Qt::Key_E, command))}};
}

MenuDescription editMenu(const StringTable& t) {
  return {menuTitle(t, "mainMenu.edit", "Edit"),
          {Item::commandItem(menuTitle(t, "mainMenu.edit.undo", "Undo"), "undo:", menuKey(Qt::Key_Z, command)),
           Item::commandItem(menuTitle(t, "mainMenu.edit.redo", "Redo"), "redo:", menuKey(Qt::Key_Z, shift | command)),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.edit.cut", "Cut"), "cut:", menuKey(Qt::Key_X, command)),
           Item::commandItem(menuTitle(t, "mainMenu.edit.copy", "Copy"), "copy:", menuKey(Qt::Key_C, command)),
           Item::commandItem(menuTitle(t, "mainMenu.edit.paste", "Paste"), "paste:", menuKey(Qt::Key_V, command)),
           Item::commandItem(menuTitle(t, "mainMenu.edit.duplicate", "Duplicate"), "duplicate:",
                             menuKey(Qt::Key_D, command)),
           Item::separator(),
           Item::commandItem("", "delete:"),
           Item::commandItem(menuTitle(t, "mainMenu.edit.deleteRelationshipLabel", "Delete Relationship Label"),
                             "deleteRelationshipLabels:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.edit.selectAll", "Select All"), "selectAll:",
                             menuKey(Qt::Key_A, command)),
           Item::commandItem(menuTitle(t, "mainMenu.edit.selectConnectedObjects", "Select Connected Objects"),
                             "selectConnectedObjects:", menuKey(Qt::Key_A, shift | command)),
           Item::commandItem(menuTitle(t, "mainMenu.edit.selectObjectsOfSameType", "Select Objects of Same Type"),
                             "selectObjectsOfSameType:")},
          true};
}

MenuDescription objectsMenu(const StringTable& t) {
  std::vector<Item> lockEnds{
      Item::commandItem("", "lockOrUnlockSourceEndOfSingleSelectedRelationship:"),
      Item::commandItem("", "lockOrUnlockTargetEndOfSingleSelectedRelationship:"),
      Item::separator(),
      Item::commandItem(menuTitle(t, "mainMenu.objects.lockAllEnds", "Lock All Ends"), "lockEndsOfSelectedRelationships:",
                        menuKey(Qt::Key_L, command)),
      Item::commandItem(menuTitle(t, "mainMenu.objects.unlockAllEnds", "Unlock All Ends"),
                        "unlockEndsOfSelectedRelationships:", menuKey(Qt::Key_L, option | command))};
  return {menuTitle(t, "mainMenu.objects", "Objects"),
          {Item::commandItem(menuTitle(t, "mainMenu.objects.addElement", "Add New Element…"), "addNewElementFromMainMenu:",
                             menuKey(Qt::Key_Return, command)),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.objects.setElementType", "Set Element Type…"),
                             "setElementTypeFromMainMenu:", menuKey(Qt::Key_E, shift | command)),
           Item::commandItem(menuTitle(t, "mainMenu.objects.setRelationshipType", "Set Relationship Type…"),
                             "setRelationshipTypeFromMainMenu:", menuKey(Qt::Key_R, shift | command)),
           Item::separator(),
           Item::commandItem("", "renameObject:", menuKey(Qt::Key_Return, Qt::NoModifier)),
           Item::commandItem(menuTitle(t, "mainMenu.objects.resetRelationshipLabelPositions",
                                       "Reset Relationship Label Positions"),
                             "resetRelationshipLabelsPositions:"),
           Item::separator(),
           Item::commandItem("", "reverseRelationships:", menuKey(Qt::Key_R, command)),
           Item::commandItem(menuTitle(t, "mainMenu.objects.resetRelationshipRoute", "Reset Relationship Route"),
                             "resetRelationshipRoutes:", menuKey(Qt::Key_R, option | command)),
           Item::submenu(menuTitle(t, "mainMenu.objects.lockRelationshipEnds", "Lock Relationship Ends"),
                         std::move(lockEnds), true)},
          true};
}

MenuDescription paletteMenu(const StringTable& t) {
  return {menuTitle(t, "mainMenu.palette", "Palette"),
          {Item::commandItem(menuTitle(t, "mainMenu.palette.customizePalette", "Customize Palette…"),
                             "openPaletteEditor:", menuKey(Qt::Key_1, command)),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.palette.newType", "New Type…"), "createNewType:",
                             menuKey(Qt::Key_N, control)),
           Item::commandItem(menuTitle(t, "mainMenu.palette.editType", "Edit Type…"), "editType:",
                             menuKey(Qt::Key_T, shift | command)),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.palette.revertSelectedChanges", "Revert Selected Changes"),
                             "revertSelectedChanges:")}};
}

MenuDescription viewMenu(const StringTable& t) {
  std::vector<Item> documentPalette{
      Item::commandItem(menuTitle(t, "mainMenu.view.documentPalette.showElementTypes", "Element Types"),
                        "showElementTypes:", menuKey(Qt::Key_1, control | command)),
      Item::commandItem(menuTitle(t, "mainMenu.view.documentPalette.showRelationshipTypes", "Relationship Types"),
                        "showRelationshipTypes:", menuKey(Qt::Key_2, control | command))};
  std::vector<Item> zoomCanvas{
      Item::commandItem(menuTitle(t, "mainMenu.view.zoomCanvas.zoomIn", "Zoom In"), "zoomIn:",
                        menuKey(Qt::Key_Plus, command)),
      Item::commandItem(menuTitle(t, "mainMenu.view.zoomCanvas.zoomOut", "Zoom Out"), "zoomOut:",
                        menuKey(Qt::Key_Minus, command)),
      Item::commandItem(menuTitle(t, "mainMenu.view.zoomCanvas.zoomToBase", "Zoom to 100%"), "zoomToBase:",
                        menuKey(Qt::Key_0, command))};
  return {"View",
          {Item::submenu(menuTitle(t, "mainMenu.view.documentPalette", "Document Palette"), std::move(documentPalette), true),
           Item::separator(),
           Item::submenu(menuTitle(t, "mainMenu.view.zoomCanvas", "Zoom Canvas"), std::move(zoomCanvas)),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.view.hideToolbar", "Hide Toolbar"), "toggleToolbarShown:",
                             menuKey(Qt::Key_T, option | command)),
           Item::commandItem(menuTitle(t, "mainMenu.view.customizeToolbar", "Customize Toolbar…"),
                             "runToolbarCustomizationPalette:"),
           Item::separator(),
           Item::commandItem("Enter Full Screen", "toggleFullScreen:", menuKey(Qt::Key_F, control | command))}};
}

MenuDescription windowMenu(const StringTable& t) {
  return {menuTitle(t, "mainMenu.window", "Window"),
          {Item::commandItem(menuTitle(t, "mainMenu.window.minimize", "Minimize"), "performMiniaturize:",
                             menuKey(Qt::Key_M, command)),
           Item::commandItem(menuTitle(t, "mainMenu.window.zoom", "Zoom"), "performZoom:"),
           Item::separator(),
           Item::commandItem("Bring All to Front", "arrangeInFront:")}};
}

MenuDescription helpMenu(const StringTable& t) {
  return {menuTitle(t, "mainMenu.help", "Help"),
          {Item::commandItem(menuTitle(t, "mainMenu.help.support", "Get Support"), "openSupportPage:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.faq", "Frequently Asked Questions"), "openFAQPage:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.sendUsFeedback", "Send Us Feedback"), "composeFeedbackMail:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.leaveReview", "Leave a Review on the Mac App Store"),
                             "leaveReview:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.help.openExamplesLibrary", "Open Examples Library"),
                             "openExamplesLibraryPage:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.whatIsNew", "What\u2019s New in Plexa"), "showProductNews:"),
           Item::separator(),
           Item::commandItem(menuTitle(t, "mainMenu.help.visitWebsite", "Visit Website"), "openHomepage:"),
           Item::commandItem(menuTitle(t, "mainMenu.help.followUsOnTwitter", "Follow Us on Twitter"),
                             "openTwitterProfile:")}};
}

}  // namespace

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
  std::vector<MenuDescription> menus{applicationMenu(table), fileMenu(table),   editMenu(table),  objectsMenu(table),
                                     paletteMenu(table),     viewMenu(table),   windowMenu(table)};
  if (debugMenu) menus.push_back(std::move(*debugMenu));
  menus.push_back(helpMenu(table));
  return menus;
}

namespace {

QKeySequence shortcutAmongItems(const std::vector<MenuItemDescription>& items, const std::string& command) {
  for (const MenuItemDescription& item : items) {
    if (item.kind == MenuItemDescription::Kind::command && item.command == command) return item.shortcut;
    if (item.kind == MenuItemDescription::Kind::submenu) {
      const QKeySequence found = shortcutAmongItems(item.items, command);
      if (!found.isEmpty()) return found;
    }
  }
  return {};
}

}  // namespace

QKeySequence mainMenuShortcut(const std::string& command) {
  for (const MenuDescription& menu : mainMenuDescription(plexa_qt_shared::mainStringTable(), std::nullopt))
    if (QKeySequence shortcut = shortcutAmongItems(menu.items, command); !shortcut.isEmpty()) return shortcut;
  return {};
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

void buildMenu(QMenu& menu, const std::vector<MenuItemDescription>& items, bool retitlesItems,
               const CommandRouter& router, const StringTable& table) {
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
        action->setShortcut(item.shortcut);
        if (!item.themeIcon.empty()) action->setIcon(menuItemIcon(item.themeIcon));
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
    for (QAction* action : menu.actions())
      if (auto* commandAction = dynamic_cast<CommandAction*>(action)) router.validate(*commandAction);
  });
}

QMenuBar* buildMenuBar(const std::vector<MenuDescription>& menus, const CommandRouter& router,
                       const StringTable& table, QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  // Each window carries its own bar; none is shared with the desktop's global menu.
  bar->setNativeMenuBar(false);
  for (const MenuDescription& description : menus) {
    QMenu* menu = bar->addMenu(QString::fromStdString(description.title));
    buildMenu(*menu, description.items, description.retitlesItems, router, table);
  }
  return bar;
}

}  // namespace plexa_app
