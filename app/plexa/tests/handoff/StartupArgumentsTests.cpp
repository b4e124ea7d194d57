#include "plexa_app/handoff/StartupNewDocumentRequest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../AppTestSupport.h"
#include "plexa_qt_shared/handoff/test_support/HandoffTestEndpoint.h"

namespace plexa_test_paths {
extern const char* const applicationProgram;
}  // namespace plexa_test_paths

namespace plexa_app {
namespace {

namespace fs = std::filesystem;

using Preset = StartupArguments::Preset;
using Template = StartupArguments::Template;

// The usage names every option and every built-in preset.
TEST(StartupArgumentsTest, TheUsageNamesTheOptionsAndThePresets) {
  const std::string usage = startupUsage();
  EXPECT_TRUE(usage.starts_with("usage: plexa [--new-preset NAME | --new-template FILE] [--] [FILE...]\n")) << usage;
  for (const char* part : {"--new-preset NAME", "universal, grayscale or flowchart", "--new-template FILE",
                           "--new-preset=NAME, --new-template=FILE", "-h, --help",
                           "Qt's own options (-platform, -style, -stylesheet, -session", "1 when the platform Qt would start on",
                           "no display to show windows on", "the template cannot be read",
                           "2 for an option that is neither\nPlexa's nor Qt's", "a preset that is not built in"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
}

TEST(StartupArgumentsTest, CommandLinesAreReadOrAnswered) {
  struct Case {
    std::vector<std::string> arguments;
    std::expected<StartupArguments, StartupArgumentsAnswer> expected;
  };
  const std::string usage = startupUsage();
  const auto help = std::unexpected(StartupArgumentsAnswer{0, usage, ""});
  auto refused = [&usage](const std::string& line) {
    return std::unexpected(StartupArgumentsAnswer{2, "", "plexa: " + line + "\n" + usage});
  };
  auto unknown = [&refused](const std::string& option) { return refused("unknown option '" + option + "'"); };
  const auto emptyTemplate = std::unexpected(StartupArgumentsAnswer{1, "", "plexa: --new-template: the file name is empty\n"});
  auto withQt = [](std::vector<std::filesystem::path> files, std::vector<std::string> qt) {
    StartupArguments arguments{std::move(files), std::nullopt, std::move(qt)};
    return arguments;
  };
  const std::vector<Case> cases{
      {{}, StartupArguments{}},
      {{"a.plexa", "dir/b.plexa", ""}, StartupArguments{{"a.plexa", "dir/b.plexa", ""}, std::nullopt, {}}},
      // Bytes as the system gave them, not decoded.
      {{"caf\xe9.plexa"}, StartupArguments{{fs::path("caf\xe9.plexa")}, std::nullopt, {}}},
      {{"--help"}, help},
      {{"-h"}, help},
      {{"a.plexa", "--new-preset=grayscale", "-h"}, help},
      {{"--hlep"}, unknown("--hlep")},
      {{"-x.plexa"}, unknown("-x.plexa")},
      {{"-"}, unknown("-")},
      // A new-document option's value after "=" or as the next argument, whatever that starts
      // with, as GNU getopt reads it; an empty file name is named.
      {{"--new-preset", "grayscale", "a.plexa"}, StartupArguments{{"a.plexa"}, Preset{"grayscale"}, {}}},
      {{"--new-template", "t.plexa"}, StartupArguments{{}, Template{fs::absolute("t.plexa")}, {}}},
      {{"--new-template"}, refused("option '--new-template' needs a value")},
      {{"a.plexa", "--new-preset"}, refused("option '--new-preset' needs a value")},
      {{"--new-preset", "--help"}, refused("unknown preset '--help'")},
      {{"--new-template", "-x.plexa"}, StartupArguments{{}, Template{fs::absolute("-x.plexa")}, {}}},
      {{"--new-template", "--", "t.plexa"}, StartupArguments{{"t.plexa"}, Template{fs::absolute("--")}, {}}},
      {{"--new-template", ""}, emptyTemplate},
      {{"a.plexa", "--new-template="}, emptyTemplate},
      {{"--new-template=", "--new-template", "t.plexa"}, StartupArguments{{}, Template{fs::absolute("t.plexa")}, {}}},
      {{"--new-template", "", "--new-preset=flowchart"}, refused("--new-preset and --new-template exclude each other")},
      {{"--new-template=", "-h"}, help},
      {{"--new-presets=grayscale"}, unknown("--new-presets=grayscale")},
      {{"--", "--new-preset", "grayscale"}, StartupArguments{{"--new-preset", "grayscale"}, std::nullopt, {}}},
      // Only a built-in preset, as it is spelt; asking for help still answers with the usage.
      {{"--new-preset=sepia"}, refused("unknown preset 'sepia'")},
      {{"--new-preset", "Flowchart"}, refused("unknown preset 'Flowchart'")},
      {{"--new-preset="}, refused("unknown preset ''")},
      {{"--new-preset=sepia", "--help"}, help},
      // The first mistake is named and nothing after it is read.
      {{"a.plexa", "--bogus", "--help"}, unknown("--bogus")},
      // After `--`, every argument is a file, options' spellings too.
      {{"--", "-x.plexa"}, StartupArguments{{"-x.plexa"}, std::nullopt, {}}},
      {{"a.plexa", "--", "--help", "--", "--new-preset=grayscale"},
       StartupArguments{{"a.plexa", "--help", "--", "--new-preset=grayscale"}, std::nullopt, {}}},
      {{"--new-preset=grayscale", "--", "-h"}, StartupArguments{{"-h"}, Preset{"grayscale"}, {}}},
      // A new-document option given again: the last one counts; a template is made absolute.
      {{"a.plexa", "--new-preset=grayscale", "b.plexa"}, StartupArguments{{"a.plexa", "b.plexa"}, Preset{"grayscale"}, {}}},
      {{"--new-preset=sepia", "--new-preset", "flowchart"}, StartupArguments{{}, Preset{"flowchart"}, {}}},
      {{"--new-preset", "flowchart", "--new-preset=sepia"}, refused("unknown preset 'sepia'")},
      {{"--new-template=t.plexa"}, StartupArguments{{}, Template{fs::absolute("t.plexa")}, {}}},
      {{"--new-template=caf\xe9.plexa"}, StartupArguments{{}, Template{fs::absolute("caf\xe9.plexa")}, {}}},
      // The two exclude each other, in either order, wherever they are.
      {{"--new-preset=flowchart", "--new-template=t.plexa"}, refused("--new-preset and --new-template exclude each other")},
      {{"--new-template", "/x/t.plexa", "a.plexa", "--new-preset", "universal"},
       refused("--new-preset and --new-template exclude each other")},
      // Qt's options go to Qt with their values, in their order; never a file.
      {{"-style", "Fusion", "doc.plexa"}, withQt({"doc.plexa"}, {"-style", "Fusion"})},
      {{"-session", "test"}, withQt({}, {"-session", "test"})},
      {{"-platform", "xcb", "-display", ":64", "-geometry", "800x600+0+0", "a.plexa"},
       withQt({"a.plexa"}, {"-platform", "xcb", "-display", ":64", "-geometry", "800x600+0+0"})},
      {{"-platformpluginpath", "/p", "-platformtheme", "gtk3", "-plugin", "evdevtablet", "-qwindowgeometry", "100x100",
        "-qwindowicon", "i.png", "-qwindowtitle", "T", "-stylesheet", "s.qss"},
       withQt({}, {"-platformpluginpath", "/p", "-platformtheme", "gtk3", "-plugin", "evdevtablet", "-qwindowgeometry",
                   "100x100", "-qwindowicon", "i.png", "-qwindowtitle", "T", "-stylesheet", "s.qss"})},
      {{"-reverse", "-widgetcount", "-style=Windows", "-stylesheet=s.qss", "-qmljsdebugger=port:1234"},
       withQt({}, {"-reverse", "-widgetcount", "-style=Windows", "-stylesheet=s.qss", "-qmljsdebugger=port:1234"})},
      // As Qt reads them: the value is the next argument, whatever it looks like.
      {{"-qwindowtitle", "-x.plexa", "--", "-style"}, withQt({"-style"}, {"-qwindowtitle", "-x.plexa"})},
      {{"a.plexa", "-platform"}, refused("option '-platform' needs a value")},
      {{"-session"}, refused("option '-session' needs a value")},
      // With two dashes as Qt takes them, given to Qt with one.
      {{"--platform", "offscreen", "a.plexa"}, withQt({"a.plexa"}, {"-platform", "offscreen"})},
      {{"--display", ":1", "--style", "Fusion", "--stylesheet", "s.qss", "--reverse", "--session", "s", "--qwindowgeometry",
        "1x1", "--style=Windows", "--stylesheet=t.qss", "--widgetcount"},
       withQt({}, {"-display", ":1", "-style", "Fusion", "-stylesheet", "s.qss", "-reverse", "-session", "s",
                   "-qwindowgeometry", "1x1", "-style=Windows", "-stylesheet=t.qss", "-widgetcount"})},
      {{"--qwindowtitle", "--help"}, withQt({}, {"-qwindowtitle", "--help"})},
      {{"a.plexa", "--platform"}, refused("option '--platform' needs a value")},
      // Qt's spellings only: anything else that looks like one of them is refused.
      {{"-style:Fusion"}, unknown("-style:Fusion")},
      {{"-sessionid"}, unknown("-sessionid")},
      {{"--sessionid", "s"}, unknown("--sessionid")},
      {{"---style", "Fusion"}, unknown("---style")},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& argument : c.arguments) line += "[" + argument + "] ";
    const auto parsed = parseStartupArguments(c.arguments);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << line;
    if (parsed) {
      EXPECT_EQ(parsed->files, c.expected->files) << line;
      EXPECT_EQ(parsed->newDocument, c.expected->newDocument) << line;
      EXPECT_EQ(parsed->qtArguments, c.expected->qtArguments) << line;
    } else {
      EXPECT_EQ(parsed.error().status, c.expected.error().status) << line;
      EXPECT_EQ(parsed.error().standardOutput, c.expected.error().standardOutput) << line;
      EXPECT_EQ(parsed.error().standardError, c.expected.error().standardError) << line;
    }
  }
}

// Qt is started on the platform the check chose, alone, and with its other options as given.
TEST(StartupArgumentsTest, QtStartsOnThePlatformChosen) {
  struct Case {
    std::vector<std::string> qtArguments;
    std::vector<std::string> started;
  };
  const std::vector<Case> cases{
      {{}, {"-platform", "xcb"}},
      {{"-platform", "wayland;xcb", "-style", "Fusion"}, {"-style", "Fusion", "-platform", "xcb"}},
      {{"-platform", "bogus", "-reverse", "-platform", ""}, {"-reverse", "-platform", "xcb"}},
      // A value that is spelt as the option stays a value.
      {{"-qwindowtitle", "-platform", "-display", ":1"}, {"-qwindowtitle", "-platform", "-display", ":1", "-platform", "xcb"}},
  };
  for (const Case& c : cases) {
    StartupArguments arguments;
    arguments.qtArguments = c.qtArguments;
    EXPECT_EQ(qtArgumentsStartingOn(arguments, "xcb"), c.started);
  }
}

// The program itself, with no display and no platform chosen, while an application seems to run:
// help, a mistake, a template it cannot read and the missing display are answered at once, each
// with its status, and nothing reaches the running application.
TEST(StartupArgumentsTest, TheProgramAnswersWithoutADisplayOrTheRunningApplication) {
  plexa_app_test::TemporaryFolder folder;
  const fs::path runtime = folder.path() / "runtime";
  fs::create_directories(runtime / "plexa");
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  fs::permissions(runtime / "plexa", fs::perms::owner_all, fs::perm_options::replace);
  // An endpoint that never accepts: a connection would wait in its queue.
  const int endpoint = plexa_qt_shared::test_support::bindLocalTestSocket(runtime / "plexa" / "handoff", true);
  ASSERT_GE(endpoint, 0);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    environment.remove(name);
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString((folder.path() / "config").string()));
  environment.insert("XDG_STATE_HOME", QString::fromStdString((folder.path() / "state").string()));
  environment.insert("XDG_DATA_HOME", QString::fromStdString((folder.path() / "data").string()));

  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string output;
    std::string errors;
    std::optional<std::string> platformVariable = std::nullopt;
  };
  const std::string usage = startupUsage();
  const std::string noDisplay = "plexa: no display to show windows on: tried X11 (DISPLAY is not set)\n";
  const std::string bogus = "plexa: no display to show windows on: tried Qt platform bogus (not installed)";
  fs::create_directories(folder.path() / "folder.plexa");
  // Arguments as bytes: a name that is not UTF-8 is given as the system gives it.
  const std::vector<Case> cases{
      {{"--help"}, 0, usage, ""},
      {{"-h", "a.plexa"}, 0, usage, ""},
      {{"-style", "Fusion", "--help"}, 0, usage, ""},
      {{"a.plexa", "--new-presett=grayscale"}, 2, "", "plexa: unknown option '--new-presett=grayscale'\n" + usage},
      {{"--new-preset", "nosuch"}, 2, "", "plexa: unknown preset 'nosuch'\n" + usage},
      {{"a.plexa", "--new-preset=nosuch"}, 2, "", "plexa: unknown preset 'nosuch'\n" + usage},
      {{"--new-template=t.plexa", "--new-preset=flowchart"}, 2, "",
       "plexa: --new-preset and --new-template exclude each other\n" + usage},
      {{"doc.plexa", "-platform"}, 2, "", "plexa: option '-platform' needs a value\n" + usage},
      {{"--new-template=missing.plexa"}, 1, "",
       "plexa: " + (folder.path() / "missing.plexa").string() + ": cannot read: No such file or directory\n"},
      {{"--new-template=folder.plexa", "-style", "Fusion"}, 1, "",
       "plexa: " + (folder.path() / "folder.plexa").string() + ": cannot read: Is a directory\n"},
      {{}, 1, "", noDisplay},
      {{"-style", "Fusion", "doc.plexa"}, 1, "", noDisplay},
      {{"-session", "test"}, 1, "", noDisplay},
      {{"caf\xe9.plexa"}, 1, "", noDisplay},
      {{"--new-preset=flowchart"}, 1, "", noDisplay},
      {{"--new-preset", "flowchart"}, 1, "", noDisplay},
      // Where Qt's own options send it.
      {{"-display", ":977", "a.plexa"}, 1, "", "plexa: no display to show windows on: tried X11 display :977 (cannot connect)\n"},
      {{"-platform", "wayland", "a.plexa"}, 1, "",
       "plexa: no display to show windows on: tried Wayland display " + (runtime / "wayland-0").string() + " (cannot connect)\n"},
      // A platform that is not installed, by the argument or the variable; each entry of a list.
      {{"-platform", "bogus", "a.plexa"}, 1, "", bogus + "\n"},
      {{"a.plexa"}, 1, "", bogus + "\n", "bogus"},
      {{"-platform", "bogus;xcb"}, 1, "", bogus + ", X11 (DISPLAY is not set)\n", "offscreen"},
      {{"-platform", ""}, 1, "", "plexa: no display to show windows on: -platform names no platform\n", "xcb"},
      {{}, 1, "", "plexa: no display to show windows on: no Qt platform is named\n", ";"},
      {{"--platform", "bogus"}, 1, "", bogus + "\n"},
      {{"--new-template", ""}, 1, "", "plexa: --new-template: the file name is empty\n"},
  };
  for (const Case& c : cases) {
    // Through bash, from a file of NUL-terminated arguments: a QString would decode their bytes.
    std::string line;
    for (const std::string& argument : c.arguments) line += argument + '\0';
    {
      std::ofstream(folder.path() / "arguments", std::ios::binary) << line;
    }
    const QStringList arguments{"-c", "mapfile -d '' -t arguments < \"$1\"; exec \"$2\" \"${arguments[@]}\"", "plexa",
                                QString::fromStdString((folder.path() / "arguments").string()),
                                QString::fromUtf8(plexa_test_paths::applicationProgram)};
    QProcessEnvironment caseEnvironment = environment;
    if (c.platformVariable) caseEnvironment.insert("QT_QPA_PLATFORM", QString::fromStdString(*c.platformVariable));
    QProcess process;
    process.setProcessEnvironment(caseEnvironment);
    process.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    process.start(QStringLiteral("/bin/bash"), arguments);
    ASSERT_TRUE(process.waitForFinished(120'000)) << line;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.status) << line;
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), c.output);
    EXPECT_EQ(process.readAllStandardError().toStdString(), c.errors);
  }

  ::fcntl(endpoint, F_SETFL, ::fcntl(endpoint, F_GETFL) | O_NONBLOCK);
  const int connection = ::accept(endpoint, nullptr, nullptr);
  const int acceptError = errno;
  EXPECT_EQ(connection, -1);
  EXPECT_TRUE(acceptError == EAGAIN || acceptError == EWOULDBLOCK) << acceptError;
  if (connection >= 0) ::close(connection);
  ::close(endpoint);
}

// Platforms that pass the check and then fail as Qt starts them (no device for them here, no
// screen): one line naming the platform and what it said, status 1, no abort and nothing made
// in the user's folders.
TEST(StartupArgumentsTest, APlatformThatFailsAsQtStartsItEndsInOneLine) {
  for (const char* platform : {"eglfs", "minimalegl", "linuxfb"}) {
    SCOPED_TRACE(platform);
    plexa_app_test::TemporaryFolder folder;
    const fs::path runtime = folder.path() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"}) environment.remove(name);
    environment.insert("QT_QPA_PLATFORM", platform);
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    const fs::path home = folder.path() / "home";
    environment.insert("HOME", QString::fromStdString(home.string()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      environment.insert(name, QString::fromStdString((home / name).string()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    process.start(QString::fromUtf8(plexa_test_paths::applicationProgram), {QStringLiteral("doc.plexa")});
    ASSERT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
    const std::string errors = process.readAllStandardError().toStdString();
    const std::string start = std::string("plexa: Qt platform ") + platform + " cannot start: ";
    EXPECT_TRUE(errors.starts_with(start) && errors.size() > start.size() + 1) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(errors.ends_with("\n")) << errors;
    // Only the log, which the program opens first of all.
    EXPECT_TRUE(fs::is_empty(runtime));
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home))
      if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), home));
    EXPECT_EQ(files, std::vector<fs::path>{"XDG_STATE_HOME/plexa/plexa.log"});
  }
}

}  // namespace
}  // namespace plexa_app
