#pragma once

#include <QList>
#include <QString>

#include <memory>

class QAction;
class QMenu;

namespace panewerk {

// A menu holding the items in order.
std::unique_ptr<QMenu> makeMenu(const QList<QAction*>& items);
// Adds the items at the end, in order.
void addItems(QMenu& menu, const QList<QAction*>& items);
// Inserts the item directly after `existing`, or at the end when `existing` is not in the menu.
void insertItemAfter(QMenu& menu, QAction& item, const QAction& existing);
// Takes the item out of every menu that shows it.
void removeFromEnclosingMenu(QAction& item);

// The title of a standard menu command ("Cut", "Copy", "Bring All to Front"): the key is the
// English title, translated through the application's installed translations under the context
// "MenuCommands"; a key without a translation comes back unchanged.
QString localizedMenuCommandString(const char* key);

}  // namespace panewerk
