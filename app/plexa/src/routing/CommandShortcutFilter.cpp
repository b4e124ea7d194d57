#include "plexa_app/routing/CommandShortcutFilter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

#include "plexa_app/routing/CommandRouter.h"

namespace plexa_app {

namespace {

bool takesTypedText(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

bool shortcutMatches(const QKeySequence& shortcut, const QKeyEvent& event) {
  if (shortcut.isEmpty()) return false;
  if (shortcut == QKeySequence(event.keyCombination())) return true;
  // "+" and the like are typed with Shift on many layouts; the shortcut names the character.
  const Qt::KeyboardModifiers withoutShift = event.modifiers() & ~Qt::ShiftModifier;
  return shortcut == QKeySequence(QKeyCombination(withoutShift, static_cast<Qt::Key>(event.key())));
}

}  // namespace

bool CommandShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  QWidget* focus = QApplication::focusWidget();
  const bool hasCommandModifier =
      (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier;
  if (!hasCommandModifier && focus != nullptr && takesTypedText(focus)) {
    // The text input keeps the key: no shortcut fires.
    event->accept();
    return true;
  }
  if (QWidget* window = focus != nullptr ? focus->window() : QApplication::activeWindow()) {
    // Among all actions: a CommandAction has no meta-object of its own, so only its type tells it.
    for (QAction* action : window->findChildren<QAction*>()) {
      auto* commandAction = dynamic_cast<CommandAction*>(action);
      if (commandAction != nullptr && std::ranges::any_of(action->shortcuts(), [keyEvent](const QKeySequence& shortcut) {
            return shortcutMatches(shortcut, *keyEvent);
          }))
        router_.validate(*commandAction);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace plexa_app
