#pragma once

// Commands of menus, toolbars and context menus find their answerer the way a user expects: the
// focused widget and its ancestors up to its window first, then the window's document, then the
// application-wide answerers (the application object, then the controller). An item nobody
// answers is disabled.

#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QObject>
#include <QVariant>

class QWidget;

namespace plexa_app {

// One command as an item sends it: its name ("renameObject:"), the item's tag and the value it
// represents (a zoom level, a duplication cursor, ...).
struct Command {
  std::string name;
  int tag = 0;
  QVariant representedValue;
};

// A command carried by a menu item, toolbar item or shortcut.
class CommandAction : public QAction {
 public:
  CommandAction(const QString& title, Command command, QObject* parent);
  const Command& command() const { return command_; }

 private:
  Command command_;
};

// Anything that answers commands: widgets (as a base of their class), documents, the
// application object and its controller.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // Whether this target answers the command at all; the first target that does gets it.
  virtual bool answersCommand(const std::string& name) const = 0;
  virtual void performCommand(const Command& command) = 0;
  // Whether the item can run now; may also retitle or check it. Asked before a menu shows and
  // before a shortcut fires.
  virtual bool validateCommand(const Command&, QAction&) { return true; }
};

class CommandRouter {
 public:
  // Starts following the keyboard focus (see `currentFocus`).
  CommandRouter();

  // The document of a window, if it has one.
  using DocumentLookup = std::function<CommandTarget*(QWidget* window)>;

  void setDocumentLookup(DocumentLookup lookup) { documentLookup_ = std::move(lookup); }
  // Answerers after the window's document, in the order asked.
  void appendApplicationTarget(CommandTarget* target) { applicationTargets_.push_back(target); }

  // The chain from `focus` (the focused widget, else the active window; none for an
  // application without windows).
  std::vector<CommandTarget*> chain(QWidget* focus) const;
  // The first in the current chain that answers `name`; none when nobody does.
  CommandTarget* targetFor(const std::string& name) const;

  // Enables or disables the action: disabled when nobody answers, else as its answerer says.
  bool validate(CommandAction& action) const;
  // Runs the command at its answerer after validating it once more; false when it did not run.
  bool perform(CommandAction& action) const;

  // The widget the chain starts from now: the focused widget, else the active window. The menu
  // bar and the menus never start it: while one of them holds the keyboard (keyboard navigation
  // after Alt or Escape, a slide from menu to menu), the chain starts at the widget of that
  // window that had the keyboard before.
  static QWidget* currentFocus();

 private:
  DocumentLookup documentLookup_;
  std::vector<CommandTarget*> applicationTargets_;
};

}  // namespace plexa_app
