#include "logging/LoggingSystem.h"

#include <mutex>
#include <utility>

#include "logging/CustomLogHandler.h"

namespace logging {

namespace {

struct InstalledLogHandlerFactory {
  std::mutex mutex;
  LogHandlerFactory factory;
};

InstalledLogHandlerFactory& installedLogHandlerFactory() {
  // Never destroyed: loggers in static storage may be made or copied during exit.
  static auto* installed = new InstalledLogHandlerFactory{};
  return *installed;
}

}  // namespace

LogHandlerFactory setLogHandlerFactory(LogHandlerFactory factory) {
  InstalledLogHandlerFactory& installed = installedLogHandlerFactory();
  std::lock_guard lock(installed.mutex);
  return std::exchange(installed.factory, std::move(factory));
}

LogHandlerFactory defaultLogHandlerFactory() {
  return [](const std::string& label) { return std::make_unique<CustomLogHandler>(label); };
}

std::unique_ptr<LogHandler> makeLogHandler(const std::string& label) {
  LogHandlerFactory factory;
  {
    InstalledLogHandlerFactory& installed = installedLogHandlerFactory();
    std::lock_guard lock(installed.mutex);
    factory = installed.factory;
  }
  // Called outside the lock: a factory may itself make a logger.
  if (!factory) factory = defaultLogHandlerFactory();
  return factory(label);
}

}  // namespace logging
