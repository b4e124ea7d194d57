#include "streamwerk/controls/ViewControllerSignals.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "adapters/AttachedObject.h"
#include "reactive/Scheduler.h"

namespace streamwerk {

namespace {

// Follows one widget's showing and hiding: a hidden child of the widget that filters its events.
class AppearanceRelay final : public QObject {
 public:
  static AppearanceRelay& of(QWidget& view) {
    return detail::attachedObject<AppearanceRelay>(view, [&] { return new AppearanceRelay(view); });
  }

  ~AppearanceRelay() override { pendingDidAppear_.dispose(); }

  reactive::Pipe<Empty> willAppear = reactive::Signal<Empty>::pipe();
  reactive::Pipe<Empty> didAppear = reactive::Signal<Empty>::pipe();
  reactive::Pipe<Empty> willDisappear = reactive::Signal<Empty>::pipe();
  reactive::Pipe<Empty> didDisappear = reactive::Signal<Empty>::pipe();

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A window's spontaneous show and hide events repeat what the window system did afterwards
    // (or come from minimising): only the widget's own are appearances.
    if (watched != &view_ || event->spontaneous()) return false;
    if (event->type() == QEvent::Show) {
      pendingDidAppear_.dispose();
      const QPointer<AppearanceRelay> alive(this);
      send(willAppear);
      if (!alive) return false;
      // The relay may have gone with its widget meanwhile: the scheduled check holds it weakly.
      pendingDidAppear_ = reactive::mainQueueScheduler()->schedule([relay = QPointer<AppearanceRelay>(this)] {
        if (relay && relay->view_.isVisible()) relay->send(relay->didAppear);
      });
    } else if (event->type() == QEvent::Hide) {
      pendingDidAppear_.dispose();
      const QPointer<AppearanceRelay> alive(this);
      send(willDisappear);
      if (alive) send(didDisappear);
    }
    return false;
  }

 private:
  explicit AppearanceRelay(QWidget& view) : QObject(&view), view_(view) {
    setObjectName(QStringLiteral("streamwerk.appearanceRelay"));
    view.installEventFilter(this);
  }

  static void send(const reactive::Pipe<Empty>& pipe) {
    const reactive::Observer<Empty> input = pipe.input;
    input.send(Empty{});
  }

  QWidget& view_;
  reactive::Disposable pendingDidAppear_;
};

}  // namespace

reactive::Signal<Empty> viewWillAppear(QWidget& view) { return AppearanceRelay::of(view).willAppear.output; }
reactive::Signal<Empty> viewDidAppear(QWidget& view) { return AppearanceRelay::of(view).didAppear.output; }
reactive::Signal<Empty> viewWillDisappear(QWidget& view) { return AppearanceRelay::of(view).willDisappear.output; }
reactive::Signal<Empty> viewDidDisappear(QWidget& view) { return AppearanceRelay::of(view).didDisappear.output; }

}  // namespace streamwerk
