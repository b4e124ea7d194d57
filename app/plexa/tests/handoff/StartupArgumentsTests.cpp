#include "plexa_app/handoff/StartupNewDocumentRequest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <filesystem>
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
  EXPECT_TRUE(usage.starts_with("usage: plexa [--new-preset=NAME | --new-template=FILE] [--] [FILE...]\n")) << usage;
  for (const char* part : {"--new-preset=NAME", "universal, grayscale or flowchart", "--new-template=FILE", "-h, --help",
                           "2 for an unknown option"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
}

TEST(StartupArgumentsTest, CommandLinesAreReadOrAnswered) {
  struct Case {
    std::vector<std::string> arguments;
    std::expected<StartupArguments, StartupArgumentsAnswer> expected;
  };
  const std::string usage = startupUsage();
  const auto help = std::unexpected(StartupArgumentsAnswer{0, usage, ""});
  auto unknown = [&usage](const std::string& option) {
    return std::unexpected(StartupArgumentsAnswer{2, "", "plexa: unknown option '" + option + "'\n" + usage});
  };
  const std::vector<Case> cases{
      {{}, StartupArguments{}},
      {{"a.plexa", "dir/b.plexa", ""}, StartupArguments{{"a.plexa", "dir/b.plexa", ""}, std::nullopt}},
      // Bytes as the system gave them, not decoded.
      {{"caf\xe9.plexa"}, StartupArguments{{fs::path("caf\xe9.plexa")}, std::nullopt}},
      {{"--help"}, help},
      {{"-h"}, help},
      {{"a.plexa", "--new-preset=grayscale", "-h"}, help},
      {{"--hlep"}, unknown("--hlep")},
      {{"-x.plexa"}, unknown("-x.plexa")},
      {{"-"}, unknown("-")},
      // No value of the option's own: `--new-preset NAME` is not its spelling.
      {{"--new-preset", "grayscale"}, unknown("--new-preset")},
      {{"--new-template"}, unknown("--new-template")},
      // The first mistake is named and nothing after it is read.
      {{"a.plexa", "--bogus", "--help"}, unknown("--bogus")},
      // After `--`, every argument is a file, options' spellings too.
      {{"--", "-x.plexa"}, StartupArguments{{"-x.plexa"}, std::nullopt}},
      {{"a.plexa", "--", "--help", "--", "--new-preset=grayscale"},
       StartupArguments{{"a.plexa", "--help", "--", "--new-preset=grayscale"}, std::nullopt}},
      {{"--new-preset=grayscale", "--", "-h"}, StartupArguments{{"-h"}, Preset{"grayscale"}}},
      // The options as before: the last new-document option wins; a template is made absolute.
      {{"a.plexa", "--new-preset=grayscale", "b.plexa"}, StartupArguments{{"a.plexa", "b.plexa"}, Preset{"grayscale"}}},
      {{"--new-preset=sepia"}, StartupArguments{{}, Preset{"sepia"}}},
      {{"--new-preset=flowchart", "--new-template=t.plexa"}, StartupArguments{{}, Template{fs::absolute("t.plexa")}}},
      {{"--new-template=/x/t.plexa", "--new-preset=universal"}, StartupArguments{{}, Preset{"universal"}}},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& argument : c.arguments) line += "[" + argument + "] ";
    const auto parsed = parseStartupArguments(c.arguments);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << line;
    if (parsed) {
      EXPECT_EQ(parsed->files, c.expected->files) << line;
      EXPECT_EQ(parsed->newDocument, c.expected->newDocument) << line;
    } else {
      EXPECT_EQ(parsed.error().status, c.expected.error().status) << line;
      EXPECT_EQ(parsed.error().standardOutput, c.expected.error().standardOutput) << line;
      EXPECT_EQ(parsed.error().standardError, c.expected.error().standardError) << line;
    }
  }
}

// The program itself, with no display and no platform chosen, while an application seems to run:
// help and a mistake are answered at once, and nothing reaches the running application.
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
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString((folder.path() / "config").string()));
  environment.insert("XDG_STATE_HOME", QString::fromStdString((folder.path() / "state").string()));
  environment.insert("XDG_DATA_HOME", QString::fromStdString((folder.path() / "data").string()));

  struct Case {
    QStringList arguments;
    int status;
    std::string output;
    std::string errors;
  };
  const std::string usage = startupUsage();
  const std::vector<Case> cases{
      {{"--help"}, 0, usage, ""},
      {{"-h", "a.plexa"}, 0, usage, ""},
      {{"a.plexa", "--new-presett=grayscale"}, 2, "", "plexa: unknown option '--new-presett=grayscale'\n" + usage},
  };
  for (const Case& c : cases) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    process.start(QString::fromUtf8(plexa_test_paths::applicationProgram), c.arguments);
    ASSERT_TRUE(process.waitForFinished(120'000)) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.status) << c.arguments.join(' ').toStdString();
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

}  // namespace
}  // namespace plexa_app
