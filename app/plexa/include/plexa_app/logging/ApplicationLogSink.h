#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "logging/CustomLogHandler.h"

namespace plexa_app {

// Where the application's log lines go: each line with its line feed is written with one write(2)
// to standard error and appended (O_APPEND, so lines of several threads and processes stay
// whole) to the log file. Lines may quote documents, so folders it creates are private (0700) and the
// file 0600. The file is kept only in a folder of Plexa's own (basewerk::openPlexaStateFolder),
// never through a link, and only the user's own regular file is written (anything else at its
// name is replaced). A file that cannot be had is said once on standard error, which keeps the lines.
class ApplicationLogSink final : public logging::LogSink {
 public:
  // The file at start grows past this many bytes and is moved to "<file>.1" first.
  static constexpr std::uintmax_t rotationSize = 1024 * 1024;

  // Opens (and creates) `logFile` when given; `standardError` is the descriptor written besides.
  explicit ApplicationLogSink(const std::optional<std::filesystem::path>& logFile, int standardError = 2);
  ~ApplicationLogSink() override;
  ApplicationLogSink(const ApplicationLogSink&) = delete;
  ApplicationLogSink& operator=(const ApplicationLogSink&) = delete;

  // "plexa/plexa.log" in the user's state folder (basewerk::userStateFolder); absent without one.
  static std::optional<std::filesystem::path> defaultLogFile();

  void write(std::string_view line) override;
  // Only to the log file: for a line standard error has in another form.
  void writeToLogFile(std::string_view line);

  bool hasLogFile() const { return file_ >= 0; }

 private:
  int standardError_;
  int file_ = -1;
};

}  // namespace plexa_app
