#include "plexa_app/menus/CanvasContextMenu.h"

#include <string>
#include <utility>

#include <QMenu>

#include "plexa_app/strings/LocalizedStringEntry.h"

namespace plexa_app {

namespace {

using plexa_qt_shared::StringTable;
using Item = MenuItemDescription;
using Descriptor = plexa_core::CanvasContextMenuDescriptor;

std::string contextMenuTitle(const StringTable& table, std::string key, std::string_view english) {
  return lookUp(LocalizedStringEntry{std::move(key), english, ""}, table);
}

// The item kinds of the context menus. Icons are freedesktop theme names, or the names of our own
// images where no theme icon fits.
struct ContextMenuItems {
  const StringTable& t;

  Item command(const char* key, std::string_view english, const char* action, const char* icon = "") const {
    return Item::commandItem(contextMenuTitle(t, key, english), action).withThemeIcon(icon);
  }

  Item addNewElement() const { return command("canvas.contextMenu.addNewElement", "Add New Element…", "addNewElementFromContextMenu:", "list-add"); }
  Item pasteHere() const { return command("canvas.contextMenu.pasteHere", "Paste Here", "paste:", "edit-paste"); }
  Item selectAll() const { return command("canvas.contextMenu.selectAll", "Select All", "selectAll:", "edit-select-all"); }
  Item zoomIn() const { return command("canvas.contextMenu.zoomIn", "Zoom In", "zoomIn:", "zoom-in"); }
  Item zoomOut() const { return command("canvas.contextMenu.zoomOut", "Zoom Out", "zoomOut:", "zoom-out"); }
  Item zoomToBase() const { return command("canvas.contextMenu.zoomToBase", "Zoom to 100%", "zoomToBase:", "zoom-original"); }
  Item setElementType(bool useLongTitle) const {
    return useLongTitle ? command("canvas.contextMenu.setElementType", "Set Element Type…", "setElementTypeFromContextMenu:")
                        : command("canvas.contextMenu.setType", "Set Type…", "setElementTypeFromContextMenu:");
  }
  Item setRelationshipType(bool useLongTitle) const {
    return useLongTitle ? command("canvas.contextMenu.setRelationshipType", "Set Relationship Type…",
                                  "setRelationshipTypeFromContextMenu:", "setRelationshipType")
                        : command("canvas.contextMenu.setType", "Set Type…", "setRelationshipTypeFromContextMenu:", "setRelationshipType");
  }
  Item editTypeInPalette() const { return command("canvas.contextMenu.editTypeInPalette", "Edit Type in Palette…", "editType:"); }
  Item editCaption() const { return command("canvas.contextMenu.editCaption", "Edit Caption", "renameObject:", "insert-text"); }
  Item cut() const { return Item::commandItem("Cut", "cut:").withThemeIcon("edit-cut"); }
  Item copy() const { return Item::commandItem("Copy", "copy:").withThemeIcon("edit-copy"); }
  Item duplicate() const { return command("canvas.contextMenu.duplicate", "Duplicate", "duplicate:"); }
  Item delete_() const { return command("canvas.contextMenu.delete", "Delete", "delete:", "edit-delete"); }
  Item selectConnectedObjects() const {
    return command("canvas.contextMenu.selectConnectObjects", "Select Connected Objects", "selectConnectedObjects:",
                   "selectConnectedObjects");
  }
  Item selectElementsOfSameType() const {
    return command("canvas.contextMenu.selectElementsOfSameType", "Select Elements of Same Type", "selectObjectsOfSameType:",
                   "selectObjectsOfSameType");
  }
  Item selectRelationshipsOfSameType() const {
    return command("canvas.contextMenu.selectRelationshipsOfSameType", "Select Relationships of Same Type",
                   "selectObjectsOfSameType:", "selectObjectsOfSameType");
  }
  Item editLabel() const { return command("canvas.contextMenu.editLabel", "Edit Label", "renameObject:", "insert-text"); }
  Item resetLabelPosition() const {
    return command("canvas.contextMenu.resetLabelPosition", "Reset Label Position", "resetRelationshipLabelsPositions:",
                   "resetLabelPosition");
  }
  Item deleteLabel() const { return command("canvas.contextMenu.deleteLabel", "Delete Label", "deleteRelationshipLabels:", "deleteLabel"); }
  Item deleteRelationship() const { return command("canvas.contextMenu.deleteRelationship", "Delete Relationship", "delete:", "deleteRelationship"); }
  Item reverseDirection(bool isPlural) const {
    return isPlural ? command("canvas.contextMenu.reverseDirection.plural", "Reverse Directions", "reverseRelationships:")
                    : command("canvas.contextMenu.reverseDirection", "Reverse Direction", "reverseRelationships:");
  }
  Item resetRoute(bool isPlural) const {
    return isPlural ? command("canvas.contextMenu.resetRoute.plural", "Reset Routes", "resetRelationshipRoutes:", "resetRoute")
                    : command("canvas.contextMenu.resetRoute", "Reset Route", "resetRelationshipRoutes:", "resetRoute");
  }
  Item lockEndsOfSeveral(bool useLongTitle) const {
    return useLongTitle ? command("canvas.contextMenu.lockRelationshipEnds", "Lock Relationship Ends",
                                  "lockEndsOfSelectedRelationships:", "lockBothEnds")
                        : command("canvas.contextMenu.lockEnds", "Lock Ends", "lockEndsOfSelectedRelationships:", "lockBothEnds");
  }
  Item unlockEndsOfSeveral(bool useLongTitle) const {
    return useLongTitle ? command("canvas.contextMenu.unlockRelationshipEnds", "Unlock Relationship Ends",
                                  "unlockEndsOfSelectedRelationships:", "unlockBothEnds")
                        : command("canvas.contextMenu.unlockEnds", "Unlock Ends", "unlockEndsOfSelectedRelationships:", "unlockBothEnds");
  }
  // Validation titles the two end items (tag 1: with the end's icon).
  Item lockEndsOfOne() const {
    Item submenu = Item::submenu(
        contextMenuTitle(t, "canvas.contextMenu.lockEnds", "Lock Ends"),
        {Item::commandItem("", "lockOrUnlockSourceEndOfSingleSelectedRelationship:").withTag(1),
         Item::commandItem("", "lockOrUnlockTargetEndOfSingleSelectedRelationship:").withTag(1), Item::separator(),
         command("canvas.contextMenu.lockBothEnds", "Lock Both Ends", "lockBothEndsOfSingleSelectedRelationship:",
                 "lockBothEnds"),
         command("canvas.contextMenu.unlockBothEnds", "Unlock Both Ends",
                 "unlockBothEndsOfSingleSelectedRelationship:", "unlockBothEnds")});
    return std::move(submenu).withThemeIcon("system-lock-screen");
  }
};

}  // namespace

std::vector<MenuItemDescription> canvasContextMenuItems(const Descriptor& descriptor, const StringTable& table) {
  const ContextMenuItems i{table};
  const Item separator = Item::separator();
  if (descriptor.is<Descriptor::Canvas>())
    return {i.addNewElement(), separator, i.pasteHere(), separator, i.selectAll(), separator,
            i.zoomIn(),        i.zoomOut(), i.zoomToBase()};
  if (descriptor.is<Descriptor::SingleElement>())
    return {i.setElementType(false), i.editTypeInPalette(), separator, i.editCaption(), separator,
            i.cut(), i.copy(), i.duplicate(), i.delete_(), separator,
            i.selectAll(), i.selectConnectedObjects(), i.selectElementsOfSameType()};
  if (descriptor.is<Descriptor::MultipleElements>())
    return {i.setElementType(false), separator, i.cut(), i.copy(), i.duplicate(), i.delete_(), separator,
            i.selectAll(), i.selectConnectedObjects()};
  if (descriptor.is<Descriptor::MultipleRelationships>())
    return {i.setRelationshipType(false), separator, i.delete_(), separator,
            i.reverseDirection(true), i.resetRoute(true), separator,
            i.lockEndsOfSeveral(false), i.unlockEndsOfSeveral(false), separator,
            i.selectAll(), i.selectConnectedObjects()};
  if (descriptor.is<Descriptor::MultipleObjects>())
    return {i.setElementType(true), i.setRelationshipType(true), separator,
            i.cut(), i.copy(), i.duplicate(), i.delete_(), separator,
            i.lockEndsOfSeveral(true), i.unlockEndsOfSeveral(true), separator,
            i.selectAll(), i.selectConnectedObjects()};
  // One relationship: the same menu for a click on its label and on its body.
  return {i.setRelationshipType(false), i.editTypeInPalette(), separator,
          i.editLabel(), i.resetLabelPosition(), separator,
          i.deleteLabel(), i.deleteRelationship(), separator,
          i.reverseDirection(false), i.resetRoute(false), i.lockEndsOfOne(), separator,
          i.selectAll(), i.selectConnectedObjects(), i.selectRelationshipsOfSameType()};
}

QMenu* buildCanvasContextMenu(const Descriptor& descriptor, const CommandRouter& router, const StringTable& table,
                              QWidget* parent) {
  auto* menu = new QMenu(parent);
  buildMenu(*menu, canvasContextMenuItems(descriptor, table), false, router, table);
  return menu;
}

MenuDescription dockMenuDescription(const StringTable& table) {
  return {"Dock Menu",
          {Item::commandItem(contextMenuTitle(table, "dockMenu.newDocument", "New Document"), "newDocument:")},
          false};
}

}  // namespace plexa_app
