#include "plexa_app/menus/CanvasContextMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_model/diagram/Diagram.h"

namespace plexa_app {
namespace {

using Descriptor = plexa_core::CanvasContextMenuDescriptor;

// "Title (command)" per item, "—" for a separator, "Title [" ... "]" around a submenu.
std::vector<std::string> contextMenuLines(const std::vector<MenuItemDescription>& items) {
  std::vector<std::string> lines;
  for (const MenuItemDescription& item : items) {
    switch (item.kind) {
      case MenuItemDescription::Kind::separator: lines.push_back("—"); break;
      case MenuItemDescription::Kind::command: lines.push_back(item.title + " (" + item.command + ")"); break;
      case MenuItemDescription::Kind::submenu: {
        lines.push_back(item.title + " [");
        for (const std::string& line : contextMenuLines(item.items)) lines.push_back("  " + line);
        lines.push_back("]");
        break;
      }
    }
  }
  return lines;
}

TEST(CanvasContextMenuTest, EachKindOfSelectionGetsItsOwnItems) {
  const plexa_qt_shared::StringTable table;
  struct ContextMenuCase {
    std::string name;
    Descriptor descriptor;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> relationshipLines{
      "Set Type… (setRelationshipTypeFromContextMenu:)", "Edit Type in Palette… (editType:)", "—",
      "Edit Label (renameObject:)", "Reset Label Position (resetRelationshipLabelsPositions:)", "—",
      "Delete Label (deleteRelationshipLabels:)", "Delete Relationship (delete:)", "—",
      "Reverse Direction (reverseRelationships:)", "Reset Route (resetRelationshipRoutes:)", "Lock Ends [",
      "   (lockOrUnlockSourceEndOfSingleSelectedRelationship:)",
      "   (lockOrUnlockTargetEndOfSingleSelectedRelationship:)", "  —",
      "  Lock Both Ends (lockBothEndsOfSingleSelectedRelationship:)",
      "  Unlock Both Ends (unlockBothEndsOfSingleSelectedRelationship:)", "]", "—", "Select All (selectAll:)",
      "Select Connected Objects (selectConnectedObjects:)",
      "Select Relationships of Same Type (selectObjectsOfSameType:)"};
  const std::vector<ContextMenuCase> cases{
      {"canvas",
       Descriptor::canvas(),
       {"Add New Element… (addNewElementFromContextMenu:)", "—", "Paste Here (paste:)", "—", "Select All (selectAll:)", "—",
        "Zoom In (zoomIn:)", "Zoom Out (zoomOut:)", "Zoom to 100% (zoomToBase:)"}},
      {"one element",
       Descriptor::singleElement(),
       {"Set Type… (setElementTypeFromContextMenu:)", "Edit Type in Palette… (editType:)", "—",
        "Edit Caption (renameObject:)", "—", "Cut (cut:)", "Copy (copy:)", "Duplicate (duplicate:)", "Delete (delete:)",
        "—", "Select All (selectAll:)", "Select Connected Objects (selectConnectedObjects:)",
        "Select Elements of Same Type (selectObjectsOfSameType:)"}},
      {"elements",
       Descriptor::multipleElements(),
       {"Set Type… (setElementTypeFromContextMenu:)", "—", "Cut (cut:)", "Copy (copy:)", "Duplicate (duplicate:)",
        "Delete (delete:)", "—", "Select All (selectAll:)", "Select Connected Objects (selectConnectedObjects:)"}},
      {"relationships",
       Descriptor::multipleRelationships(),
       {"Set Type… (setRelationshipTypeFromContextMenu:)", "—", "Delete (delete:)", "—",
        "Reverse Directions (reverseRelationships:)", "Reset Routes (resetRelationshipRoutes:)", "—",
        "Lock Ends (lockEndsOfSelectedRelationships:)", "Unlock Ends (unlockEndsOfSelectedRelationships:)", "—",
        "Select All (selectAll:)", "Select Connected Objects (selectConnectedObjects:)"}},
      {"mixed",
       Descriptor::multipleObjects(),
       {"Set Element Type… (setElementTypeFromContextMenu:)", "Set Relationship Type… (setRelationshipTypeFromContextMenu:)",
        "—", "Cut (cut:)", "Copy (copy:)", "Duplicate (duplicate:)", "Delete (delete:)", "—",
        "Lock Relationship Ends (lockEndsOfSelectedRelationships:)",
        "Unlock Relationship Ends (unlockEndsOfSelectedRelationships:)", "—", "Select All (selectAll:)",
        "Select Connected Objects (selectConnectedObjects:)"}},
      {"one relationship's body", Descriptor::singleRelationship(plexa_core::CanvasContextMenuSingleRelationshipTarget::body()),
       relationshipLines},
      {"one relationship's label",
       Descriptor::singleRelationship(plexa_core::CanvasContextMenuSingleRelationshipTarget::label(
           toolwerk::IdentifierOf<plexa_model::RelationshipLabel>("l0"))),
       relationshipLines},
  };
  for (const ContextMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(contextMenuLines(canvasContextMenuItems(c.descriptor, table)), c.lines);
  }
}

TEST(CanvasContextMenuTest, TheMenuCarriesCommandsTheRouterAnswersAndTheEndItemsTheirTag) {
  plexa_app_test::ensureAppQtApplication();
  const plexa_qt_shared::StringTable table;
  CommandRouter router;
  std::unique_ptr<QMenu> menu(buildCanvasContextMenu(
      Descriptor::singleRelationship(plexa_core::CanvasContextMenuSingleRelationshipTarget::body()), router, table, nullptr));
  std::vector<int> endTags;
  for (QAction* action : menu->findChildren<QAction*>()) {
    auto* command = dynamic_cast<CommandAction*>(action);
    if (command != nullptr && command->command().name.starts_with("lockOrUnlock")) endTags.push_back(command->command().tag);
  }
  EXPECT_EQ(endTags, (std::vector<int>{1, 1}));
  // Nobody answers without a window: opening it disables every item.
  Q_EMIT menu->aboutToShow();
  for (QAction* action : menu->actions())
    if (!action->isSeparator() && action->menu() == nullptr) {
      EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
}

TEST(CanvasContextMenuTest, TheRelationshipItemsShowOurOwnImages) {
  plexa_app_test::ensureAppQtApplication();
  const plexa_qt_shared::StringTable table;
  CommandRouter router;
  std::unique_ptr<QMenu> menu(buildCanvasContextMenu(
      Descriptor::singleRelationship(plexa_core::CanvasContextMenuSingleRelationshipTarget::body()), router, table, nullptr));
  std::map<std::string, QAction*> byCommand;
  for (QAction* action : menu->findChildren<QAction*>())
    if (auto* command = dynamic_cast<CommandAction*>(action)) byCommand[command->command().name] = action;
  for (const char* command : {"setRelationshipTypeFromContextMenu:", "resetRelationshipLabelsPositions:",
                              "deleteRelationshipLabels:", "delete:", "resetRelationshipRoutes:", "selectConnectedObjects:",
                              "selectObjectsOfSameType:", "lockBothEndsOfSingleSelectedRelationship:",
                              "unlockBothEndsOfSingleSelectedRelationship:"}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(byCommand.contains(command));
    // Drawn from the image, whatever icon theme the desktop has.
    EXPECT_FALSE(byCommand[command]->icon().pixmap(16, 16).isNull());
  }
  // The images the canvas view gives the end items as it validates them are there too.
  for (const char* image : {"lockSourceEnd", "unlockSourceEnd", "lockTargetEnd", "unlockTargetEnd"}) {
    SCOPED_TRACE(image);
    EXPECT_FALSE(menuItemIcon(image).pixmap(16, 16).isNull());
  }
  EXPECT_TRUE(menuItemIcon("no-such-image-or-theme-icon").isNull());
}

TEST(CanvasContextMenuTest, TheDockMenuOffersANewDocument) {
  const MenuDescription dock = dockMenuDescription(plexa_qt_shared::StringTable());
  EXPECT_EQ(dock.title, "Dock Menu");
  EXPECT_EQ(contextMenuLines(dock.items), std::vector<std::string>{"New Document (newDocument:)"});
  EXPECT_TRUE(dock.items[0].shortcut.isEmpty());
}

}  // namespace
}  // namespace plexa_app
