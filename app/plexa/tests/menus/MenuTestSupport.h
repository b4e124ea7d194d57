#pragma once

// Reading menus as a user meets them: opening each in turn and the letter of an item's mnemonic.

#include <QAction>
#include <QMenu>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/routing/CommandRouter.h"

namespace plexa_app_test {

// Opens every menu of the bar as a user would, depth first, so that each is retitled, validated
// and given its mnemonics, and visits it with the title of the item that opens it.
inline void walkMenus(const QList<QAction*>& actions, const std::function<void(QMenu&, const QString&)>& visit) {
  for (QAction* action : actions) {
    QMenu* menu = action->menu();
    if (menu == nullptr) continue;
    Q_EMIT menu->aboutToShow();
    visit(*menu, plexa_app::menuItemPlainText(*action));
    walkMenus(menu->actions(), visit);
  }
}

// The item under `root` (a window, a bar, a menu) that sends the command; none without one.
inline plexa_app::CommandAction* actionFor(const QObject& root, const std::string& command) {
  // Found as QActions: without a meta-object of its own, a CommandAction is told apart by its type.
  for (QAction* action : root.findChildren<QAction*>()) {
    auto* commandAction = dynamic_cast<plexa_app::CommandAction*>(action);
    if (commandAction != nullptr && commandAction->command().name == command) return commandAction;
  }
  return nullptr;
}

// The letter after the one "&" that is no "&&"; none without one.
inline std::optional<QChar> mnemonicOf(const QString& text) {
  std::optional<QChar> found;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    if (found) return std::nullopt;  // two mnemonics are none
    found = text[i + 1].toLower();
  }
  return found;
}

}  // namespace plexa_app_test
