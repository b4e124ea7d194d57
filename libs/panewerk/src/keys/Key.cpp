#include "panewerk/keys/Key.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>

#include "toolwerk/DebugDescription.h"

namespace panewerk {

std::string_view toString(Key key) {
  switch (key) {
    case Key::return_: return "return";
    case Key::enter: return "enter";
    case Key::tab: return "tab";
    case Key::space: return "space";
    case Key::delete_: return "delete";
    case Key::forwardDelete: return "forwardDelete";
    case Key::escape: return "escape";
    case Key::arrowLeft: return "arrowLeft";
    case Key::arrowRight: return "arrowRight";
    case Key::arrowDown: return "arrowDown";
    case Key::arrowUp: return "arrowUp";
  }
  return "";
}

std::string debugDescription(Key key) {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(toString(key)).build();
}

std::optional<Key> keyFromQtKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return: return Key::return_;
    case Qt::Key_Enter: return Key::enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::tab;
    case Qt::Key_Space: return Key::space;
    case Qt::Key_Backspace: return Key::delete_;
    case Qt::Key_Delete: return Key::forwardDelete;
    case Qt::Key_Escape: return Key::escape;
    case Qt::Key_Left: return Key::arrowLeft;
    case Qt::Key_Right: return Key::arrowRight;
    case Qt::Key_Down: return Key::arrowDown;
    case Qt::Key_Up: return Key::arrowUp;
    default: return std::nullopt;
  }
}

std::optional<Key> keyOf(const QKeyEvent& event) { return keyFromQtKey(event.key()); }

namespace {

std::string_view mouseButtonEventName(const QMouseEvent& event, std::string_view left, std::string_view right,
                                      std::string_view other) {
  switch (event.button()) {
    case Qt::LeftButton: return left;
    case Qt::RightButton: return right;
    default: return other;
  }
}

std::string_view mouseMoveEventName(const QMouseEvent& event) {
  if (event.buttons() & Qt::LeftButton) return "leftMouseDragged";
  if (event.buttons() & Qt::RightButton) return "rightMouseDragged";
  if (event.buttons() != Qt::NoButton) return "otherMouseDragged";
  return "mouseMoved";
}

bool isModifierKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock: return true;
    default: return false;
  }
}

std::string_view nativeGestureEventName(const QNativeGestureEvent& event) {
  switch (event.gestureType()) {
    case Qt::BeginNativeGesture: return "beginGesture";
    case Qt::EndNativeGesture: return "endGesture";
    case Qt::ZoomNativeGesture: return "magnify";
    case Qt::SmartZoomNativeGesture: return "smartMagnify";
    case Qt::RotateNativeGesture: return "rotate";
    case Qt::SwipeNativeGesture: return "swipe";
    case Qt::PanNativeGesture: return "gesture";
  }
  return "gesture";
}

}  // namespace

std::string_view eventName(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return mouseButtonEventName(static_cast<const QMouseEvent&>(event), "leftMouseDown", "rightMouseDown",
                                  "otherMouseDown");
    case QEvent::MouseButtonRelease:
      return mouseButtonEventName(static_cast<const QMouseEvent&>(event), "leftMouseUp", "rightMouseUp",
                                  "otherMouseUp");
    case QEvent::MouseMove: return mouseMoveEventName(static_cast<const QMouseEvent&>(event));
    case QEvent::Enter: return "mouseEntered";
    case QEvent::Leave: return "mouseExited";
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Modifier keys alone change the modifier flags; they are not typed keys.
      if (isModifierKey(static_cast<const QKeyEvent&>(event).key())) return "flagsChanged";
      return event.type() == QEvent::KeyPress ? "keyDown" : "keyUp";
    case QEvent::Wheel: return "scrollWheel";
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return "tabletPoint";
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity: return "tabletProximity";
    case QEvent::NativeGesture: return nativeGestureEventName(static_cast<const QNativeGestureEvent&>(event));
    case QEvent::CursorChange: return "cursorUpdate";
    case QEvent::Timer: return "periodic";
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: return "directTouch";
    default: return "unknown";
  }
}

}  // namespace panewerk
