#pragma once

#include <functional>
#include <memory>
#include <string>

#include "logging/LogHandler.h"

namespace logging {

// Makes the handler of a new logger from the logger's label.
using LogHandlerFactory = std::function<std::unique_ptr<LogHandler>(const std::string& label)>;

// Installs the factory that every logger made from now on gets its handler from, and returns the
// one it replaces. Loggers made before keep their handlers. The application installs its own at
// start-up, before any logger exists; until then (and in tools) the default factory serves. An
// empty factory stands for the default one.
LogHandlerFactory setLogHandlerFactory(LogHandlerFactory factory);

// The default factory: a CustomLogHandler for the label writing to standard error, at level error.
LogHandlerFactory defaultLogHandlerFactory();

// A handler for a new logger, from the factory installed now.
std::unique_ptr<LogHandler> makeLogHandler(const std::string& label);

}  // namespace logging
