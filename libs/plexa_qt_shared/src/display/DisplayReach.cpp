#include "plexa_qt_shared/display/DisplayReach.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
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

// Whether an X server takes a connection to `name`, authorisation included.
bool x11DisplayTakesConnection(const std::string& name) {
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

bool localSocketTakesConnection(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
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
  if (probes.x11DisplayAnswers(*name)) return std::nullopt;
  return "X11 display " + *name + " (cannot connect)";
}

// Where a Wayland client connects, as the client library finds it.
std::optional<std::string> waylandFailure(const DisplayChoice& choice, const DisplayProbes& probes) {
  // A socket handed over by the compositor that started this process.
  if (nonEmpty(choice.environment("WAYLAND_SOCKET"))) return std::nullopt;
  const std::string name = nonEmpty(choice.environment("WAYLAND_DISPLAY")).value_or("wayland-0");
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
  probes.x11DisplayAnswers = x11DisplayTakesConnection;
  probes.waylandSocketAnswers = localSocketTakesConnection;
  return probes;
}

std::vector<std::string> displayPlatformCandidates(const DisplayChoice& choice) {
  // An empty argument names none: Qt does not fall back on the variable then.
  if (choice.platformArgument) return separated(*choice.platformArgument, ';');
  if (auto variable = nonEmpty(choice.environment("QT_QPA_PLATFORM"))) return separated(*variable, ';');
  // Qt's default: X11, unless the session says Wayland (GNOME's Wayland sessions are run on X11
  // by Qt unless asked).
  if (choice.environment("XDG_SESSION_TYPE").value_or("") == "wayland") {
    const std::string desktops = lowered(choice.environment("XDG_CURRENT_DESKTOP").value_or("") + ";" +
                                         choice.environment("XDG_SESSION_DESKTOP").value_or(""));
    if (desktops.find("gnome") == std::string::npos) return {"wayland", "xcb"};
  }
  return {"xcb"};
}

std::optional<std::string> unreachableDisplay(const DisplayChoice& choice, const DisplayProbes& probes) {
  const std::unordered_set<std::string> installed = installedPlatforms(platformPluginFolders(choice, probes), probes);
  std::string tried;
  for (const std::string& candidate : displayPlatformCandidates(choice)) {
    const std::string given = candidate.substr(0, candidate.find(':'));
    const std::string name = lowered(given);
    std::optional<std::string> failure;
    if (!installed.contains(name)) failure = "Qt platform " + given + " (not installed)";
    else if (name == "xcb") failure = x11Failure(choice, probes);
    else if (name.starts_with("wayland")) failure = waylandFailure(choice, probes);
    if (!failure) return std::nullopt;
    tried += (tried.empty() ? "" : ", ") + *failure;
  }
  if (tried.empty()) return std::string("no display to show windows on: no Qt platform is named");
  return "no display to show windows on: tried " + tried;
}

}  // namespace plexa_qt_shared
