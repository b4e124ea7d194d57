#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QStringList>

#include "plexa_qt_shared/handoff/HandoffSender.h"
#include "plexa_qt_shared/handoff/UserActivity.h"

namespace plexa_app {

// `plexa [--new-preset=NAME | --new-template=FILE] [FILE…]`: what the program was started with.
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
  // A new document asked for by a launcher or the command-line tool; the last such option wins.
  std::optional<std::variant<Preset, Template>> newDocument;

  bool operator==(const StartupArguments&) const = default;
};

// The arguments after the program's name (Qt's own already taken out).
StartupArguments parseStartupArguments(const QStringList& arguments);

// The request the arguments ask for, if any. A template is read here, up to the request's size
// limit; one that cannot be read becomes a request without bytes, which the flow reports as a
// template it could not load.
std::optional<plexa_qt_shared::UserActivity> startupNewDocumentActivity(const StartupArguments& arguments);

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
