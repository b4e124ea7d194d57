#include "plexa_app/routing/CommandRouter.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace plexa_app {

namespace {

bool isMenuWidget(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) != nullptr || qobject_cast<const QMenu*>(widget) != nullptr;
}

// The last widget outside the menus that had the keyboard focus. Qt's own memory of it is no
// help: a menu bar that takes the keyboard becomes its window's focus widget.
class FocusBeforeMenus final : public QObject {
 public:
  FocusBeforeMenus() : QObject(qApp) {
    remember(QApplication::focusWidget());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { remember(now); });
  }
  QWidget* widget() const { return widget_.data(); }

 private:
  void remember(QWidget* widget) {
    if (widget != nullptr && !isMenuWidget(widget)) widget_ = widget;
  }
  QPointer<QWidget> widget_;
};

FocusBeforeMenus* focusBeforeMenus() {
  if (qApp == nullptr) return nullptr;
  // Made once per Qt application, its child: gone with it.
  static QPointer<FocusBeforeMenus> tracker;
  if (!tracker) tracker = new FocusBeforeMenus();
  return tracker.data();
}

}  // namespace

CommandRouter::CommandRouter() { focusBeforeMenus(); }

CommandAction::CommandAction(const QString& title, Command command, QObject* parent)
    : QAction(title, parent), command_(std::move(command)) {}

QWidget* CommandRouter::currentFocus() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return QApplication::activeWindow();
  if (!isMenuWidget(focus)) return focus;
  // A menu is a window of its own; the window it serves is the active one.
  QWidget* window = qobject_cast<QMenuBar*>(focus) != nullptr ? focus->window() : QApplication::activeWindow();
  const FocusBeforeMenus* tracker = focusBeforeMenus();
  QWidget* before = tracker != nullptr ? tracker->widget() : nullptr;
  if (before != nullptr && window != nullptr && before->window() == window && before->isVisible()) return before;
  return window;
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
