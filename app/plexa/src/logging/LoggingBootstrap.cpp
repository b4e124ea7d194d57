#include "plexa_app/logging/LoggingBootstrap.h"

#include <string>
#include <unistd.h>

#include <QtGlobal>
#include <QString>

#include "logging/Logger.h"
#include "plexa_app/logging/ApplicationLogSink.h"
#include "plexa_app/version/ApplicationIdentifier.h"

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

void routeQtMessagesToLogging() {
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    static logging::Logger logger(std::string(applicationIdentifier()) + ".Plexa.qt");
    logging::LogLevel level = logging::LogLevel::debug;
    switch (type) {
      case QtDebugMsg: level = logging::LogLevel::debug; break;
      case QtInfoMsg: level = logging::LogLevel::info; break;
      case QtWarningMsg: level = logging::LogLevel::warning; break;
      case QtCriticalMsg: level = logging::LogLevel::error; break;
      case QtFatalMsg: level = logging::LogLevel::critical; break;
    }
    logger.log(level, message.toStdString());
  });
}

}  // namespace plexa_app
