#include "plexa_app/canvas/CanvasInputEvents.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

#include "panewerk/keys/Key.h"

namespace plexa_app {

plexa_core::ModifierFlags modifierFlagsFromQt(Qt::KeyboardModifiers modifiers) {
  plexa_core::ModifierFlags flags;
  if (modifiers.testFlag(Qt::ShiftModifier)) flags.insert(plexa_core::ModifierFlags::shift);
  if (modifiers.testFlag(Qt::MetaModifier)) flags.insert(plexa_core::ModifierFlags::control);
  if (modifiers.testFlag(Qt::AltModifier)) flags.insert(plexa_core::ModifierFlags::option);
  if (modifiers.testFlag(Qt::ControlModifier)) flags.insert(plexa_core::ModifierFlags::command);
  return flags;
}

plexa_core::Key coreKeyFromQt(int qtKey) {
  using plexa_core::Key;
  const std::optional<panewerk::Key> key = panewerk::keyFromQtKey(qtKey);
  if (!key) return Key::other;
  switch (*key) {
    case panewerk::Key::return_: return Key::return_;
    case panewerk::Key::enter: return Key::enter;
    case panewerk::Key::tab: return Key::tab;
    case panewerk::Key::space: return Key::space;
    case panewerk::Key::delete_: return Key::delete_;
    case panewerk::Key::forwardDelete: return Key::forwardDelete;
    case panewerk::Key::escape: return Key::escape;
    case panewerk::Key::arrowLeft: return Key::arrow(Key::Arrow::left);
    case panewerk::Key::arrowRight: return Key::arrow(Key::Arrow::right);
    case panewerk::Key::arrowDown: return Key::arrow(Key::Arrow::down);
    case panewerk::Key::arrowUp: return Key::arrow(Key::Arrow::up);
  }
  return Key::other;
}

bool isModifierOnlyKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
      return true;
    default:
      return false;
  }
}

Qt::KeyboardModifier modifierOfKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
      return Qt::MetaModifier;
    default: return Qt::NoModifier;
  }
}

CanvasClickCounter::CanvasClickCounter()
    : CanvasClickCounter(QGuiApplication::styleHints()->mouseDoubleClickInterval(),
                         static_cast<qreal>(QGuiApplication::styleHints()->mouseDoubleClickDistance())) {}

CanvasClickCounter::CanvasClickCounter(int intervalMilliseconds, qreal maximumDistance)
    : intervalMilliseconds_(intervalMilliseconds), maximumDistance_(maximumDistance) {}

std::int64_t CanvasClickCounter::press(Qt::MouseButton button, QPointF globalPosition, std::uint64_t timestamp) {
  const bool continues = lastButton_ == button && timestamp >= lastTimestamp_ &&
                         timestamp - lastTimestamp_ <= static_cast<std::uint64_t>(intervalMilliseconds_) &&
                         QLineF(lastPosition_, globalPosition).length() <= maximumDistance_;
  count_ = continues ? count_ + 1 : 1;
  lastButton_ = button;
  lastPosition_ = globalPosition;
  lastTimestamp_ = timestamp;
  return count_;
}

}  // namespace plexa_app
