#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_qt_shared/display/DisplayReach.h"
#include "plexa_qt_shared/handoff/HandoffSender.h"
#include "plexa_qt_shared/handoff/UserActivity.h"

namespace plexa_app {

// `plexa [--new-preset NAME | --new-template FILE] [--] [FILE…]` (each value also after "="): what
// the program was started with.
struct StartupArguments {
  struct Preset {
    std::string name;
    bool operator==(const Preset&) const = default;
  };
  struct Template {
    std::filesystem::path file;
    bool operator==(const Template&) const = default;
  };

  std::vector<std::filesystem::path> files;
  // A new document asked for by a launcher or the command-line tool: one of the two options (the
  // last one, when it is given again).
  std::optional<std::variant<Preset, Template>> newDocument;
  // Qt's own options, each with its value, in their order and spelt with one dash (Qt takes two
  // as well): what Qt is started with after the program's name (`-platform xcb`, `-style=Fusion`,
  // `-session ID`, …). Files never go to Qt.
  std::vector<std::string> qtArguments;

  bool operator==(const StartupArguments&) const = default;
};

// What the program answers by itself and then exits with, before it needs a display or looks for
// a running application: its usage, asked for, or a command line it does not understand.
struct StartupArgumentsAnswer {
  int status = 0;
  std::string standardOutput;
  std::string standardError;

  bool operator==(const StartupArgumentsAnswer&) const = default;
};

// `--help` and `-h`: the usage on standard output, status 0.
inline constexpr int startupHelpStatus = 0;
// A platform that cannot start (not installed, no display to show windows on, or failing as Qt
// starts it), a template that cannot be read or whose name is empty, or a request the running
// application did not take: one line on standard error, status 1.
inline constexpr int startupFailureStatus = 1;
// Any other argument that starts with "-" before `--` and is no option of Qt's (with one dash or
// two), an option without its value (the last argument), a preset that is not built in, or both new-document options: a line naming it and
// the usage on standard error, status 2.
inline constexpr int startupUsageErrorStatus = 2;


// The usage, with the built-in presets' names.
std::string startupUsage();

// The arguments after the program's name, as the system gave them (a file name's bytes are kept).
// After `--` every argument is a file, so that one named "-x.plexa" opens; an empty argument is
// a file, as before.
std::expected<StartupArguments, StartupArgumentsAnswer> parseStartupArguments(const std::vector<std::string>& arguments);

// The request the arguments ask for, if any. A template is read here, up to the request's size
// limit; one that cannot be read (missing, unreadable, a folder, too large) is answered here with
// its reason, status 1, and nothing is asked of a running application.
std::expected<std::optional<plexa_qt_shared::UserActivity>, StartupArgumentsAnswer> startupNewDocumentActivity(
    const StartupArguments& arguments);

// Before Qt starts: the platform to start Qt on, the first of those Qt would try that can start
// (its plugin installed, its display answering, or no display needed); else the one line saying
// that none can, with what was tried, status 1. Keep `probes` until Qt has started (they hold
// the X connection they made).
std::expected<std::string, StartupArgumentsAnswer> startupPlatform(const StartupArguments& arguments,
                                                                   const plexa_qt_shared::EnvironmentLookup& environment,
                                                                   const plexa_qt_shared::DisplayProbes& probes);

// What Qt is started with after the program's name: Qt's own options as given, with `platform`
// in place of any `-platform` (Qt then tries that one alone).
std::vector<std::string> qtArgumentsStartingOn(const StartupArguments& arguments, const std::string& platform);

// The files of a launch for the application already running: the files named, or, with neither
// a file nor a new document asked for, none (the running application comes forward). None when
// the launch asks only for a new document.
std::optional<plexa_qt_shared::UserActivity> startupOpenFilesActivity(const StartupArguments& arguments);

// What start-up does with a request: hand it to an application already running, or go on and
// carry it out itself.
enum class StartupForwarding {
  // A running application took it: exit 0.
  taken,
  // A running application answered but declined it or gave no answer: exit 1.
  failed,
  // Nothing answers: start as usual.
  startHere,
};

StartupForwarding startupForwarding(plexa_qt_shared::HandoffDelivery delivery);

// The line printed when the running application did not take `request`: what it was, and the
// reason the application gave, if any.
std::string startupForwardingFailureLine(const plexa_qt_shared::UserActivity& request,
                                         const plexa_qt_shared::HandoffReply& reply);

}  // namespace plexa_app
