#include "plexa_app/menus/KeyboardMenuBar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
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

bool isMenuWidget(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) != nullptr || qobject_cast<const QMenu*>(widget) != nullptr;
}

}  // namespace

// While the bar holds the keyboard, a press on one of its titles is the bar's; any other press
// ends the bar's hold first, so that what was pressed acts for the content.
class KeyboardMenuBar::PressWatcher final : public QObject {
 public:
  explicit PressWatcher(KeyboardMenuBar& bar) : QObject(&bar), bar_(bar) {}
  void watch(bool watches) {
    if (watches == watches_) return;
    watches_ = watches;
    if (watches)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && bar_.hasFocus() &&
        !bar_.isTitleAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
      bar_.giveKeyboardBack(Qt::MouseFocusReason);
    return false;
  }

 private:
  KeyboardMenuBar& bar_;
  bool watches_ = false;
};

KeyboardMenuBar::KeyboardMenuBar(QWidget* parent) : QMenuBar(parent) {
  auto* style = new KeyboardMenuBarStyle();
  style->setParent(this);
  setStyle(style);
  pressWatcher_ = new PressWatcher(*this);
  // Who had the keyboard as the bar took it (Qt's own memory of it ends with the bar's keyboard
  // mode, and does not outlast a dialog).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
    if (now == this && before != nullptr && !isMenuWidget(before) && before->window() == window())
      keyboardOwnerBefore_ = before;
  });
}

QWidget* KeyboardMenuBar::keyboardOwnerBefore() const {
  QWidget* owner = keyboardOwnerBefore_.data();
  if (owner == nullptr || owner->window() != window() || !owner->isVisible() || !owner->isEnabled()) return nullptr;
  return owner;
}

void KeyboardMenuBar::mouseMoveEvent(QMouseEvent* event) {
  // Off the titles, the pointer would take the highlight away while the bar keeps the keyboard.
  if (hasFocus() && actionAt(event->position().toPoint()) == nullptr) return;
  QMenuBar::mouseMoveEvent(event);
}

void KeyboardMenuBar::focusInEvent(QFocusEvent* event) {
  QMenuBar::focusInEvent(event);
  // Only the bar itself takes the keyboard for its titles (Alt, Escape out of a menu), and a menu
  // of its own gives it back. Any other way in (a window coming back to a bar left as its focus
  // widget) would hold the keyboard with nothing shown.
  if (event->reason() != Qt::MenuBarFocusReason && event->reason() != Qt::PopupFocusReason) {
    giveKeyboardBack(event->reason());
    return;
  }
  pressWatcher_->watch(true);
}

void KeyboardMenuBar::focusOutEvent(QFocusEvent* event) {
  pressWatcher_->watch(false);
  // Qt ends the keyboard mode here, unless one of the bar's menus took the keyboard.
  QMenuBar::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason) return;
  // Another window took the keyboard (a dialog, a sheet, a popover, another program): when this
  // one is active again, the keyboard goes where it was before the bar had it.
  if (window()->focusWidget() == this) giveKeyboardBack(event->reason());
}

void KeyboardMenuBar::giveKeyboardBack(Qt::FocusReason reason) {
  if (QWidget* owner = keyboardOwnerBefore()) {
    owner->setFocus(reason);
    if (owner->window()->focusWidget() == owner) return;
  }
  if (window()->focusWidget() == this || hasFocus()) clearFocus();
}

bool KeyboardMenuBar::isTitleAt(const QPoint& globalPosition) const {
  const QPoint position = mapFromGlobal(globalPosition);
  if (!rect().contains(position)) return false;
  const QAction* title = actionAt(position);
  return title != nullptr && title->isVisible() && title->isEnabled();
}

}  // namespace plexa_app
