#include "logging/CustomLogHandler.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "basewerk/Mutex.h"

namespace logging {

void StandardErrorLogSink::write(std::string_view line) {
  // One write(2) per line: the kernel keeps it whole against other writers of the descriptor.
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t written = ::write(STDERR_FILENO, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

LogClock systemLogClock() {
  return [] {
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
  };
}

std::string formatLogTimestamp(const std::timespec& time) {
  std::tm local{};
  const std::time_t seconds = time.tv_sec;
  localtime_r(&seconds, &local);
  char buffer[255] = {};
  std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
  char fraction[32] = {};
  const long milliseconds = static_cast<long>(time.tv_nsec / 1000) / 1000;
  std::snprintf(fraction, sizeof fraction, ".%03ld", milliseconds);
  return std::string(buffer) + fraction;
}

std::string formatLogLine(std::string_view timestamp, std::string_view label, LogLevel level, std::string_view message,
                          const std::optional<std::string>& metadataText) {
  std::string line;
  line.reserve(timestamp.size() + label.size() + message.size() + 24 + (metadataText ? metadataText->size() : 0));
  line += "[";
  line += timestamp;
  line += "] [";
  line += label;
  line += "] [";
  line += toString(level);
  line += "] ";
  line += message;
  if (metadataText) {
    line += " (";
    line += *metadataText;
    line += ")";
  }
  return line;
}

namespace {

std::shared_ptr<LogSink> sharedStandardErrorLogSink() {
  static const auto sink = std::make_shared<StandardErrorLogSink>();
  return sink;
}

}  // namespace

CustomLogHandler::CustomLogHandler(std::string label, std::shared_ptr<LogSink> sink, LogClock clock)
    : label_(std::move(label)),
      sink_(sink ? std::move(sink) : sharedStandardErrorLogSink()),
      clock_(clock ? std::move(clock) : systemLogClock()),
      mutex_(std::make_shared<basewerk::Mutex>()) {}

CustomLogHandler::~CustomLogHandler() = default;

void CustomLogHandler::log(LogLevel level, const std::string& message, const Metadata* metadata,
                           const std::source_location&) {
  std::string line = formatLogLine(formatLogTimestamp(clock_()), label_, level, message, metadataText(metadata));
  line += '\n';
  sink_->write(line);
}

std::optional<std::string> CustomLogHandler::metadataText(const Metadata* messageMetadata) const {
  std::lock_guard lock(*mutex_);
  if (messageMetadata == nullptr) return metadataText_;
  Metadata merged = *messageMetadata;
  merged.insert(metadata_.begin(), metadata_.end());  // keeps the message's value on an equal key
  if (merged.empty()) return std::nullopt;
  return renderMetadata(merged);
}

LogLevel CustomLogHandler::logLevel() const {
  std::lock_guard lock(*mutex_);
  return level_;
}

void CustomLogHandler::setLogLevel(LogLevel level) {
  std::lock_guard lock(*mutex_);
  level_ = level;
}

Metadata CustomLogHandler::metadata() const {
  std::lock_guard lock(*mutex_);
  return metadata_;
}

void CustomLogHandler::setMetadata(Metadata metadata) {
  std::lock_guard lock(*mutex_);
  metadata_ = std::move(metadata);
  renderOwnMetadata();
}

std::optional<MetadataValue> CustomLogHandler::metadataValue(const std::string& key) const {
  std::lock_guard lock(*mutex_);
  auto found = metadata_.find(key);
  if (found == metadata_.end()) return std::nullopt;
  return found->second;
}

void CustomLogHandler::setMetadataValue(const std::string& key, std::optional<MetadataValue> value) {
  std::lock_guard lock(*mutex_);
  if (value)
    metadata_.insert_or_assign(key, std::move(*value));
  else
    metadata_.erase(key);
  renderOwnMetadata();
}

std::optional<std::string> CustomLogHandler::cachedMetadataText() const {
  std::lock_guard lock(*mutex_);
  return metadataText_;
}

void CustomLogHandler::renderOwnMetadata() {
  if (metadata_.empty())
    metadataText_.reset();
  else
    metadataText_ = renderMetadata(metadata_);
}

std::unique_ptr<LogHandler> CustomLogHandler::clone() const {
  auto copy = std::make_unique<CustomLogHandler>(label_, sink_, clock_);
  copy->mutex_ = mutex_;  // copies share the one mutex
  std::lock_guard lock(*mutex_);
  copy->level_ = level_;
  copy->metadata_ = metadata_;
  copy->metadataText_ = metadataText_;
  return copy;
}

}  // namespace logging
