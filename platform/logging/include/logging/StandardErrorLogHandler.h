#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "logging/LogHandler.h"

namespace logging {

// "HH:MM:SS.mmm" in local time, milliseconds truncated and zero-padded.
std::string formatLogTimestamp(std::chrono::system_clock::time_point time);

// "[" timestamp "] [" label "] [" level "] " message, then " (" metadata ")" when there is
// metadata text. No line feed.
std::string formatLogLine(std::string_view timestamp, std::string_view label, LogLevel level, std::string_view message,
                          const std::optional<std::string>& metadataText);

// The default handler: one line per message in the format above, written with its line feed in
// one piece, to standard error unless another writer is given. Starts at level error with no
// metadata. The rendered form of its own metadata is kept with it, so a message without metadata
// renders none.
class StandardErrorLogHandler final : public LogHandler {
 public:
  // Receives one whole line including its line feed.
  using Writer = std::function<void(std::string_view line)>;

  explicit StandardErrorLogHandler(std::string label, Writer writer = {});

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

 private:
  void renderOwnMetadata();
  std::optional<std::string> metadataText(const Metadata* messageMetadata) const;

  std::string label_;
  Writer writer_;
  mutable std::mutex mutex_;
  LogLevel level_ = LogLevel::error;
  Metadata metadata_;
  std::optional<std::string> metadataText_;
};

}  // namespace logging
