#include "panewerk/factories/Menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace panewerk {

std::unique_ptr<QMenu> makeMenu(const QList<QAction*>& items) {
  auto menu = std::make_unique<QMenu>();
  addItems(*menu, items);
  return menu;
}

void addItems(QMenu& menu, const QList<QAction*>& items) {
  for (QAction* item : items) menu.addAction(item);
}

void insertItemAfter(QMenu& menu, QAction& item, const QAction& existing) {
  const QList<QAction*> actions = menu.actions();
  const qsizetype index = actions.indexOf(&existing);
  if (index < 0 || index + 1 >= actions.size())
    menu.addAction(&item);
  else
    menu.insertAction(actions[index + 1], &item);
}

void removeFromEnclosingMenu(QAction& item) {
  const QList<QObject*> owners = item.associatedObjects();
  for (QObject* owner : owners)
    if (auto* menu = qobject_cast<QMenu*>(owner)) menu->removeAction(&item);
}

QString localizedMenuCommandString(const char* key) { return QCoreApplication::translate("MenuCommands", key); }

}  // namespace panewerk
