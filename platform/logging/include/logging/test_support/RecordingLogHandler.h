#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logging/LogHandler.h"
#include "logging/LoggingSystem.h"

namespace logging::test_support {

// One message as a logger handed it on.
struct RecordedLogEntry {
  std::string label;
  LogLevel level = LogLevel::trace;
  std::string message;
  std::optional<Metadata> metadata;  // the message's own metadata, absent when it carried none
  std::string function;              // the calling function as the compiler names it
};

// The messages of every logger whose handler records into it, in the order they came.
class LogRecord {
 public:
  void append(RecordedLogEntry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  std::vector<RecordedLogEntry> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // The messages of the loggers with this label, in order.
  std::vector<std::string> messages(const std::string& label) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const RecordedLogEntry& entry : entries_)
      if (entry.label == label) result.push_back(entry.message);
    return result;
  }
  bool contains(const std::string& label, const std::string& message) const {
    auto all = messages(label);
    return std::find(all.begin(), all.end(), message) != all.end();
  }
  void clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedLogEntry> entries_;
};

// A handler for tests: keeps every message it receives in a shared record. Starts at `level`
// (trace by default, so that debug steps are recorded).
class RecordingLogHandler final : public LogHandler {
 public:
  RecordingLogHandler(std::string label, std::shared_ptr<LogRecord> record, LogLevel level = LogLevel::trace)
      : label_(std::move(label)), record_(std::move(record)), level_(level) {}

  void log(LogLevel level, const std::string& message, const Metadata* metadata,
           const std::source_location& location) override {
    record_->append({label_, level, message, metadata ? std::optional<Metadata>(*metadata) : std::nullopt,
                     location.function_name()});
  }
  LogLevel logLevel() const override { return level_; }
  void setLogLevel(LogLevel level) override { level_ = level; }
  Metadata metadata() const override { return metadata_; }
  void setMetadata(Metadata metadata) override { metadata_ = std::move(metadata); }
  std::optional<MetadataValue> metadataValue(const std::string& key) const override {
    auto found = metadata_.find(key);
    return found == metadata_.end() ? std::nullopt : std::optional<MetadataValue>(found->second);
  }
  void setMetadataValue(const std::string& key, std::optional<MetadataValue> value) override {
    if (value)
      metadata_.insert_or_assign(key, std::move(*value));
    else
      metadata_.erase(key);
  }
  std::unique_ptr<LogHandler> clone() const override {
    auto copy = std::make_unique<RecordingLogHandler>(label_, record_, level_);
    copy->metadata_ = metadata_;
    return copy;
  }

 private:
  std::string label_;
  std::shared_ptr<LogRecord> record_;
  LogLevel level_;
  Metadata metadata_;
};

// Loggers made while the scope lives record into its record; the factory before it is installed
// again when the scope ends.
class RecordingLogHandlerFactoryScope {
 public:
  explicit RecordingLogHandlerFactoryScope(LogLevel level = LogLevel::trace)
      : record_(std::make_shared<LogRecord>()),
        previous_(setLogHandlerFactory([record = record_, level](const std::string& label) {
          return std::make_unique<RecordingLogHandler>(label, record, level);
        })) {}
  ~RecordingLogHandlerFactoryScope() { setLogHandlerFactory(std::move(previous_)); }
  RecordingLogHandlerFactoryScope(const RecordingLogHandlerFactoryScope&) = delete;
  RecordingLogHandlerFactoryScope& operator=(const RecordingLogHandlerFactoryScope&) = delete;

  LogRecord& record() const { return *record_; }

 private:
  std::shared_ptr<LogRecord> record_;
  LogHandlerFactory previous_;
};

}  // namespace logging::test_support
