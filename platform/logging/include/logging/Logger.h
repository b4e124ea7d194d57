#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "logging/LogHandler.h"
#include "logging/LogLevel.h"
#include "logging/Metadata.h"

namespace logging {

// The reverse-domain prefix of every label in the system; a topic such as
// ".PlexaColorPicker.menuView" follows it.
inline constexpr std::string_view labelPrefix = "app.plexa";

// The prefix followed by the topic.
std::string makeLabel(std::string_view topic);

// A message given as text, or as a function that builds the text. A function is called only when
// the logger admits the level, so a message below the level costs nothing to build.
template <class Message>
concept LogMessage = std::convertible_to<Message, std::string_view> ||
                     (std::invocable<Message> && std::convertible_to<std::invoke_result_t<Message>, std::string>);

// A labelled logger. It holds its own handler, made by the process-wide factory when the logger
// is made (see LoggingSystem.h); a copy carries a copy of the handler with the same level and
// metadata, which then change apart.
class Logger {
 public:
  explicit Logger(std::string label);
  Logger(std::string label, std::unique_ptr<LogHandler> handler);
  Logger(const Logger& other);
  Logger& operator=(const Logger& other);
  Logger(Logger&&) noexcept = default;
  Logger& operator=(Logger&&) noexcept = default;
  ~Logger();

  const std::string& label() const { return label_; }

  LogLevel logLevel() const { return handler_->logLevel(); }
  void setLogLevel(LogLevel level) { handler_->setLogLevel(level); }
  // Whether a message of this level reaches the handler.
  bool admits(LogLevel level) const { return level >= handler_->logLevel(); }

  Metadata metadata() const { return handler_->metadata(); }
  void setMetadata(Metadata metadata) { handler_->setMetadata(std::move(metadata)); }
  std::optional<MetadataValue> metadataValue(const std::string& key) const { return handler_->metadataValue(key); }
  void setMetadataValue(const std::string& key, std::optional<MetadataValue> value) {
    handler_->setMetadataValue(key, std::move(value));
  }

  template <LogMessage Message>
  void log(LogLevel level, Message&& message, std::source_location location = std::source_location::current()) {
    if (admits(level)) handler_->log(level, build(std::forward<Message>(message)), nullptr, location);
  }
  template <LogMessage Message>
  void log(LogLevel level, Message&& message, const Metadata& metadata,
           std::source_location location = std::source_location::current()) {
    if (admits(level)) handler_->log(level, build(std::forward<Message>(message)), &metadata, location);
  }

  template <LogMessage Message>
  void trace(Message&& message, std::source_location location = std::source_location::current()) {
    log(LogLevel::trace, std::forward<Message>(message), location);
  }
  template <LogMessage Message>
  void debug(Message&& message, std::source_location location = std::source_location::current()) {
    log(LogLevel::debug, std::forward<Message>(message), location);
  }
  template <LogMessage Message>
  void info(Message&& message, std::source_location location = std::source_location::current()) {
    log(LogLevel::info, std::forward<Message>(message), location);
  }
  template <LogMessage Message>
  void notice(Message&& message, std::source_location location = std::source_location::current()) {
    log(LogLevel::notice, std::forward<Message>(message), location);
  }
  template <LogMessage Message>
  void warning(Message&& message, std::source_location location = std::source_location::current()) {
    log(LogLevel::warning, std::forward<Message>(message), location);
  }
  template <LogMessage Message>
  void error(Message&& message, std::source_location location = std::source_location::current()) {
    log(LogLevel::error, std::forward<Message>(message), location);
  }
  template <LogMessage Message>
  void critical(Message&& message, std::source_location location = std::source_location::current()) {
    log(LogLevel::critical, std::forward<Message>(message), location);
  }

 private:
  template <class Message>
  static std::string build(Message&& message) {
    if constexpr (std::convertible_to<Message, std::string_view>)
      return std::string(std::string_view(message));
    else
      return std::string(std::invoke(std::forward<Message>(message)));
  }

  std::string label_;
  std::unique_ptr<LogHandler> handler_;
};

}  // namespace logging
