#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plexa_qt_shared {

// The value of an environment variable; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

// The process's own environment.
EnvironmentLookup processEnvironment();

// What decides where a program's windows go: Qt's `-platform` and `-display` arguments, when
// given, and the environment (QT_QPA_PLATFORM, XDG_SESSION_TYPE, DISPLAY, WAYLAND_DISPLAY, …).
struct DisplayChoice {
  std::optional<std::string> platformArgument;
  std::optional<std::string> displayArgument;
  EnvironmentLookup environment;
};

// The platforms Qt tries for this choice, in its order: `-platform`'s, else QT_QPA_PLATFORM's,
// else its default for the session (Wayland first in a Wayland session other than GNOME's, then
// X11). Each entry is a plugin's name with its options ("xcb", "wayland", "offscreen:fonts=…").
std::vector<std::string> displayPlatformCandidates(const DisplayChoice& choice);

// Whether Qt can start a window system here: none when one of the candidates can be reached (an
// X server that takes a connection, a Wayland socket that does) or needs no display (offscreen,
// minimal, any platform not judged here); else what was tried and why each failed, one line of
// text without an end of line, e.g. "no display to show windows on: tried X11 (DISPLAY is not
// set)". Asked before Qt starts, which would stop the process at once without a display.
std::optional<std::string> unreachableDisplay(const DisplayChoice& choice);

}  // namespace plexa_qt_shared
