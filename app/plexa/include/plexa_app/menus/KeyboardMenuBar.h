#pragma once

#include <QMenuBar>
#include <QPointer>

class QFocusEvent;
class QMouseEvent;

namespace plexa_app {

// A window's menu bar that shows which title holds the keyboard, and holds it no longer than it
// shows it. Qt hands the bar the keyboard when Escape closes one of its menus, and when Alt is
// pressed and let go alone: Left, Right, Down, a menu's letter and a second Escape then go to the
// bar, not to the window's content. Fusion, the style of most Linux desktops here, highlights a
// title only while its menu is open, so the bar would hold the keyboard unseen. This bar's title
// is highlighted until it lets go, as styles that draw the bar's keyboard do it.
//
// It lets go, and the widget that had the keyboard before it (the canvas) has it again, when a
// second Escape or a menu's command says so, when the mouse is pressed anywhere but on a title,
// and when another window or dialog takes the keyboard: Qt would leave the bar its window's focus
// widget, and a window coming back from a dialog, a sheet or a popover would give the keyboard to
// a bar that shows nothing and answers none of the content's commands.
class KeyboardMenuBar final : public QMenuBar {
 public:
  explicit KeyboardMenuBar(QWidget* parent = nullptr);

  // The widget of this window that had the keyboard before the bar took it, if it is still there.
  QWidget* keyboardOwnerBefore() const;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class PressWatcher;

  // Gives the keyboard to the widget that had it before (in a window that is not active, makes it
  // the widget that gets it when the window is active again); with none, the bar only lets go.
  void giveKeyboardBack(Qt::FocusReason reason);
  bool isTitleAt(const QPoint& globalPosition) const;

  QPointer<QWidget> keyboardOwnerBefore_;
  // Watches the application's mouse presses while the bar holds the keyboard.
  PressWatcher* pressWatcher_ = nullptr;
};

}  // namespace plexa_app
