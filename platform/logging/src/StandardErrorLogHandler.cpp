#include "logging/StandardErrorLogHandler.h"

#include <cstdio>
#include <ctime>

namespace logging {

namespace {

void writeToStandardError(std::string_view line) {
  // One call per line: stdio locks the stream per call, so lines of several threads never mix.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string formatLogTimestamp(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto sinceEpoch = time.time_since_epoch();
  const auto wholeSeconds = floor<seconds>(sinceEpoch);
  const long milliseconds = static_cast<long>(duration_cast<microseconds>(sinceEpoch - wholeSeconds).count() / 1000);
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[255] = {};
  std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
  char fraction[32] = {};
  std::snprintf(fraction, sizeof fraction, ".%03ld", milliseconds);
  return std::string(buffer) + fraction;
}

std::string formatLogLine(std::string_view timestamp, std::string_view label, LogLevel level, std::string_view message,
                          const std::optional<std::string>& metadataText) {
  std::string line;
  line.reserve(timestamp.size() + label.size() + message.size() + 24);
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

StandardErrorLogHandler::StandardErrorLogHandler(std::string label, Writer writer)
    : label_(std::move(label)), writer_(writer ? std::move(writer) : Writer(writeToStandardError)) {}

void StandardErrorLogHandler::log(LogLevel level, const std::string& message, const Metadata* metadata,
                                  const std::source_location&) {
  std::string line = formatLogLine(formatLogTimestamp(std::chrono::system_clock::now()), label_, level, message,
                                   metadataText(metadata));
  line += '\n';
  writer_(line);
}

std::optional<std::string> StandardErrorLogHandler::metadataText(const Metadata* messageMetadata) const {
  std::lock_guard lock(mutex_);
  if (messageMetadata == nullptr) return metadataText_;
  Metadata merged = *messageMetadata;
  merged.insert(metadata_.begin(), metadata_.end());  // keeps the message's value on an equal key
  if (merged.empty()) return std::nullopt;
  return renderMetadata(merged);
}

LogLevel StandardErrorLogHandler::logLevel() const {
  std::lock_guard lock(mutex_);
  return level_;
}

void StandardErrorLogHandler::setLogLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  level_ = level;
}

Metadata StandardErrorLogHandler::metadata() const {
  std::lock_guard lock(mutex_);
  return metadata_;
}

void StandardErrorLogHandler::setMetadata(Metadata metadata) {
  std::lock_guard lock(mutex_);
  metadata_ = std::move(metadata);
  renderOwnMetadata();
}

std::optional<MetadataValue> StandardErrorLogHandler::metadataValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto found = metadata_.find(key);
  if (found == metadata_.end()) return std::nullopt;
  return found->second;
}

void StandardErrorLogHandler::setMetadataValue(const std::string& key, std::optional<MetadataValue> value) {
  std::lock_guard lock(mutex_);
  if (value)
    metadata_.insert_or_assign(key, std::move(*value));
  else
    metadata_.erase(key);
  renderOwnMetadata();
}

void StandardErrorLogHandler::renderOwnMetadata() {
  if (metadata_.empty())
    metadataText_.reset();
  else
    metadataText_ = renderMetadata(metadata_);
}

std::unique_ptr<LogHandler> StandardErrorLogHandler::clone() const {
  auto copy = std::make_unique<StandardErrorLogHandler>(label_, writer_);
  std::lock_guard lock(mutex_);
  copy->level_ = level_;
  copy->metadata_ = metadata_;
  copy->metadataText_ = metadataText_;
  return copy;
}

}  // namespace logging
