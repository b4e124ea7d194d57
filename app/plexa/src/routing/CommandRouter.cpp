#include "plexa_app/routing/CommandRouter.h"

#include <QApplication>
#include <QWidget>

namespace plexa_app {

CommandAction::CommandAction(const QString& title, Command command, QObject* parent)
    : QAction(title, parent), command_(std::move(command)) {}

QWidget* CommandRouter::currentFocus() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

std::vector<CommandTarget*> CommandRouter::chain(QWidget* focus) const {
  std::vector<CommandTarget*> targets;
  QWidget* window = nullptr;
  for (QWidget* widget = focus; widget != nullptr; widget = widget->parentWidget()) {
    if (auto* target = dynamic_cast<CommandTarget*>(widget)) targets.push_back(target);
    window = widget;
  }
  if (window != nullptr && documentLookup_) {
    if (CommandTarget* document = documentLookup_(window)) targets.push_back(document);
  }
  targets.insert(targets.end(), applicationTargets_.begin(), applicationTargets_.end());
  return targets;
}

CommandTarget* CommandRouter::targetFor(const std::string& name) const {
  for (CommandTarget* target : chain(currentFocus()))
    if (target->answersCommand(name)) return target;
  return nullptr;
}

bool CommandRouter::validate(CommandAction& action) const {
  CommandTarget* target = targetFor(action.command().name);
  const bool enabled = target != nullptr && target->validateCommand(action.command(), action);
  action.setEnabled(enabled);
  return enabled;
}

bool CommandRouter::perform(CommandAction& action) const {
  CommandTarget* target = targetFor(action.command().name);
  if (target == nullptr || !target->validateCommand(action.command(), action)) return false;
  target->performCommand(action.command());
  return true;
}

}  // namespace plexa_app
