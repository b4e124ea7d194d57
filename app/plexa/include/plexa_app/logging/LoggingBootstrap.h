#pragma once

#include <memory>
#include <string>

#include "logging/CustomLogHandler.h"
#include "logging/LoggingSystem.h"

namespace plexa_app {

// The factory the application installs: a CustomLogHandler for each logger's label, at level
// error with no metadata, writing to `sink` with `clock`.
logging::LogHandlerFactory applicationLogHandlerFactory(std::shared_ptr<logging::LogSink> sink,
                                                        logging::LogClock clock = {});

// Installs the application's factory over the default log file; call once at start-up, before
// any logger is made.
void bootstrapLoggingSystem();

// A line the program puts on standard error itself as it gives up before it has started (its
// window system cannot start) goes to the log file as well, in the log's form, as a critical
// message of ".Plexa.startup". Nothing without `bootstrapLoggingSystem`.
void logStartupFailure(const std::string& message);

// Qt's own messages go through the logger ".Plexa.qt" at the matching level, each on one line,
// its category first as Qt prints it. That logger takes warnings and above, so Qt's warnings
// (a style or style sheet that cannot be loaded, say) reach standard error and the log file as
// the application's errors do, and its debug and info notices do not. Call after
// `bootstrapLoggingSystem` and before anything calls into Qt.
void routeQtMessagesToLogging();

}  // namespace plexa_app
