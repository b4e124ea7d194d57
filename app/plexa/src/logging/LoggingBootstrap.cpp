#include "plexa_app/logging/LoggingBootstrap.h"

#include <string>
#include <unistd.h>

#include "plexa_app/logging/ApplicationLogSink.h"

namespace plexa_app {

logging::LogHandlerFactory applicationLogHandlerFactory(std::shared_ptr<logging::LogSink> sink,
                                                        logging::LogClock clock) {
  return [sink = std::move(sink), clock = std::move(clock)](const std::string& label) {
    return std::make_unique<logging::CustomLogHandler>(label, sink, clock);
  };
}

void bootstrapLoggingSystem() {
  auto sink = std::make_shared<ApplicationLogSink>(ApplicationLogSink::defaultLogFile(), STDERR_FILENO);
  logging::setLogHandlerFactory(applicationLogHandlerFactory(std::move(sink)));
}

}  // namespace plexa_app
