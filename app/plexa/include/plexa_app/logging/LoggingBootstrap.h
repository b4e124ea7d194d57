#pragma once

#include <memory>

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

// Qt's own messages go through the logger ".Plexa.qt" at the matching level, so they print only
// when they reach the threshold (a platform plug-in's notices do not). Call after
// `bootstrapLoggingSystem`.
void routeQtMessagesToLogging();

}  // namespace plexa_app
