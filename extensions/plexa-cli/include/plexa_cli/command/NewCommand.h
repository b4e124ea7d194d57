#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_qt_shared/handoff/HandoffSender.h"
#include "plexa_qt_shared/handoff/UserActivity.h"

namespace plexa_cli {

inline constexpr std::string_view newCommandUsage = "usage: plexa-cli new --preset NAME | --template FILE";

// `plexa-cli new --preset NAME | --template FILE`: a new document in the running application,
// with a built-in palette or with the palette of an existing document. An option without its
// value is no usage error: the intent answers it with its own status (100).
struct NewCommand {
  struct Preset {
    std::optional<std::string> name;
    bool operator==(const Preset&) const = default;
  };
  struct Template {
    std::optional<std::filesystem::path> file;
    bool operator==(const Template&) const = default;
  };

  std::variant<Preset, Template> source;

  bool operator==(const NewCommand&) const = default;
};

// `new --help`: the presets and the exit statuses.
struct NewHelpCommand {
  bool operator==(const NewHelpCommand&) const = default;
};

// The arguments after "new": exactly one of the two options, nothing else. The usage error's
// message on failure.
std::expected<std::variant<NewCommand, NewHelpCommand>, std::string> parseNewCommandLine(
    const std::vector<std::string>& arguments);

// An application the command started, as far as the command follows it.
struct StartedApplication {
  // None while it runs; once it ended, its exit status (128 + the signal's number when a signal
  // ended it).
  std::function<std::optional<int>()> exitStatus;
};

// What the command works with, given from outside so that tests can stand in for each.
struct NewCommandServices {
  // Hands the request to the running application; its answer.
  std::function<plexa_qt_shared::HandoffReply(const plexa_qt_shared::UserActivity&)> send;
  // Why an application started here could not take the request (no runtime folder to reach it
  // through, no display to show its windows on), as the rest of a line; none when it could.
  std::function<std::optional<std::string>()> startRefusal;
  // Starts the application, without arguments, in a session of its own; none when it could not.
  std::function<std::optional<StartedApplication>()> startApplication;
  // Waits a moment between two tries of the started application's endpoint.
  std::function<void()> pause;
  // How long the started application has to answer.
  std::chrono::milliseconds startTimeout{30'000};

  // The real ones: the endpoint in the runtime folder, `plexa` beside this program (an
  // installed prefix) or else on the PATH.
  static NewCommandServices standard();
};

// Runs the command: checks the preset or the template as the new-document intents do (a
// template is a document by `isDocumentFile`), then hands the request to the running application
// or, when none answers, starts one and hands the request to it once it answers, so that the
// status is the same either way. Statuses: 0 taken, 1 declined (with the application's reason),
// no answer, no start, or a started application that ended or did not answer in time, 100 an
// option without its value or an unreadable template, 101 an unknown preset, a template that is
// no document or too large for a request. A failure prints one line, "plexa-cli: …", to
// `errors`. Needs a QCoreApplication.
int runNewCommand(const NewCommand& command, std::ostream& errors, const NewCommandServices& services);

// The text of `new --help`.
void printNewCommandHelp(std::ostream& output);

}  // namespace plexa_cli
