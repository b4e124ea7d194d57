#include "plexa_app/logging/LoggingBootstrap.h"

#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <QtGlobal>
#include <QString>

#include "logging/Logger.h"
#include "plexa_app/logging/ApplicationLogSink.h"
#include "plexa_app/version/ApplicationIdentifier.h"

namespace plexa_app {

namespace {

// Made once the application's handler factory is installed, and never destroyed: Qt may still
// write a message while the program's static objects are destroyed.
logging::Logger* qtMessageLogger = nullptr;

// The sink of the application's handlers, for the lines that go to the log file alone.
std::shared_ptr<ApplicationLogSink> applicationLogSink;

logging::LogLevel logLevelOf(QtMsgType type) {
  switch (type) {
    case QtDebugMsg: return logging::LogLevel::debug;
    case QtInfoMsg: return logging::LogLevel::info;
    case QtWarningMsg: return logging::LogLevel::warning;
    case QtCriticalMsg: return logging::LogLevel::error;
    case QtFatalMsg: return logging::LogLevel::critical;
  }
  return logging::LogLevel::critical;
}

// As Qt's own handler writes it, "category: text" unless the category is the default one, on one
// line: some of Qt's messages continue on an indented line.
std::string qtMessageText(const QMessageLogContext& context, const QString& message) {
  std::string text;
  if (context.category != nullptr && std::strcmp(context.category, "default") != 0) {
    text += context.category;
    text += ": ";
  }
  bool lineEnded = false;
  for (const char character : message.toStdString()) {
    if (character == '\n') {
      lineEnded = true;
    } else if (lineEnded && (character == ' ' || character == '\t')) {
      continue;
    } else {
      if (lineEnded) text += ' ';
      lineEnded = false;
      text += character;
    }
  }
  return text;
}

void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const logging::LogLevel level = logLevelOf(type);
  if (qtMessageLogger->admits(level)) qtMessageLogger->log(level, qtMessageText(context, message));
}

}  // namespace

logging::LogHandlerFactory applicationLogHandlerFactory(std::shared_ptr<logging::LogSink> sink,
                                                        logging::LogClock clock) {
  return [sink = std::move(sink), clock = std::move(clock)](const std::string& label) {
    return std::make_unique<logging::CustomLogHandler>(label, sink, clock);
  };
}

void bootstrapLoggingSystem() {
  applicationLogSink = std::make_shared<ApplicationLogSink>(ApplicationLogSink::defaultLogFile(), STDERR_FILENO);
  logging::setLogHandlerFactory(applicationLogHandlerFactory(applicationLogSink));
}

void logStartupFailure(const std::string& message) {
  if (applicationLogSink == nullptr) return;
  applicationLogSink->writeToLogFile(logging::formatLogLine(logging::formatLogTimestamp(logging::systemLogClock()()),
                                                            std::string(applicationIdentifier()) + ".Plexa.startup",
                                                            logging::LogLevel::critical, message, std::nullopt) +
                                     "\n");
}

void routeQtMessagesToLogging() {
  if (qtMessageLogger == nullptr) {
    qtMessageLogger = new logging::Logger(std::string(applicationIdentifier()) + ".Plexa.qt");
    qtMessageLogger->setLogLevel(logging::LogLevel::warning);
  }
  // Qt's own handler is replaced, so nothing prints twice.
  qInstallMessageHandler(logQtMessage);
}

}  // namespace plexa_app
