#include "plexa_qt_shared/display/DisplayReach.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QFile>
#include <QLibraryInfo>

#include "plexa_qt_shared/handoff/test_support/HandoffTestEndpoint.h"

namespace plexa_qt_shared {
namespace {

namespace fs = std::filesystem;

EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DisplayReach, ThePlatformsAreTheOnesQtTries) {
  struct Case {
    std::optional<std::string> platformArgument;
    std::map<std::string, std::string> environment;
    std::vector<std::string> candidates;
  };
  const std::vector<Case> cases = {
      {std::nullopt, {}, {"xcb"}},
      {std::nullopt, {{"QT_QPA_PLATFORM", ""}}, {"xcb"}},
      {std::nullopt, {{"QT_QPA_PLATFORM", "offscreen"}}, {"offscreen"}},
      {std::nullopt, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, {"wayland", "xcb"}},
      {std::nullopt, {{"QT_QPA_PLATFORM", ";minimal:enable_fonts;"}}, {"minimal:enable_fonts"}},
      // The argument goes before the variable, even empty: Qt then has no platform to try.
      {"offscreen", {{"QT_QPA_PLATFORM", "xcb"}}, {"offscreen"}},
      {"", {{"QT_QPA_PLATFORM", "wayland"}}, {}},
      // As this Qt chooses with no platform named, whatever the desktop: Wayland first in a
      // Wayland session (spelt as Qt compares it) or when WAYLAND_DISPLAY is set, even empty;
      // X11 always.
      {std::nullopt, {{"XDG_SESSION_TYPE", "x11"}}, {"xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "x11"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"DISPLAY", ":0"}}, {"xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "x11"}, {"XDG_CURRENT_DESKTOP", "KDE"}, {"WAYLAND_DISPLAY", "wayland-0"}},
       {"wayland", "xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, {"wayland", "xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_SESSION_DESKTOP", "gnome"}, {"DISPLAY", ":0"}},
       {"wayland", "xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, {"wayland", "xcb"}},
      {std::nullopt, {{"XDG_SESSION_TYPE", "Wayland"}}, {"xcb"}},
      {std::nullopt, {{"DISPLAY", ":0"}}, {"xcb"}},
      {std::nullopt, {{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":0"}}, {"wayland", "xcb"}},
      {std::nullopt, {{"WAYLAND_DISPLAY", ""}}, {"wayland", "xcb"}},
      {std::nullopt, {{"XDG_CURRENT_DESKTOP", "GNOME"}}, {"xcb"}},
      // A platform named goes before the session.
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"QT_QPA_PLATFORM", "xcb"}}, {"xcb"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(displayPlatformCandidates({c.platformArgument, std::nullopt, std::nullopt, environmentOf(c.environment)}),
              c.candidates)
        << c.platformArgument.value_or("(no argument)");
}

// A machine as the check sees it: Qt's plugins in /qt/plugins (Wayland's only when installed),
// one X server at :0 and one at :1 that refuses the check's authorisation, one compositor at /run/user/1/wayland-0, a program in /opt/plexa/bin.
struct FakeMachine {
  bool waylandInstalled = true;
  // Plugins elsewhere, each folder with the platforms it holds.
  std::map<fs::path, std::vector<std::string>> otherFolders;

  DisplayProbes probes() const {
    DisplayProbes probes;
    probes.qtPluginFolders = {"/qt/plugins", "/opt/plexa/bin"};
    probes.platformPluginNames = [*this](const fs::path& folder) -> std::vector<std::string> {
      if (folder == "/qt/plugins/platforms") {
        std::vector<std::string> names{"xcb", "offscreen", "minimal", "vnc", "eglfs"};
        if (waylandInstalled) names.insert(names.end(), {"wayland", "wayland-egl"});
        return names;
      }
      auto found = otherFolders.find(folder);
      return found == otherFolders.end() ? std::vector<std::string>{} : found->second;
    };
    probes.x11ConnectionFailure = [](const std::string& display) -> std::optional<std::string> {
      if (display == ":0") return std::nullopt;
      if (display == ":1") return "refused: Invalid MIT-MAGIC-COOKIE-1 key";
      return "cannot connect";
    };
    probes.waylandSocketAnswers = [](const fs::path& socket) { return socket == "/run/user/1/wayland-0"; };
    return probes;
  }
};

TEST(DisplayReach, APlatformStartsWhenItIsInstalledAndItsDisplayAnswers) {
  struct Case {
    std::optional<std::string> platformArgument;
    std::optional<std::string> pluginPathArgument;
    std::optional<std::string> displayArgument;
    std::map<std::string, std::string> environment;
    FakeMachine machine;
    std::optional<std::string> line;
  };
  const std::string none = "no display to show windows on: ";
  const std::map<std::string, std::string> compositor{{"XDG_RUNTIME_DIR", "/run/user/1"}};
  auto with = [](std::map<std::string, std::string> environment, std::map<std::string, std::string> more) {
    environment.insert(more.begin(), more.end());
    return environment;
  };
  const std::vector<Case> cases = {
      // X11: the display named, by the argument before the variable; an empty one is none.
      {std::nullopt, std::nullopt, std::nullopt, {}, {}, none + "tried X11 (DISPLAY is not set)"},
      {std::nullopt, std::nullopt, std::nullopt, {{"DISPLAY", ""}}, {}, none + "tried X11 (DISPLAY is not set)"},
      {std::nullopt, std::nullopt, std::nullopt, {{"DISPLAY", ":0"}}, {}, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, {{"DISPLAY", ":977"}}, {}, none + "tried X11 display :977 (cannot connect)"},
      {std::nullopt, std::nullopt, std::nullopt, {{"DISPLAY", ":1"}}, {},
       none + "tried X11 display :1 (refused: Invalid MIT-MAGIC-COOKIE-1 key)"},
      {std::nullopt, std::nullopt, ":978", {{"DISPLAY", ":0"}}, {}, none + "tried X11 display :978 (cannot connect)"},
      {std::nullopt, std::nullopt, ":0", {{"DISPLAY", ":977"}}, {}, std::nullopt},
      {"xcb:nograb", std::nullopt, std::nullopt, {}, {}, none + "tried X11 (DISPLAY is not set)"},
      // Qt takes a platform's name in any case.
      {"XCB", std::nullopt, std::nullopt, {{"DISPLAY", ":0"}}, {}, std::nullopt},
      // Wayland: the socket in the runtime folder unless it is a path, and Qt's Wayland plugin.
      {"wayland", std::nullopt, std::nullopt, compositor, {}, std::nullopt},
      {"wayland-egl", std::nullopt, std::nullopt, compositor, {}, std::nullopt},
      {"wayland", std::nullopt, std::nullopt, {{"WAYLAND_DISPLAY", "/run/user/1/wayland-0"}}, {}, std::nullopt},
      {"wayland", std::nullopt, std::nullopt, {{"WAYLAND_SOCKET", "5"}}, {}, std::nullopt},
      {"wayland", std::nullopt, std::nullopt, compositor, {false, {}},
       none + "tried Qt platform wayland (not installed)"},
      {"wayland", std::nullopt, std::nullopt, with(compositor, {{"WAYLAND_DISPLAY", "wayland-1"}}), {},
       none + "tried Wayland display /run/user/1/wayland-1 (cannot connect)"},
      {"wayland", std::nullopt, std::nullopt, {}, {},
       none + "tried Wayland display wayland-0 (XDG_RUNTIME_DIR is not set)"},
      // An empty name is no compositor's, as the client library takes it.
      {"wayland", std::nullopt, std::nullopt, with(compositor, {{"WAYLAND_DISPLAY", ""}}), {},
       none + "tried Wayland display /run/user/1/ (cannot connect)"},
      // The sessions, with no platform named: a GNOME Wayland session without X11 starts on Wayland.
      {std::nullopt, std::nullopt, std::nullopt,
       with(compositor, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}}), {}, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, {},
       none + "tried Wayland display wayland-0 (XDG_RUNTIME_DIR is not set), X11 (DISPLAY is not set)"},
      {std::nullopt, std::nullopt, std::nullopt, {{"XDG_SESSION_TYPE", "x11"}, {"XDG_CURRENT_DESKTOP", "GNOME"}}, {},
       none + "tried X11 (DISPLAY is not set)"},
      // No display needed: the plugin is enough, and needed.
      {"offscreen", std::nullopt, std::nullopt, {}, {}, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "minimal"}}, {}, std::nullopt},
      {"vnc:size=800x600", std::nullopt, std::nullopt, {}, {}, std::nullopt},
      {"bogus", std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "offscreen"}}, {}, none + "tried Qt platform bogus (not installed)"},
      {std::nullopt, std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "Bogus:x=1"}}, {}, none + "tried Qt platform Bogus (not installed)"},
      {"", std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "offscreen"}}, {}, none + "-platform names no platform"},
      {";", std::nullopt, std::nullopt, {}, {}, none + "-platform names no platform"},
      {std::nullopt, std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", ";"}}, {}, none + "no Qt platform is named"},
      // Each entry of a list in turn; the first that can start is enough.
      {std::nullopt, std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "bogus;offscreen"}}, {}, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "xcb;wayland"}, {"XDG_RUNTIME_DIR", "/run/user/1"}}, {},
       std::nullopt},
      {"wayland;xcb", std::nullopt, std::nullopt, {{"DISPLAY", ":0"}}, {false, {}}, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM", "wayland;xcb;bogus"}}, {},
       none + "tried Wayland display wayland-0 (XDG_RUNTIME_DIR is not set), X11 (DISPLAY is not set), Qt platform bogus "
              "(not installed)"},
      {std::nullopt, std::nullopt, std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/1"}},
       {false, {}}, none + "tried Qt platform wayland (not installed), X11 (DISPLAY is not set)"},
      // Where else Qt finds plugins: the platforms folders of QT_PLUGIN_PATH's entries and of the
      // program's folder, and the platform plugin path itself (the argument replacing the variable).
      {"extra", std::nullopt, std::nullopt, {{"QT_PLUGIN_PATH", "/a::/more/plugins"}},
       {true, {{"/more/plugins/platforms", {"Extra"}}}}, std::nullopt},
      {"extra", std::nullopt, std::nullopt, {}, {true, {{"/opt/plexa/bin/platforms", {"extra"}}}}, std::nullopt},
      {"extra", std::nullopt, std::nullopt, {}, {true, {{"/more/plugins", {"extra"}}}},
       none + "tried Qt platform extra (not installed)"},
      {"extra", std::nullopt, std::nullopt, {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/own"}}, {true, {{"/own", {"extra"}}}},
       std::nullopt},
      {"extra", "/own", std::nullopt, {}, {true, {{"/own/platforms", {"extra"}}}}, std::nullopt},
      {"extra", "/other", std::nullopt, {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/own"}}, {true, {{"/own", {"extra"}}}},
       none + "tried Qt platform extra (not installed)"},
      {"wayland", std::nullopt, std::nullopt, with(compositor, {{"QT_PLUGIN_PATH", "/more/plugins"}}),
       {false, {{"/more/plugins/platforms", {"wayland"}}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    const DisplayChoice choice{c.platformArgument, c.pluginPathArgument, c.displayArgument, environmentOf(c.environment)};
    std::string trace = c.platformArgument.value_or("(no argument)");
    for (const auto& [name, value] : c.environment) trace += " " + name + "=" + value;
    EXPECT_EQ(unreachableDisplay(choice, c.machine.probes()), c.line) << trace;
  }
}

// The one platform Qt is started on: the first that can start, with its options.
TEST(DisplayReach, QtStartsOnTheFirstPlatformThatCan) {
  struct Case {
    std::optional<std::string> platformArgument;
    std::map<std::string, std::string> environment;
    std::string platform;
  };
  const std::vector<Case> cases = {
      {std::nullopt, {{"DISPLAY", ":0"}}, "xcb"},
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"XDG_RUNTIME_DIR", "/run/user/1"}},
       "wayland"},
      {std::nullopt, {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/1"}, {"DISPLAY", ":0"}}, "wayland"},
      // The compositor named does not answer: X11, and Qt never hears of Wayland.
      {std::nullopt, {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "/run/user/1"}, {"DISPLAY", ":0"}}, "xcb"},
      {std::nullopt, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, "xcb"},
      {"bogus;xcb:nograb", {{"DISPLAY", ":0"}}, "xcb:nograb"},
      {std::nullopt, {{"QT_QPA_PLATFORM", "bogus;offscreen:fonts=x"}}, "offscreen:fonts=x"},
  };
  for (const Case& c : cases) {
    const DisplayChoice choice{c.platformArgument, std::nullopt, std::nullopt, environmentOf(c.environment)};
    EXPECT_EQ(startableDisplayPlatform(choice, FakeMachine{}.probes()), c.platform) << c.platform;
  }
}

// The machine's own probes, on sockets, files and Qt's plugins made or found here.
TEST(DisplayReach, TheSystemProbesAskTheMachine) {
  char pattern[] = "/tmp/plexa-display-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  const DisplayProbes probes = systemDisplayProbes();

  // A compositor's socket, listening; one that an ended compositor left behind; none.
  const int compositor = test_support::bindLocalTestSocket(folder / "wayland-1", true);
  ASSERT_GE(compositor, 0);
  const int ended = test_support::bindLocalTestSocket(folder / "wayland-2", false);
  ASSERT_GE(ended, 0);
  ::close(ended);
  EXPECT_TRUE(probes.waylandSocketAnswers(folder / "wayland-1"));
  EXPECT_FALSE(probes.waylandSocketAnswers(folder / "wayland-2"));
  EXPECT_FALSE(probes.waylandSocketAnswers(folder / "wayland-3"));
  ::close(compositor);
  // No X server listens at display 977 here.
  EXPECT_EQ(probes.x11ConnectionFailure(":977"), "cannot connect");

  // Qt's own folder, without an application object, and the program's.
  const fs::path qtPlugins = QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath)).toStdString();
  ASSERT_FALSE(qtPlugins.empty());
  EXPECT_EQ(probes.qtPluginFolders, (std::vector<fs::path>{qtPlugins, fs::read_symlink("/proc/self/exe").parent_path()}));

  // A plugin is known by what it declares, not by its file's name: the offscreen platform that
  // these tests run on, copied under another name, beside a plugin of images (another kind) and
  // a file that is no library, named as platforms are.
  const std::vector<std::string> installed = probes.platformPluginNames(qtPlugins / "platforms");
  EXPECT_NE(std::find(installed.begin(), installed.end(), "offscreen"), installed.end());
  const fs::path offscreen = qtPlugins / "platforms" / "libqoffscreen.so";
  const fs::path images = qtPlugins / "imageformats" / "libqgif.so";
  ASSERT_TRUE(fs::exists(offscreen));
  ASSERT_TRUE(fs::exists(images));
  fs::copy_file(offscreen, folder / "libsomething.so");
  fs::copy_file(images, folder / "libqwayland-generic.so");
  std::ofstream(folder / "libqxcb.so") << "not a library";
  EXPECT_EQ(probes.platformPluginNames(folder), std::vector<std::string>{"offscreen"});
  EXPECT_TRUE(probes.platformPluginNames(folder / "missing").empty());
  EXPECT_TRUE(probes.platformPluginNames(folder / "libsomething.so").empty());
  fs::remove_all(folder);
}

// An X server at a display number of its own, as libxcb meets it: it reads each connection's
// setup request, then answers it as told (the last answer for every connection after), counting
// them; connections that ask nothing (whether it listens) are no request. It listens in the
// abstract namespace, which libxcb tries first, at a number with no X server here.
class FakeX11Server {
 public:
  struct Answer {
    enum Kind { hangUp, refuse, accept } kind;
    std::string reason = {};
  };

  explicit FakeX11Server(std::vector<Answer> answers) : answers_(std::move(answers)) {
    for (int number = 7400; number < 8000 && listener_ < 0; ++number) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      if (fs::exists(socket)) continue;
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, socket.c_str(), socket.size());
      const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address),
                 static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socket.size())) == 0 &&
          ::listen(descriptor, 4) == 0) {
        listener_ = descriptor;
        display_ = ":" + std::to_string(number);
      } else {
        ::close(descriptor);
      }
    }
    if (listener_ >= 0) thread_ = std::thread([this] { serve(); });
  }
  ~FakeX11Server() {
    // Wakes the accept.
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    for (int descriptor : open_) ::close(descriptor);
    if (listener_ >= 0) ::close(listener_);
  }
  FakeX11Server(const FakeX11Server&) = delete;
  FakeX11Server& operator=(const FakeX11Server&) = delete;

  // ":N", or empty when no number was free.
  const std::string& display() const { return display_; }
  int requests() const { return requests_; }

 private:
  static bool readAll(int descriptor, std::uint8_t* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
      const ssize_t count = ::read(descriptor, bytes + done, size - done);
      if (count <= 0) return false;
      done += static_cast<std::size_t>(count);
    }
    return true;
  }
  static std::size_t padded(std::size_t size) { return (size + 3) / 4 * 4; }

  void serve() {
    for (int connection; (connection = ::accept(listener_, nullptr, nullptr)) >= 0;) {
      // The request: byte order, protocol version, and the lengths of the authorisation's name
      // and data, which follow.
      std::uint8_t request[12];
      if (!readAll(connection, request, sizeof request)) {
        ::close(connection);
        continue;
      }
      std::uint16_t nameLength = 0;
      std::uint16_t dataLength = 0;
      std::memcpy(&nameLength, request + 6, 2);
      std::memcpy(&dataLength, request + 8, 2);
      std::vector<std::uint8_t> authorisation(padded(nameLength) + padded(dataLength));
      readAll(connection, authorisation.data(), authorisation.size());
      const Answer& answer = answers_[std::min<std::size_t>(requests_++, answers_.size() - 1)];
      // In the client's byte order, this machine's: the status, then the length in 4-byte units
      // of what follows the first 8 bytes.
      std::vector<std::uint8_t> reply(8);
      const auto put16 = [&reply](std::size_t at, std::uint16_t value) { std::memcpy(reply.data() + at, &value, 2); };
      put16(2, 11);
      if (answer.kind == Answer::refuse) {
        reply[1] = static_cast<std::uint8_t>(answer.reason.size());
        reply.insert(reply.end(), answer.reason.begin(), answer.reason.end());
        reply.resize(8 + padded(answer.reason.size()));
      } else if (answer.kind == Answer::accept) {
        // A server without screens or formats: its identifiers, and requests of up to 256 KiB.
        reply[0] = 1;
        reply.resize(40);
        const std::uint32_t base = 0x200000;
        const std::uint32_t mask = 0x1fffff;
        std::memcpy(reply.data() + 12, &base, 4);
        std::memcpy(reply.data() + 16, &mask, 4);
        put16(26, 0xffff);
      }
      put16(6, static_cast<std::uint16_t>((reply.size() - 8) / 4));
      if (answer.kind != Answer::hangUp) (void)!::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      if (answer.kind == Answer::accept) open_.push_back(connection);
      else ::close(connection);
    }
  }

  std::vector<Answer> answers_;
  int listener_ = -1;
  std::string display_;
  std::atomic<int> requests_ = 0;
  std::vector<int> open_;
  std::thread thread_;
};

// What the call writes to standard error.
template <typename Call>
std::string standardErrorDuring(const fs::path& file, Call call) {
  const int saved = ::dup(STDERR_FILENO);
  const int into = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ::dup2(into, STDERR_FILENO);
  call();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(into);
  std::ifstream stream(file);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// A server that refuses the connection says why once, in the line and not on standard error;
// one that hangs up without an answer (resetting) is asked again.
TEST(DisplayReach, TheX11ProbeAsksAResettingServerAgainButNotOneThatRefuses) {
  char pattern[] = "/tmp/plexa-x11-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  // No authorisation of the user's is read.
  std::ofstream(folder / "xauthority").close();
  const char* userAuthority = std::getenv("XAUTHORITY");
  const std::optional<std::string> savedAuthority = userAuthority ? std::optional<std::string>(userAuthority) : std::nullopt;
  ::setenv("XAUTHORITY", (folder / "xauthority").c_str(), 1);

  using Answer = FakeX11Server::Answer;
  const std::string required = "Authorization required, but no authorization protocol specified\n";
  struct Case {
    std::vector<Answer> answers;
    std::optional<std::string> failure;
    int requests;
  };
  const std::vector<Case> cases = {
      {{{Answer::refuse, required}}, "refused: Authorization required, but no authorization protocol specified", 1},
      {{{Answer::refuse, "Invalid MIT-MAGIC-COOKIE-1 key"}}, "refused: Invalid MIT-MAGIC-COOKIE-1 key", 1},
      {{{Answer::hangUp}, {Answer::hangUp}, {Answer::accept}}, std::nullopt, 3},
      {{{Answer::hangUp}, {Answer::refuse, required}}, "refused: Authorization required, but no authorization protocol specified", 2},
      {{{Answer::accept}}, std::nullopt, 1},
  };
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const Case& c = cases[index];
    std::optional<std::string> failure;
    int requests = 0;
    const std::string said = standardErrorDuring(folder / "stderr", [&] {
      FakeX11Server server(c.answers);
      ASSERT_FALSE(server.display().empty());
      failure = systemDisplayProbes().x11ConnectionFailure(server.display());
      requests = server.requests();
    });
    EXPECT_EQ(failure, c.failure) << index;
    EXPECT_EQ(requests, c.requests) << index;
    EXPECT_EQ(said, "") << index;
  }

  if (savedAuthority) ::setenv("XAUTHORITY", savedAuthority->c_str(), 1);
  else ::unsetenv("XAUTHORITY");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace plexa_qt_shared
