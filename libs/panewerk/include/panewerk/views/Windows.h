#pragma once

#include <QEvent>
#include <QPointF>

#include <functional>
#include <initializer_list>
#include <vector>

class QDialog;
class QWidget;

namespace panewerk {

// The response with which a modal session is stopped from outside (AppKit's stop code, kept so
// that callers can tell it from an answer).
inline constexpr int modalResponseStop = -1000;

// Runs the dialog as the application's modal window and returns its response.
int runModal(QDialog& dialog);
// Stops the dialog's modal session with `modalResponseStop` when it is the application's modal
// window; nothing while another window is modal.
void stopModal(QDialog& dialog);

// Closes the most recent window-modal dialog shown on the window (its sheet) with
// `modalResponseStop`; nothing without one.
void endTopSheet(QWidget& window);

// Hides the window at once. Qt animates no hiding, so this is plain hiding; it exists for the
// callers that ask for no animation explicitly.
void orderOutWithoutAnimation(QWidget& window);

QPointF convertFromScreen(const QWidget& window, QPointF screenPoint);
QPointF convertToScreen(const QWidget& window, QPointF windowPoint);

// Which events a tracking loop takes.
class EventMask {
 public:
  // Every kind of user input: mouse, keys, wheel, tablet, touch, gestures, enter and leave.
  static EventMask any();
  static EventMask of(std::initializer_list<QEvent::Type> types);
  bool matches(QEvent::Type type) const;

 private:
  std::vector<QEvent::Type> types_;
};

enum class TrackedEventDisposition { deliver, skip };

// Called with each tracked event, or with null when the timeout passes without one; `stop`
// starts false on each call, and leaving it true ends the tracking. The event is delivered to
// its receiver unless the handler answers `skip`.
using EventTrackingHandler = std::function<TrackedEventDisposition(QEvent* event, bool& stop)>;

// Runs a nested event loop until the handler stops it, passing it every event of the mask that
// reaches the window (its platform window, before the window hands it to a widget). The timeout restarts after each event; a timeout too large
// for a timer never passes. The handler is not kept after the call returns.
void trackEvents(QWidget& window, const EventMask& mask, double timeoutSeconds, const EventTrackingHandler& handler);

}  // namespace panewerk
