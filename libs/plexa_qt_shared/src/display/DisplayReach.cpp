#include "plexa_qt_shared/display/DisplayReach.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#if defined(PLEXA_QT_SHARED_HAS_XCB)
#include <xcb/xcb.h>
#endif

namespace plexa_qt_shared {

namespace {

// The part of "a;b;c" between the separators, empty ones left out.
std::vector<std::string> platformList(const std::string& text) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    if (end > start) entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
  if (value && !value->empty()) return value;
  return std::nullopt;
}

// Whether an X server takes a connection to `name`, authorisation included.
bool x11DisplayAnswers(const std::string& name) {
#if defined(PLEXA_QT_SHARED_HAS_XCB)
  xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
  const bool answers = connection != nullptr && xcb_connection_has_error(connection) == 0;
  if (connection != nullptr) xcb_disconnect(connection);
  return answers;
#else
  // Not known without libxcb: Qt is left to find out.
  (void)name;
  return true;
#endif
}

bool localSocketAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Without waiting: a compositor whose queue of connections is full is there all the same.
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (descriptor < 0) return false;
  int result = 0;
  do {
    result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  const bool answers = result == 0 || errno == EAGAIN;
  ::close(descriptor);
  return answers;
}

// None when the platform can be reached; else what was tried, for the line.
std::optional<std::string> x11Failure(const DisplayChoice& choice) {
  const std::optional<std::string> name = nonEmpty(choice.displayArgument) ? choice.displayArgument
                                                                          : nonEmpty(choice.environment("DISPLAY"));
  if (!name) return std::string("X11 (DISPLAY is not set)");
  if (x11DisplayAnswers(*name)) return std::nullopt;
  return "X11 display " + *name + " (cannot connect)";
}

// Where a Wayland client connects, as the client library finds it.
std::optional<std::string> waylandFailure(const DisplayChoice& choice) {
  // A socket handed over by the compositor that started this process.
  if (nonEmpty(choice.environment("WAYLAND_SOCKET"))) return std::nullopt;
  const std::string name = nonEmpty(choice.environment("WAYLAND_DISPLAY")).value_or("wayland-0");
  std::string path = name;
  if (!name.starts_with('/')) {
    const std::optional<std::string> runtime = nonEmpty(choice.environment("XDG_RUNTIME_DIR"));
    if (!runtime) return "Wayland display " + name + " (XDG_RUNTIME_DIR is not set)";
    path = *runtime + "/" + name;
  }
  if (localSocketAnswers(path)) return std::nullopt;
  return "Wayland display " + path + " (cannot connect)";
}

}  // namespace

EnvironmentLookup processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::vector<std::string> displayPlatformCandidates(const DisplayChoice& choice) {
  if (auto argument = nonEmpty(choice.platformArgument)) return platformList(*argument);
  if (auto variable = nonEmpty(choice.environment("QT_QPA_PLATFORM"))) return platformList(*variable);
  // Qt's default: X11, unless the session says Wayland (GNOME's Wayland sessions are run on X11
  // by Qt unless asked).
  if (choice.environment("XDG_SESSION_TYPE").value_or("") == "wayland") {
    const std::string desktops = lowered(choice.environment("XDG_CURRENT_DESKTOP").value_or("") + ";" +
                                         choice.environment("XDG_SESSION_DESKTOP").value_or(""));
    if (desktops.find("gnome") == std::string::npos) return {"wayland", "xcb"};
  }
  return {"xcb"};
}

std::optional<std::string> unreachableDisplay(const DisplayChoice& choice) {
  std::string tried;
  for (const std::string& candidate : displayPlatformCandidates(choice)) {
    const std::string name = candidate.substr(0, candidate.find(':'));
    std::optional<std::string> failure;
    if (name == "xcb") failure = x11Failure(choice);
    else if (name.starts_with("wayland")) failure = waylandFailure(choice);
    if (!failure) return std::nullopt;
    tried += (tried.empty() ? "" : ", ") + *failure;
  }
  if (tried.empty()) return std::nullopt;
  return "no display to show windows on: tried " + tried;
}

}  // namespace plexa_qt_shared
