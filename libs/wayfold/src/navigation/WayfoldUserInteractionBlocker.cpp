#include "wayfold/navigation/WayfoldUserInteractionBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace wayfold {

namespace {

bool isPointerOrTouchInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

bool isKeyInput(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// The platform window an event goes to, whether it is handed to the window or to a widget in it.
const QWindow* wayfoldTargetWindow(QObject* receiver) {
  if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window()->windowHandle();
  return qobject_cast<QWindow*>(receiver);
}

}  // namespace

class WayfoldUserInteractionBlocker::EventFilter final : public QObject {
 public:
  explicit EventFilter(QPointer<QWidget> window) : window_(std::move(window)) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool pointer = isPointerOrTouchInput(type);
    if ((!pointer && !isKeyInput(type)) || window_.isNull()) return false;
    const QWindow* target = wayfoldTargetWindow(receiver);
    const QWindow* popover = window_->windowHandle();
    if (target == nullptr || popover == nullptr) return false;
    if (target == popover) return true;
    return !pointer && target == popover->transientParent();
  }

 private:
  QPointer<QWidget> window_;
};

WayfoldUserInteractionBlocker::WayfoldUserInteractionBlocker(reactive::Property<bool> inLiveTransitionProperty)
    : inLiveTransitionProperty_(std::move(inLiveTransitionProperty)) {}

WayfoldUserInteractionBlocker::~WayfoldUserInteractionBlocker() { stopBlocking(); }

void WayfoldUserInteractionBlocker::startBlocking(QWidget& popoverWindow) {
  window_ = &popoverWindow;
  // The current value counts as a change from false.
  auto previous = std::make_shared<bool>(false);
  disposable_ = reactive::ScopedDisposable(inLiveTransitionProperty_.producer().start([this, previous](bool current) {
    const bool before = std::exchange(*previous, current);
    if (!before && current)
      installFilter();
    else if (before && !current)
      removeFilter();
  }));
}

void WayfoldUserInteractionBlocker::stopBlocking() {
  disposable_ = reactive::ScopedDisposable();
  removeFilter();
}

void WayfoldUserInteractionBlocker::installFilter() { filter_ = std::make_unique<EventFilter>(window_); }

void WayfoldUserInteractionBlocker::removeFilter() { filter_.reset(); }

}  // namespace wayfold
