#include "streamwerk/windows/ViewObservations.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "adapters/AttachedObject.h"
#include "adapters/EventRelay.h"
#include "toolwerk/FatalError.h"

namespace streamwerk {

namespace {

// Tells when the application's palette or theme changes: a hidden child of the application
// object that filters the application's own events. A filter on the application sees the events
// of every object of the main thread, so it looks at the type and receiver only. A theme that
// changes colours changes the application's palette, which is told to the application itself;
// the theme change proper goes to the windows, one event each, and is not counted there.
class ApplicationObservations final : public QObject {
 public:
  static ApplicationObservations& of(QApplication& application) {
    return detail::attachedObject<ApplicationObservations>(
        application, [&] { return new ApplicationObservations(application); });
  }

  reactive::Signal<Empty> appearanceChanges() const { return changes_.output; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::ThemeChange) && watched == parent()) {
      const reactive::Observer<Empty> input = changes_.input;
      input.send(Empty{});
    }
    return false;
  }

 private:
  explicit ApplicationObservations(QApplication& application) : QObject(&application) {
    setObjectName(QStringLiteral("streamwerk.applicationObservations"));
    application.installEventFilter(this);
  }

  reactive::Pipe<Empty> changes_ = reactive::Signal<Empty>::pipe();
};

QApplication& theApplication() {
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  toolwerk::precondition(application != nullptr, "Observing the application needs a QApplication");
  return *application;
}

}  // namespace

reactive::Signal<QRect> frameValues(QWidget& view) {
  detail::EventRelay& relay = detail::EventRelay::of(view);
  const auto geometry = [&view](QEvent*) { return view.geometry(); };
  return reactive::merge(relay.events(QEvent::Move), relay.events(QEvent::Resize)).map(geometry);
}

reactive::Signal<QRect> boundsValues(QWidget& view) {
  return detail::EventRelay::of(view).events(QEvent::Resize).map([&view](QEvent*) { return view.rect(); });
}

reactive::Property<QPalette> effectiveAppearance(QWidget& view) {
  // A change of the application's palette reaches the widget as a change of its own palette.
  reactive::Signal<QPalette> changes =
      detail::EventRelay::of(view).events(QEvent::PaletteChange).map([&view](QEvent*) { return view.palette(); });
  return reactive::Property<QPalette>(view.palette(), changes);
}

reactive::Property<QPalette> effectiveAppearance(QApplication& application) {
  reactive::Signal<QPalette> changes =
      ApplicationObservations::of(application).appearanceChanges().map([](Empty) { return QApplication::palette(); });
  return reactive::Property<QPalette>(QApplication::palette(), changes);
}

reactive::Signal<Empty> systemColorsDidChange() { return ApplicationObservations::of(theApplication()).appearanceChanges(); }

}  // namespace streamwerk
