#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logging/LogHandler.h"

namespace basewerk {
class Mutex;
}

namespace logging {

// Where the lines of a handler go. `write` receives one whole line with its line feed and must
// put it out in one piece, so that lines of several threads never interleave.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(std::string_view line) = 0;
};

// Writes each line with one write(2) to standard error.
class StandardErrorLogSink final : public LogSink {
 public:
  void write(std::string_view line) override;
};

// The wall-clock time of a log line. The default reads clock_gettime(CLOCK_REALTIME); tests fix it.
using LogClock = std::function<std::timespec()>;
LogClock systemLogClock();

// "HH:MM:SS.mmm" in local time (strftime "%H:%M:%S" after localtime_r), the milliseconds
// truncated and zero-padded to three digits.
std::string formatLogTimestamp(const std::timespec& time);

// "[" timestamp "] [" label "] [" level "] " message, then " (" metadata ")" when there is
// metadata text. No line feed.
std::string formatLogLine(std::string_view timestamp, std::string_view label, LogLevel level, std::string_view message,
                          const std::optional<std::string>& metadataText);

// The handler of every logger of the process: one line per message in the format above, written
// to a sink. Starts at level error with no metadata. The rendered form of its own metadata is
// kept with it and updated on each metadata write, so a message without metadata of its own
// renders nothing. Level and metadata are read and written under a mutex that the handler's
// copies share; writing a line takes no lock of the handler (the sink keeps lines whole).
class CustomLogHandler final : public LogHandler {
 public:
  explicit CustomLogHandler(std::string label, std::shared_ptr<LogSink> sink = nullptr, LogClock clock = {});
  ~CustomLogHandler() override;

  void log(LogLevel level, const std::string& message, const Metadata* metadata,
           const std::source_location& location) override;
  LogLevel logLevel() const override;
  void setLogLevel(LogLevel level) override;
  Metadata metadata() const override;
  void setMetadata(Metadata metadata) override;
  std::optional<MetadataValue> metadataValue(const std::string& key) const override;
  void setMetadataValue(const std::string& key, std::optional<MetadataValue> value) override;
  std::unique_ptr<LogHandler> clone() const override;

  const std::string& label() const { return label_; }
  // The rendered metadata a message without metadata of its own carries; absent while empty.
  std::optional<std::string> cachedMetadataText() const;

 private:
  void renderOwnMetadata();
  std::optional<std::string> metadataText(const Metadata* messageMetadata) const;

  std::string label_;
  std::shared_ptr<LogSink> sink_;
  LogClock clock_;
  std::shared_ptr<basewerk::Mutex> mutex_;
  LogLevel level_ = LogLevel::error;
  Metadata metadata_;
  std::optional<std::string> metadataText_;
};

}  // namespace logging
