#include "plexa_qt_shared/display/DisplayReach.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <unordered_set>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>

#if defined(PLEXA_QT_SHARED_HAS_XCB)
#include <xcb/xcb.h>
#endif

#include "OneLine.h"

namespace plexa_qt_shared {

namespace {

// The part of "a;b;c" between the separators, empty ones left out.
std::vector<std::string> separated(const std::string& text, char separator) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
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

// What Qt's platform plugins declare themselves as (QPlatformIntegrationFactoryInterface_iid,
// a private header's).
constexpr char platformPluginInterface[] = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3";

std::vector<std::string> installedPlatformPluginNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const QString file = QFile::decodeName(entry->path().c_str());
    if (!entry->is_regular_file(error) || !QLibrary::isLibrary(file)) continue;
    // Read from the file without loading it, as Qt's plugin loader chooses a plugin; a file
    // built for another Qt has none.
    const QJsonObject metaData = QPluginLoader(file).metaData();
    if (metaData.value(QStringLiteral("IID")).toString() != QLatin1String(platformPluginInterface)) continue;
    for (const QJsonValue key : metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
      names.push_back(key.toString().toStdString());
  }
  return names;
}

bool localSocketTakesConnection(const std::filesystem::path& path, bool abstract = false) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  const std::size_t offset = abstract ? 1 : 0;
  if (text.size() + offset >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, text.c_str(), text.size() + 1);
  const socklen_t length =
      abstract ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + text.size()) : sizeof address;
  // Without waiting: a compositor whose queue of connections is full is there all the same.
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (descriptor < 0) return false;
  int result = 0;
  do {
    result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), length);
  } while (result != 0 && errno == EINTR);
  const bool answers = result == 0 || errno == EAGAIN;
  ::close(descriptor);
  return answers;
}

#if defined(PLEXA_QT_SHARED_HAS_XCB)
// Whether a local X server listens at display `name` (":N", ":N.S", "unix:N"), whatever it then
// answers: its socket takes a connection.
bool localX11ServerListens(const std::string& name) {
  std::string rest = name;
  if (rest.starts_with("unix:")) rest.erase(0, 4);
  if (!rest.starts_with(':')) return false;
  const std::string number = rest.substr(1, rest.find('.') == std::string::npos ? std::string::npos : rest.find('.') - 1);
  if (number.empty() || !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const std::string socket = "/tmp/.X11-unix/X" + number;
  return localSocketTakesConnection(socket, true) || localSocketTakesConnection(socket);
}

// What `run` writes to standard error, which goes to a pipe meanwhile: libxcb writes there, and
// only there, the reason a server that refused the connection gave.
template <typename Run>
std::string standardErrorOf(Run run) {
  const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  int ends[2] = {-1, -1};
  // Without a pipe, or standard error closed, the text goes where it would.
  if (saved < 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
    for (const int descriptor : {saved, ends[0], ends[1]})
      if (descriptor >= 0) ::close(descriptor);
    run();
    return {};
  }
  // A pipe that is full (more than a reason) loses the rest: the writer never waits.
  run();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(ends[1]);
  std::string written;
  char buffer[512];
  for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (count > 0) written.append(buffer, static_cast<std::size_t>(count));
    else if (errno != EINTR) break;
  }
  ::close(ends[0]);
  return written;
}

// The X connections the check made, kept open while the probes live: a server that resets when
// its last client leaves (Xvfb without other clients) would otherwise reset just as Qt connects.
struct HeldX11Connections {
  std::vector<xcb_connection_t*> connections;
  HeldX11Connections() = default;
  HeldX11Connections(const HeldX11Connections&) = delete;
  HeldX11Connections& operator=(const HeldX11Connections&) = delete;
  ~HeldX11Connections() {
    for (xcb_connection_t* connection : connections) xcb_disconnect(connection);
  }
};
#endif

// None when an X server takes a connection to `name`, authorisation included; else why not. A
// local server that listens but closes the connection without an answer is resetting: it is asked
// again for about a second. One that refuses says why, and asking again would not change it.
std::optional<std::string> x11ConnectionFailure(const std::string& name, [[maybe_unused]] const std::shared_ptr<void>& held) {
#if defined(PLEXA_QT_SHARED_HAS_XCB)
  for (int attempt = 0;; ++attempt) {
    xcb_connection_t* connection = nullptr;
    std::string said = standardErrorOf([&] { connection = xcb_connect(name.c_str(), nullptr); });
    if (connection != nullptr && xcb_connection_has_error(connection) == 0) {
      static_cast<HeldX11Connections*>(held.get())->connections.push_back(connection);
      // Not libxcb's then: another thread's, which goes on.
      if (!said.empty()) (void)!::write(STDERR_FILENO, said.data(), said.size());
      return std::nullopt;
    }
    if (connection != nullptr) xcb_disconnect(connection);
    // libxcb ends the reason with a line feed and a NUL.
    std::erase(said, '\0');
    if (const std::string reason = oneLine(said); !reason.empty()) return "refused: " + reason;
    if (attempt == 10 || !localX11ServerListens(name)) return std::string("cannot connect");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
#else
  // Not known without libxcb: Qt is left to find out.
  (void)name;
  return std::nullopt;
#endif
}

// The folders Qt loads a platform plugin from, in its order: the platform plugin path itself,
// then the "platforms" folder of each plugin folder (that path's, QT_PLUGIN_PATH's, Qt's own).
std::vector<std::filesystem::path> platformPluginFolders(const DisplayChoice& choice, const DisplayProbes& probes) {
  std::vector<std::filesystem::path> pluginFolders;
  std::vector<std::filesystem::path> folders;
  // The argument replaces the variable.
  const std::optional<std::string> pluginPath =
      choice.platformPluginPathArgument ? nonEmpty(choice.platformPluginPathArgument)
                                        : nonEmpty(choice.environment("QT_QPA_PLATFORM_PLUGIN_PATH"));
  if (pluginPath) {
    folders.emplace_back(*pluginPath);
    pluginFolders.emplace_back(*pluginPath);
  }
  for (const std::string& entry : separated(choice.environment("QT_PLUGIN_PATH").value_or(""), ':'))
    pluginFolders.emplace_back(entry);
  pluginFolders.insert(pluginFolders.end(), probes.qtPluginFolders.begin(), probes.qtPluginFolders.end());
  for (const std::filesystem::path& folder : pluginFolders) folders.push_back(folder / "platforms");
  return folders;
}

// The names of the platform plugins in the folders, in lower case: Qt matches names in any case.
std::unordered_set<std::string> installedPlatforms(const std::vector<std::filesystem::path>& folders,
                                                   const DisplayProbes& probes) {
  std::unordered_set<std::string> installed;
  for (const std::filesystem::path& folder : folders)
    for (const std::string& name : probes.platformPluginNames(folder)) installed.insert(lowered(name));
  return installed;
}

// None when the display can be reached; else what was tried, for the line.
std::optional<std::string> x11Failure(const DisplayChoice& choice, const DisplayProbes& probes) {
  const std::optional<std::string> name = nonEmpty(choice.displayArgument) ? choice.displayArgument
                                                                          : nonEmpty(choice.environment("DISPLAY"));
  if (!name) return std::string("X11 (DISPLAY is not set)");
  if (const std::optional<std::string> why = probes.x11ConnectionFailure(*name)) return "X11 display " + *name + " (" + *why + ")";
  return std::nullopt;
}

// Where a Wayland client connects, as the client library finds it.
std::optional<std::string> waylandFailure(const DisplayChoice& choice, const DisplayProbes& probes) {
  // A socket handed over by the compositor that started this process.
  if (nonEmpty(choice.environment("WAYLAND_SOCKET"))) return std::nullopt;
  // An empty name is taken as it is (the runtime folder itself), as the client library does.
  const std::string name = choice.environment("WAYLAND_DISPLAY").value_or("wayland-0");
  std::string path = name;
  if (!name.starts_with('/')) {
    const std::optional<std::string> runtime = nonEmpty(choice.environment("XDG_RUNTIME_DIR"));
    if (!runtime) return "Wayland display " + name + " (XDG_RUNTIME_DIR is not set)";
    path = *runtime + "/" + name;
  }
  if (probes.waylandSocketAnswers(path)) return std::nullopt;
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

DisplayProbes systemDisplayProbes() {
  DisplayProbes probes;
  // Qt's own path needs no application object; the program's folder is the one Qt adds once
  // the application exists.
  const QString libraryPlugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
  if (!libraryPlugins.isEmpty()) probes.qtPluginFolders.emplace_back(QFile::encodeName(libraryPlugins).toStdString());
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) probes.qtPluginFolders.push_back(program.parent_path());
  probes.platformPluginNames = installedPlatformPluginNames;
#if defined(PLEXA_QT_SHARED_HAS_XCB)
  std::shared_ptr<void> held = std::make_shared<HeldX11Connections>();
#else
  std::shared_ptr<void> held;
#endif
  probes.x11ConnectionFailure = [held](const std::string& display) { return x11ConnectionFailure(display, held); };
  probes.waylandSocketAnswers = [](const std::filesystem::path& socket) { return localSocketTakesConnection(socket); };
  return probes;
}

std::vector<std::string> displayPlatformCandidates(const DisplayChoice& choice) {
  // An empty argument names none: Qt does not fall back on the variable then.
  if (choice.platformArgument) return separated(*choice.platformArgument, ';');
  if (auto variable = nonEmpty(choice.environment("QT_QPA_PLATFORM"))) return separated(*variable, ';');
  // Qt's default: Wayland first when a compositor is named (WAYLAND_DISPLAY set, even empty) or
  // the session is a Wayland one, whichever desktop runs it; then X11.
  if (choice.environment("WAYLAND_DISPLAY") || choice.environment("XDG_SESSION_TYPE").value_or("") == "wayland")
    return {"wayland", "xcb"};
  return {"xcb"};
}

std::expected<std::string, std::string> startableDisplayPlatform(const DisplayChoice& choice, const DisplayProbes& probes) {
  const std::unordered_set<std::string> installed = installedPlatforms(platformPluginFolders(choice, probes), probes);
  std::string tried;
  for (const std::string& candidate : displayPlatformCandidates(choice)) {
    const std::string given = candidate.substr(0, candidate.find(':'));
    const std::string name = lowered(given);
    std::optional<std::string> failure;
    if (!installed.contains(name)) failure = "Qt platform " + given + " (not installed)";
    else if (name == "xcb") failure = x11Failure(choice, probes);
    else if (name.starts_with("wayland")) failure = waylandFailure(choice, probes);
    if (!failure) return candidate;
    tried += (tried.empty() ? "" : ", ") + *failure;
  }
  std::string line = "no display to show windows on: ";
  if (!tried.empty()) line += "tried " + tried;
  else if (choice.platformArgument) line += "-platform names no platform";
  else line += "no Qt platform is named";
  return std::unexpected(std::move(line));
}

std::optional<std::string> unreachableDisplay(const DisplayChoice& choice, const DisplayProbes& probes) {
  std::expected<std::string, std::string> platform = startableDisplayPlatform(choice, probes);
  if (platform) return std::nullopt;
  return std::move(platform.error());
}

}  // namespace plexa_qt_shared
