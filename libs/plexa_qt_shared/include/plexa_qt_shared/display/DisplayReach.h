#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plexa_qt_shared {

// The value of an environment variable; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

// The process's own environment.
EnvironmentLookup processEnvironment();

// What decides where a program's windows go: Qt's `-platform`, `-platformpluginpath` and
// `-display` arguments, when given, and the environment (QT_QPA_PLATFORM,
// QT_QPA_PLATFORM_PLUGIN_PATH, QT_PLUGIN_PATH, XDG_SESSION_TYPE, DISPLAY, WAYLAND_DISPLAY, …).
struct DisplayChoice {
  std::optional<std::string> platformArgument;
  std::optional<std::string> platformPluginPathArgument;
  std::optional<std::string> displayArgument;
  EnvironmentLookup environment;
};

// What the check looks at on the machine besides the environment. `systemDisplayProbes` asks the
// machine; tests give their own.
struct DisplayProbes {
  // The plugin folders Qt searches after those of QT_PLUGIN_PATH: the Qt library's own and the
  // program's folder. Platform plugins are in their "platforms" folders.
  std::vector<std::filesystem::path> qtPluginFolders;
  // The names of the platform plugins in a folder, as plugins declare them ("xcb", "wayland",
  // "wayland-egl", …); none when it holds none or is no folder.
  std::function<std::vector<std::string>(const std::filesystem::path& folder)> platformPluginNames;
  // None when an X server takes a connection to the display named, authorisation included; else
  // why not, for the line: "cannot connect", or "refused: " and the reason the server gave.
  std::function<std::optional<std::string>(const std::string& display)> x11ConnectionFailure;
  // Whether a Wayland compositor takes a connection at the socket.
  std::function<bool(const std::filesystem::path& socket)> waylandSocketAnswers;
};

// The X11 probe keeps each connection it made open for as long as the probes (or a copy of them)
// live: keep them until Qt has made its own connection, so that a server which resets when its
// last client leaves (Xvfb with no other client) does not reset in between. A local server that
// listens but does not answer yet (resetting) is asked again for about a second; one that answers
// with a refusal (no or a wrong authorisation) is not, and its reason goes to the line instead of
// standard error.
DisplayProbes systemDisplayProbes();

// The platforms Qt tries for this choice, in its order: `-platform`'s (even empty), else a
// non-empty QT_QPA_PLATFORM's, else its default (Wayland first when WAYLAND_DISPLAY is set or
// the session is a Wayland one, GNOME's included, then X11). Each entry is a plugin's name with
// its options ("xcb", "wayland", "offscreen:fonts=…").
std::vector<std::string> displayPlatformCandidates(const DisplayChoice& choice);

// The first of the candidates that can start (as below), with its options: the one platform to
// start Qt on, so that Qt never tries, and reports, those the check knows cannot start. Else the
// line of `unreachableDisplay`.
std::expected<std::string, std::string> startableDisplayPlatform(const DisplayChoice& choice, const DisplayProbes& probes);

// Whether Qt can start a window system here: none when one of the candidates can start, that is
// its plugin is installed where Qt looks for it (the platform plugin path, QT_PLUGIN_PATH's
// folders, then the probes' folders) and, for X11 and Wayland, its display takes a connection;
// a platform without a display (offscreen, minimal, vnc, …) needs its plugin only. Else what
// was tried and why each failed, one line of text without an end of line, e.g. "no display to
// show windows on: tried X11 (DISPLAY is not set), Qt platform bogus (not installed)", or that
// none is named ("-platform names no platform" for `-platform ""`, "no Qt platform is named" for
// QT_QPA_PLATFORM=";"). Asked before Qt starts, which would abort the process when no candidate
// starts.
std::optional<std::string> unreachableDisplay(const DisplayChoice& choice, const DisplayProbes& probes);

}  // namespace plexa_qt_shared
