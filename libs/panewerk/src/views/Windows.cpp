#include "panewerk/views/Windows.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>


namespace panewerk {

int runModal(QDialog& dialog) { return dialog.exec(); }

void stopModal(QDialog& dialog) {
  if (QApplication::activeModalWidget() == &dialog) dialog.done(modalResponseStop);
}

void endTopSheet(QWidget& window) {
  const QList<QDialog*> dialogs = window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
    QDialog* dialog = *it;
    if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal) {
      dialog->done(modalResponseStop);
      return;
    }
  }
}

void orderOutWithoutAnimation(QWidget& window) { window.hide(); }

QPointF convertFromScreen(const QWidget& window, QPointF screenPoint) { return window.mapFromGlobal(screenPoint); }

QPointF convertToScreen(const QWidget& window, QPointF windowPoint) { return window.mapToGlobal(windowPoint); }

EventMask EventMask::any() {
  return of({QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseMove,
             QEvent::KeyPress, QEvent::KeyRelease, QEvent::Wheel, QEvent::Enter, QEvent::Leave, QEvent::HoverEnter,
             QEvent::HoverLeave, QEvent::HoverMove, QEvent::TabletPress, QEvent::TabletRelease, QEvent::TabletMove,
             QEvent::TabletEnterProximity, QEvent::TabletLeaveProximity, QEvent::TouchBegin, QEvent::TouchUpdate,
             QEvent::TouchEnd, QEvent::TouchCancel, QEvent::NativeGesture, QEvent::CursorChange});
}

EventMask EventMask::of(std::initializer_list<QEvent::Type> types) {
  EventMask mask;
  mask.types_.assign(types.begin(), types.end());
  return mask;
}

bool EventMask::matches(QEvent::Type type) const {
  return std::find(types_.begin(), types_.end(), type) != types_.end();
}

namespace {

// Sees the events that reach the window itself (its platform window), before the window hands
// them to its widgets: each input event passes there once, and holding one back keeps it from
// every widget, as a window's own event tracking does.
class EventTrackingFilter final : public QObject {
 public:
  EventTrackingFilter(const EventMask& mask, const EventTrackingHandler& handler, QEventLoop& loop, QTimer& timeout)
      : mask_(mask), handler_(handler), loop_(loop), timeout_(timeout) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (stopped_ || !mask_.matches(event->type())) return false;
    const TrackedEventDisposition disposition = call(event);
    if (timeout_.isActive()) timeout_.start();
    return disposition == TrackedEventDisposition::skip;
  }

  void timedOut() {
    if (!stopped_) call(nullptr);
  }

 private:
  TrackedEventDisposition call(QEvent* event) {
    bool stop = false;
    const TrackedEventDisposition disposition = handler_(event, stop);
    if (stop) {
      stopped_ = true;
      loop_.exit(0);
    }
    return disposition;
  }

  const EventMask& mask_;
  const EventTrackingHandler& handler_;
  QEventLoop& loop_;
  QTimer& timeout_;
  bool stopped_ = false;
};

}  // namespace

void trackEvents(QWidget& window, const EventMask& mask, double timeoutSeconds, const EventTrackingHandler& handler) {
  QWidget& topLevel = *window.window();
  if (topLevel.windowHandle() == nullptr) topLevel.winId();
  // The window may close while the loop runs.
  const QPointer<QWindow> platformWindow = topLevel.windowHandle();
  QEventLoop loop;
  QTimer timeout;
  EventTrackingFilter filter(mask, handler, loop, timeout);
  QObject::connect(&timeout, &QTimer::timeout, &filter, [&filter] { filter.timedOut(); });
  const double milliseconds = timeoutSeconds * 1000.0;
  if (milliseconds >= 0 && milliseconds <= static_cast<double>(std::numeric_limits<int>::max())) {
    timeout.setInterval(static_cast<int>(milliseconds));
    timeout.start();
  }
  platformWindow->installEventFilter(&filter);
  // A window that goes away sends no more events: the tracking ends with it.
  QObject::connect(platformWindow, &QObject::destroyed, &loop, [&loop] { loop.exit(0); });
  loop.exec();
  if (platformWindow) platformWindow->removeEventFilter(&filter);
}

}  // namespace panewerk
