#pragma once

#include <memory>
#include <optional>
#include <source_location>
#include <string>

#include "logging/LogLevel.h"
#include "logging/Metadata.h"

namespace logging {

// Where the messages of one logger go. Every logger holds its own handler, made for its label by
// the process-wide factory, and copies it when the logger is copied. The logger applies the
// level before it builds a message: `log` only receives messages at or above `logLevel()`.
class LogHandler {
 public:
  virtual ~LogHandler() = default;

  // `metadata` is the message's own metadata, absent when the call carried none; the handler's
  // metadata merges under it (the message's value wins on an equal key).
  virtual void log(LogLevel level, const std::string& message, const Metadata* metadata,
                   const std::source_location& location) = 0;

  virtual LogLevel logLevel() const = 0;
  virtual void setLogLevel(LogLevel level) = 0;

  virtual Metadata metadata() const = 0;
  virtual void setMetadata(Metadata metadata) = 0;
  virtual std::optional<MetadataValue> metadataValue(const std::string& key) const = 0;
  // An absent value removes the key.
  virtual void setMetadataValue(const std::string& key, std::optional<MetadataValue> value) = 0;

  // A copy with its own level and metadata, for a copied logger.
  virtual std::unique_ptr<LogHandler> clone() const = 0;
};

}  // namespace logging
