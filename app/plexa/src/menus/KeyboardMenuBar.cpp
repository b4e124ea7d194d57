#include "plexa_app/menus/KeyboardMenuBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace plexa_app {

namespace {

// The application's style, with the title that holds the keyboard drawn as a title whose menu
// is open.
class KeyboardMenuBarStyle final : public QProxyStyle {
 public:
  KeyboardMenuBarStyle() : QProxyStyle(QApplication::style()->name()) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    // The bar has the focus only while it holds the keyboard; the title it is on is the selected one.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item != nullptr && widget != nullptr && widget->hasFocus() &&
        item->state.testFlag(State_Selected)) {
      QStyleOptionMenuItem shown = *item;
      shown.state |= State_Sunken;
      QProxyStyle::drawControl(element, &shown, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

KeyboardMenuBar::KeyboardMenuBar(QWidget* parent) : QMenuBar(parent) {
  auto* style = new KeyboardMenuBarStyle();
  style->setParent(this);
  setStyle(style);
}

void KeyboardMenuBar::mouseMoveEvent(QMouseEvent* event) {
  // Off the titles, the pointer would take the highlight away while the bar keeps the keyboard.
  if (hasFocus() && actionAt(event->position().toPoint()) == nullptr) return;
  QMenuBar::mouseMoveEvent(event);
}

}  // namespace plexa_app
