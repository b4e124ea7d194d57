#pragma once

#include <QObject>

class QEvent;

namespace plexa_app {

class CommandRouter;

// Installed on the application: before a key can fire a menu shortcut, the command it would
// send is validated again (a menu validates only when it opens), and a key without Ctrl, Alt or
// Meta stays with a text input that has the focus (Return edits the caption, not the line).
class CommandShortcutFilter : public QObject {
 public:
  explicit CommandShortcutFilter(const CommandRouter& router, QObject* parent = nullptr)
      : QObject(parent), router_(router) {}

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const CommandRouter& router_;
};

}  // namespace plexa_app
