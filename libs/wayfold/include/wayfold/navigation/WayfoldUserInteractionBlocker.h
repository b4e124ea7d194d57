#pragma once

#include <QPointer>

#include <memory>

#include "reactive/Disposable.h"
#include "reactive/Property.h"

class QObject;
class QWidget;

namespace wayfold {

// Holds input back while pages slide: while the live-transition flag is true, mouse, wheel, key
// and touch events for the popover's window, and key events for the window it is attached to
// (its transient parent), are dropped before they reach any widget. Paint, timer and every other
// event pass, as does everything for other windows.
class WayfoldUserInteractionBlocker {
 public:
  explicit WayfoldUserInteractionBlocker(reactive::Property<bool> inLiveTransitionProperty);
  ~WayfoldUserInteractionBlocker();
  WayfoldUserInteractionBlocker(const WayfoldUserInteractionBlocker&) = delete;
  WayfoldUserInteractionBlocker& operator=(const WayfoldUserInteractionBlocker&) = delete;

  // Follows the flag from now on (a flag already true blocks at once).
  void startBlocking(QWidget& popoverWindow);
  void stopBlocking();
  bool isBlocking() const { return filter_ != nullptr; }

 private:
  class EventFilter;

  void installFilter();
  void removeFilter();

  reactive::Property<bool> inLiveTransitionProperty_;
  reactive::ScopedDisposable disposable_;
  QPointer<QWidget> window_;
  std::unique_ptr<EventFilter> filter_;
};

}  // namespace wayfold
