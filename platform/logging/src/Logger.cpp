#include "logging/Logger.h"

#include "logging/LoggingSystem.h"

namespace logging {

std::string_view toString(LogLevel level) {
  switch (level) {
    case LogLevel::trace: return "trace";
    case LogLevel::debug: return "debug";
    case LogLevel::info: return "info";
    case LogLevel::notice: return "notice";
    case LogLevel::warning: return "warning";
    case LogLevel::error: return "error";
    case LogLevel::critical: return "critical";
  }
  return "unknown";
}

std::string makeLabel(std::string_view topic) {
  std::string label(labelPrefix);
  label += topic;
  return label;
}

Logger::Logger(std::string label) : label_(std::move(label)), handler_(makeLogHandler(label_)) {}

Logger::Logger(std::string label, std::unique_ptr<LogHandler> handler)
    : label_(std::move(label)), handler_(std::move(handler)) {}

Logger::Logger(const Logger& other) : label_(other.label_), handler_(other.handler_->clone()) {}

Logger& Logger::operator=(const Logger& other) {
  if (this != &other) {
    label_ = other.label_;
    handler_ = other.handler_->clone();
  }
  return *this;
}

Logger::~Logger() = default;

}  // namespace logging
