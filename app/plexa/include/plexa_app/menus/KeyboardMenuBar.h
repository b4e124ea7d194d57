#pragma once

#include <QMenuBar>

class QMouseEvent;

namespace plexa_app {

// A window's menu bar that shows which title holds the keyboard. Qt hands the bar the keyboard
// when Escape closes one of its menus, and when Alt is pressed and let go alone: Left, Right, Down,
// a menu's letter and a second Escape then go to the bar, not to the window's content. Fusion,
// the style of most Linux desktops here, highlights a title only while its menu is open, so the
// bar would hold the keyboard unseen. This bar's title is highlighted until it lets go, as styles
// that draw the bar's keyboard do it.
class KeyboardMenuBar final : public QMenuBar {
 public:
  explicit KeyboardMenuBar(QWidget* parent = nullptr);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace plexa_app
