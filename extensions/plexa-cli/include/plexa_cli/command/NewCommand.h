#pragma once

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
// with a built-in palette or with the palette of an existing document. A missing value is no
// usage error: the intent answers it with its own status (100).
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

// What the command works with, given from outside so that tests can stand in for each.
struct NewCommandServices {
  // Hands the request to the running application.
  std::function<plexa_qt_shared::HandoffDelivery(const plexa_qt_shared::UserActivity&)> send;
  // Starts the application, detached, with these arguments; whether it started.
  std::function<bool(const std::vector<std::string>&)> startApplication;
  // The media type of a file, by its name and contents.
  std::function<std::string(const std::filesystem::path&)> mediaTypeOfFile;

  // The real ones: the endpoint in the runtime folder, `plexa` beside this program or else on
  // the PATH, the shared MIME database.
  static NewCommandServices standard();
};

// Runs the command: checks the preset or the template as the new-document intents do, then hands
// the request to the running application or, when none answers, starts one with it
// (`--new-preset=NAME` or `--new-template=ABSOLUTE_PATH`). Statuses: 0 taken or started, 1
// declined, no answer or no start, 100 nothing given or an unreadable template, 101 an unknown
// preset, a template that is not a document or too large for a request. A failure prints one
// line, "plexa-cli: …", to `errors`. Needs a QCoreApplication.
int runNewCommand(const NewCommand& command, std::ostream& errors, const NewCommandServices& services);

// The text of `new --help`.
void printNewCommandHelp(std::ostream& output);

}  // namespace plexa_cli
