#pragma once

#include <string>

#include "logging/Logger.h"

class QObject;
class QWidget;

namespace plexa_app {

// "<ClassName 0x…>": the responder's class and address.
std::string describeResponder(const QObject& responder);

// Logs at debug level "Changed first responder: <…>" for the window's current focus widget and
// for every later one; losing the focus logs nothing. Lasts as long as the window.
void enableFirstResponderLogging(QWidget& window, const logging::Logger& logger);

// The same for a view controller's view, only while it is on screen: from each appearance (when
// the view is in a window) until it is about to disappear.
void enableFirstResponderLoggingForView(QWidget& view, const logging::Logger& logger);

}  // namespace plexa_app
