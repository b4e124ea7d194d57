#include "streamwerk/windows/WindowObservations.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>

#include <algorithm>
#include <optional>
#include <vector>

#include "adapters/AttachedObject.h"
#include "adapters/EventRelay.h"
#include "toolwerk/FatalError.h"

namespace streamwerk {

namespace {

reactive::Signal<Empty> windowEventSignal(QWidget& window, QEvent::Type type) {
  return detail::EventRelay::of(window).events(type).map([](QEvent*) { return Empty{}; });
}

// A read-only view of a per-window property whose observations end with the window, while the
// last value stays readable.
template <class T>
reactive::Property<T> endingWithWindow(const reactive::MutableProperty<T>& storage, QWidget& window) {
  const reactive::Lifetime lifetime = lifetimeOf(window);
  return reactive::Property<T>(reactive::detail::PropertyParts<T>{
      [storage] { return storage.value(); }, storage.producer().takeDuring(lifetime), storage.signal().takeDuring(lifetime)});
}

FullScreenState fullScreenStateOf(const QWidget& window) {
  return window.isFullScreen() ? FullScreenState::inFullScreen : FullScreenState::inWindow;
}

// The per-window properties and the sheet tracking of one window: a hidden child of the window,
// so that all of it goes with the window.
class WindowObservations final : public QObject {
 public:
  static WindowObservations& of(QWidget& window) {
    return detail::attachedObject<WindowObservations>(window, [&] { return new WindowObservations(window); });
  }

  reactive::Property<bool> isKey() {
    if (!isKey_) {
      isKey_.emplace(window_.isActiveWindow());
      reactive::MutableProperty<bool> storage = *isKey_;
      detail::EventRelay& relay = detail::EventRelay::of(window_);
      observations_ += relay.events(QEvent::WindowActivate).observe([storage](QEvent*) mutable { storage.setValue(true); });
      observations_ += relay.events(QEvent::WindowDeactivate).observe([storage](QEvent*) mutable { storage.setValue(false); });
    }
    return endingWithWindow(*isKey_, window_);
  }

  reactive::Property<FullScreenState> fullScreenState() {
    if (!fullScreenState_) {
      fullScreenState_.emplace(fullScreenStateOf(window_));
      reactive::MutableProperty<FullScreenState> storage = *fullScreenState_;
      // Minimising and maximising change the window state too; only the full-screen flag counts.
      observations_ += detail::EventRelay::of(window_).events(QEvent::WindowStateChange).observe(
          [storage, &window = window_](QEvent*) mutable {
            const FullScreenState state = fullScreenStateOf(window);
            if (state != storage.value()) storage.setValue(state);
          });
    }
    return endingWithWindow(*fullScreenState_, window_);
  }

  reactive::Property<QPointer<QWidget>> firstResponder() {
    if (!firstResponder_) {
      QWidget* focus = QApplication::focusWidget();
      const bool focusIsHere = focus != nullptr && focus->window() == &window_;
      firstResponder_.emplace(focusIsHere ? QPointer<QWidget>(focus) : QPointer<QWidget>());
      holdsFocus_ = focusIsHere;
      QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The widget losing the focus may be half destroyed: only the one gaining it is asked.
        if (now != nullptr && now->window() == &window_) {
          holdsFocus_ = true;
          firstResponder_->setValue(QPointer<QWidget>(now));
        } else if (holdsFocus_) {
          holdsFocus_ = false;
          firstResponder_->setValue(QPointer<QWidget>());
        }
      });
    }
    return endingWithWindow(*firstResponder_, window_);
  }

  reactive::Signal<Empty> willBeginSheet() {
    trackSheets();
    return sheetBegins_->output;
  }

  reactive::Signal<Empty> didEndSheet() {
    trackSheets();
    return sheetEnds_->output;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      if (event->type() == QEvent::ChildAdded) {
        // Too early to tell what the child will be (its constructor is still running): every
        // widget child is watched, and whether it is a sheet is decided when it is shown.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
      } else if (event->type() == QEvent::ChildRemoved) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        child->removeEventFilter(this);
        std::erase(openSheets_, child);
      }
      return false;
    }
    // Spontaneous show and hide events repeat, for windows, what the window system did after
    // the widget's own events.
    if (event->spontaneous()) return false;
    if (event->type() == QEvent::Show) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow() && widget->windowModality() == Qt::WindowModal &&
          std::find(openSheets_.begin(), openSheets_.end(), watched) == openSheets_.end()) {
        openSheets_.push_back(watched);
        const reactive::Observer<Empty> input = sheetBegins_->input;
        input.send(Empty{});
      }
    } else if (event->type() == QEvent::Hide) {
      if (std::erase(openSheets_, watched) > 0) {
        const reactive::Observer<Empty> input = sheetEnds_->input;
        input.send(Empty{});
      }
    }
    return false;
  }

 private:
  explicit WindowObservations(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("streamwerk.windowObservations"));
  }

  void trackSheets() {
    if (sheetBegins_) return;
    sheetBegins_.emplace(reactive::Signal<Empty>::pipe());
    sheetEnds_.emplace(reactive::Signal<Empty>::pipe());
    window_.installEventFilter(this);
    for (QObject* child : window_.children())
      if (child->isWidgetType()) child->installEventFilter(this);
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->isWindow() && child->isVisible() && child->windowModality() == Qt::WindowModal)
        openSheets_.push_back(child);
  }

  QWidget& window_;
  std::optional<reactive::MutableProperty<bool>> isKey_;
  std::optional<reactive::MutableProperty<FullScreenState>> fullScreenState_;
  std::optional<reactive::MutableProperty<QPointer<QWidget>>> firstResponder_;
  bool holdsFocus_ = false;
  std::optional<reactive::Pipe<Empty>> sheetBegins_;
  std::optional<reactive::Pipe<Empty>> sheetEnds_;
  // Identities only: a sheet is forgotten when hidden or removed, before it is gone.
  std::vector<QObject*> openSheets_;
  // Ended with this object, also when it goes before the window's event relay.
  reactive::CompositeDisposable observations_;
  reactive::ScopedDisposable observationsScope_{observations_};
};

}  // namespace

std::string_view toString(FullScreenState state) {
  switch (state) {
    case FullScreenState::inWindow: return "inWindow";
    case FullScreenState::enteringFullScreen: return "enteringFullScreen";
    case FullScreenState::inFullScreen: return "inFullScreen";
    case FullScreenState::exitingFullScreen: return "exitingFullScreen";
  }
  toolwerk::fatalError__impossibleCase();
}

reactive::Signal<Empty> didBecomeKey(QWidget& window) { return windowEventSignal(window, QEvent::WindowActivate); }
reactive::Signal<Empty> didResignKey(QWidget& window) { return windowEventSignal(window, QEvent::WindowDeactivate); }
reactive::Signal<Empty> didBecomeMain(QWidget& window) { return didBecomeKey(window); }
reactive::Signal<Empty> didResignMain(QWidget& window) { return didResignKey(window); }

reactive::Property<bool> isKey(QWidget& window) { return WindowObservations::of(window).isKey(); }
reactive::Property<bool> isMain(QWidget& window) { return isKey(window); }

reactive::Property<FullScreenState> fullScreenState(QWidget& window) {
  return WindowObservations::of(window).fullScreenState();
}

reactive::Signal<Empty> willBeginSheet(QWidget& window) { return WindowObservations::of(window).willBeginSheet(); }
reactive::Signal<Empty> didEndSheet(QWidget& window) { return WindowObservations::of(window).didEndSheet(); }

reactive::Property<QPointer<QWidget>> firstResponder(QWidget& window) {
  return WindowObservations::of(window).firstResponder();
}

}  // namespace streamwerk
