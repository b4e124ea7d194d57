#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QLoggingCategory>
#include <QtGlobal>

#include "AppTestSupport.h"
#include "logging/Logger.h"
#include "plexa_app/logging/ApplicationLogSink.h"
#include "plexa_app/logging/LoggingBootstrap.h"

namespace plexa_app {
namespace {

using plexa_app_test::EnvironmentVariableScope;
using plexa_app_test::TemporaryFolder;
using plexa_app_test::TimeZoneScope;

std::vector<std::string> linesOfFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::stringstream contents;
  contents << stream.rdbuf();
  std::vector<std::string> lines;
  std::string text = contents.str();
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));  // a line cut short
  return lines;
}

unsigned permissionsOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

struct CollectingApplicationSink final : logging::LogSink {
  std::vector<std::string> lines;
  void write(std::string_view line) override { lines.emplace_back(line); }
};

// Restores the factory installed before the test.
class LogHandlerFactoryRestorer {
 public:
  LogHandlerFactoryRestorer() : previous_(logging::setLogHandlerFactory({})) { logging::setLogHandlerFactory(previous_); }
  ~LogHandlerFactoryRestorer() { logging::setLogHandlerFactory(previous_); }

 private:
  logging::LogHandlerFactory previous_;
};

TEST(ApplicationLoggingTests, FactoryMakesHandlersAtErrorWritingTimestampedLines) {
  TimeZoneScope zone("PLX-2");
  auto sink = std::make_shared<CollectingApplicationSink>();
  // 07:05:03.0074 universal time is 09:05:03.0074 two hours ahead.
  auto factory = applicationLogHandlerFactory(sink, [] { return std::timespec{7 * 3600 + 5 * 60 + 3, 7'400'000}; });
  logging::Logger logger("test", factory("test"));
  EXPECT_EQ(logger.logLevel(), logging::LogLevel::error);

  logger.setMetadataValue("k", logging::MetadataValue("v"));
  logger.error("boom");
  logger.setMetadataValue("k", std::nullopt);
  logger.error("boom");
  logger.setMetadataValue("once", logging::MetadataValue("1"));
  logger.setMetadataValue("once", std::nullopt);
  logger.critical("boom");
  logger.warning("below the level");

  ASSERT_EQ(sink->lines.size(), 3u);
  EXPECT_EQ(sink->lines[0], "[09:05:03.007] [test] [error] boom (k=v)\n");
  EXPECT_EQ(sink->lines[1], "[09:05:03.007] [test] [error] boom\n");
  EXPECT_EQ(sink->lines[2], "[09:05:03.007] [test] [critical] boom\n");
}

std::filesystem::path homeOfTheUsersEntry() {
  const struct passwd* entry = ::getpwuid(::geteuid());
  return entry ? std::filesystem::path(entry->pw_dir) : std::filesystem::path();
}

TEST(ApplicationLoggingTests, DefaultLogFileFollowsTheStateHome) {
  struct Case {
    std::optional<std::string> stateHome;
    std::optional<std::string> home;
    std::optional<std::filesystem::path> expected;
  };
  const std::vector<Case> cases = {
      {"/state", "/home/u", "/state/plexa/plexa.log"},
      {std::nullopt, "/home/u", "/home/u/.local/state/plexa/plexa.log"},
      {"", "/home/u", "/home/u/.local/state/plexa/plexa.log"},
      {"relative/state", "/home/u", "/home/u/.local/state/plexa/plexa.log"},
      // Never relative, never a shared folder: the home of the user's entry.
      {std::nullopt, std::nullopt, homeOfTheUsersEntry() / ".local/state/plexa/plexa.log"},
      {std::nullopt, "relative/home", homeOfTheUsersEntry() / ".local/state/plexa/plexa.log"},
  };
  for (const Case& testCase : cases) {
    EnvironmentVariableScope stateHome("XDG_STATE_HOME", testCase.stateHome);
    EnvironmentVariableScope home("HOME", testCase.home);
    EXPECT_EQ(ApplicationLogSink::defaultLogFile(), testCase.expected)
        << testCase.stateHome.value_or("(unset)") << " " << testCase.home.value_or("(unset)");
  }
}

TEST(ApplicationLoggingTests, LinesOfEightThreadsStayWholeInThePrivateFileAndOnStandardError) {
  TemporaryFolder folder;
  EnvironmentVariableScope stateHome("XDG_STATE_HOME", (folder.path() / "state").string());
  const std::filesystem::path standardErrorFile = folder.path() / "stderr";
  const int standardError = ::open(standardErrorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  ASSERT_GE(standardError, 0);

  constexpr int threadCount = 8;
  constexpr int linesPerThread = 1000;
  {
    auto sink = std::make_shared<ApplicationLogSink>(ApplicationLogSink::defaultLogFile(), standardError);
    ASSERT_TRUE(sink->hasLogFile());
    auto factory = applicationLogHandlerFactory(sink);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
      threads.emplace_back([&, thread] {
        logging::Logger logger("app.plexa.thread" + std::to_string(thread), factory("app.plexa.thread"));
        logger.setMetadataValue("thread", logging::MetadataValue(std::to_string(thread)));
        for (int line = 0; line < linesPerThread; ++line)
          logger.error("message " + std::to_string(line) + " " + std::string(64, 'x'));
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  ::close(standardError);

  const std::filesystem::path logFile = folder.path() / "state" / "plexa" / "plexa.log";
  EXPECT_EQ(permissionsOf(logFile), 0600u);
  EXPECT_EQ(permissionsOf(logFile.parent_path()), 0700u);
  const std::regex wholeLine(R"(^\[\d\d:\d\d:\d\d\.\d\d\d\] \[app\.plexa\.thread\] \[error\] message (\d+) x{64} \(thread=(\d)\)$)");
  for (const auto& file : {logFile, standardErrorFile}) {
    const std::vector<std::string> lines = linesOfFile(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(threadCount * linesPerThread)) << file;
    std::set<std::pair<int, int>> seen;
    for (const std::string& line : lines) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(line, match, wholeLine)) << file << ": " << line;
      seen.emplace(std::stoi(match[2]), std::stoi(match[1]));
    }
    EXPECT_EQ(seen.size(), lines.size()) << file;
  }
}

TEST(ApplicationLoggingTests, AFileOverOneMebibyteAtStartMovesAsideAndAWideFileBecomesPrivate) {
  TemporaryFolder folder;
  const std::filesystem::path logFile = folder.path() / "plexa" / "plexa.log";
  std::filesystem::create_directories(logFile.parent_path());
  {
    std::ofstream big(logFile, std::ios::binary);
    big << std::string(ApplicationLogSink::rotationSize + 1, 'o');
  }
  ::chmod(logFile.c_str(), 0644);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  {
    ApplicationLogSink sink(logFile, devNull);
    sink.write("fresh\n");
  }
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "plexa" / "plexa.log.1"), ApplicationLogSink::rotationSize + 1);
  EXPECT_EQ(linesOfFile(logFile), std::vector<std::string>{"fresh"});
  EXPECT_EQ(permissionsOf(logFile), 0600u);

  // Exactly the limit stays where it is.
  {
    std::ofstream limit(logFile, std::ios::binary | std::ios::trunc);
    limit << std::string(ApplicationLogSink::rotationSize, 'o');
  }
  { ApplicationLogSink sink(logFile, devNull); }
  EXPECT_EQ(std::filesystem::file_size(logFile), ApplicationLogSink::rotationSize);
  ::close(devNull);
}

TEST(ApplicationLoggingTests, AnUnopenableFileLeavesStandardErrorAlone) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "blocker") << "a file where the folder should be";
  const std::filesystem::path standardErrorFile = folder.path() / "stderr";
  const int standardError = ::open(standardErrorFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  {
    ApplicationLogSink sink(folder.path() / "blocker" / "plexa" / "plexa.log", standardError);
    EXPECT_FALSE(sink.hasLogFile());
    sink.write("still shown\n");
  }
  ::close(standardError);
  // The file in the way is named.
  const std::filesystem::path blocked = folder.path() / "blocker" / "plexa";
  EXPECT_EQ(linesOfFile(standardErrorFile),
            (std::vector<std::string>{"The log “" + (blocked / "plexa.log").string() + "” is not kept: the folder “" +
                                          (folder.path() / "blocker").string() + "” is not a folder.",
                                      "still shown"}));
}

TEST(ApplicationLoggingTests, BootstrapInstallsTheApplicationHandlerForLaterLoggers) {
  TemporaryFolder folder;
  EnvironmentVariableScope stateHome("XDG_STATE_HOME", folder.path().string());
  LogHandlerFactoryRestorer restorer;
  bootstrapLoggingSystem();
  auto handler = logging::makeLogHandler("app.plexa.Later");
  auto* custom = dynamic_cast<logging::CustomLogHandler*>(handler.get());
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->label(), "app.plexa.Later");
  EXPECT_EQ(custom->logLevel(), logging::LogLevel::error);
  EXPECT_TRUE(custom->metadata().empty());
  custom->log(logging::LogLevel::error, "into the file", nullptr, std::source_location::current());
  const auto lines = linesOfFile(folder.path() / "plexa" / "plexa.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[app.plexa.Later] [error] into the file"), std::string::npos);
}

// A start given up on is said on standard error in the program's own line: the log file gets it
// in the log's form, and standard error no second time.
TEST(ApplicationLoggingTests, AStartupFailureGoesToTheLogFileAlone) {
  TemporaryFolder folder;
  const std::filesystem::path standardErrorFile = folder.path() / "stderr";
  const int standardError = ::open(standardErrorFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  {
    ApplicationLogSink sink(folder.path() / "own" / "plexa.log", standardError);
    sink.writeToLogFile("only in the file\n");
  }
  ::close(standardError);
  EXPECT_EQ(linesOfFile(folder.path() / "own" / "plexa.log"), std::vector<std::string>{"only in the file"});
  EXPECT_TRUE(linesOfFile(standardErrorFile).empty());

  EnvironmentVariableScope stateHome("XDG_STATE_HOME", folder.path().string());
  LogHandlerFactoryRestorer restorer;
  bootstrapLoggingSystem();
  logStartupFailure("Qt platform wayland cannot start: The Wayland connection broke. Did the Wayland compositor die?");
  const std::vector<std::string> lines = linesOfFile(folder.path() / "plexa" / "plexa.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(^\[\d\d:\d\d:\d\d\.\d\d\d\] \[org\.plexa\.Plexa\.Plexa\.startup\] )"
                                                    R"(\[critical\] Qt platform wayland cannot start: The Wayland )"
                                                    R"(connection broke\. Did the Wayland compositor die\?$)")))
      << lines[0];
}

Q_LOGGING_CATEGORY(qtTestCategory, "qt.test.platform")

// Qt's warnings and worse reach the application's sink on one line each, with their category
// as Qt prints it; its debug and info notices do not.
TEST(ApplicationLoggingTests, QtsWarningsGoThroughTheApplicationsHandler) {
  TimeZoneScope zone("PLX-2");
  auto sink = std::make_shared<CollectingApplicationSink>();
  LogHandlerFactoryRestorer restorer;
  logging::setLogHandlerFactory(applicationLogHandlerFactory(sink, [] { return std::timespec{7 * 3600, 0}; }));
  routeQtMessagesToLogging();
  qDebug("a debug notice");
  qInfo("an info notice");
  qWarning("QApplication: invalid style override 'nosuch' passed, ignoring it.\n\tAvailable styles: Windows, Fusion");
  qCWarning(qtTestCategory, "could not connect to display");
  qCritical("a critical message\n");
  qInstallMessageHandler(nullptr);

  EXPECT_EQ(sink->lines,
            (std::vector<std::string>{
                "[09:00:00.000] [org.plexa.Plexa.Plexa.qt] [warning] QApplication: invalid style override 'nosuch' passed, "
                "ignoring it. Available styles: Windows, Fusion\n",
                "[09:00:00.000] [org.plexa.Plexa.Plexa.qt] [warning] qt.test.platform: could not connect to display\n",
                "[09:00:00.000] [org.plexa.Plexa.Plexa.qt] [error] a critical message\n"}));
}

// Plexa's folder refused (a symbolic link, another user's open to all): nothing is written in it or
// through it, and standard error says once why there is no log. A log file that is not the user's
// own regular file with one name (a link, another user's, a second name of another file) is
// replaced, never written into.
TEST(ApplicationLoggingTests, ALogWhereSomeoneElseCouldReadItIsNeverWritten) {
  struct Case {
    const char* name;
    // Makes the folder or the file so; false when only root can.
    std::function<bool(const std::filesystem::path& plexa, const std::filesystem::path& elsewhere)> make;
    // The folder refused, in the line said; empty: the log is replaced.
    std::string refused;
  };
  // The log's name made a symbolic link to, or a second name of, a file elsewhere.
  auto logNamingAFileElsewhere = [](const std::filesystem::path& plexa, const std::filesystem::path& elsewhere,
                                    bool symbolic) {
    std::filesystem::create_directory(plexa);
    std::ofstream(elsewhere / "kept") << "theirs\n";
    if (symbolic)
      std::filesystem::create_symlink(elsewhere / "kept", plexa / "plexa.log");
    else
      std::filesystem::create_hard_link(elsewhere / "kept", plexa / "plexa.log");
    return true;
  };
  const std::vector<Case> cases = {
      {"Plexa's folder a link",
       [](const std::filesystem::path& plexa, const std::filesystem::path& elsewhere) {
         std::filesystem::create_directory_symlink(elsewhere, plexa);
         return true;
       },
       "is a symbolic link, not a folder"},
      {"Plexa's folder another user's, open to all, with their log",
       [](const std::filesystem::path& plexa, const std::filesystem::path& elsewhere) {
         if (::geteuid() != 0) return false;
         std::filesystem::create_directory(plexa);
         std::ofstream(plexa / "plexa.log") << "theirs\n";
         std::filesystem::create_hard_link(plexa / "plexa.log", elsewhere / "kept");
         return ::chown(plexa.c_str(), 4242, 4343) == 0 && ::chmod(plexa.c_str(), 0777) == 0 &&
                ::chown((plexa / "plexa.log").c_str(), 4242, 4343) == 0 && ::chmod((plexa / "plexa.log").c_str(), 0666) == 0;
       },
       "is not yours"},
      {"the log a link", [&](auto& plexa, auto& elsewhere) { return logNamingAFileElsewhere(plexa, elsewhere, true); }, ""},
      {"the log a second name of another file",
       [&](auto& plexa, auto& elsewhere) { return logNamingAFileElsewhere(plexa, elsewhere, false); }, ""},
      {"the log another user's, left in a folder open to all",
       [](const std::filesystem::path& plexa, const std::filesystem::path&) {
         if (::geteuid() != 0) return false;
         std::filesystem::create_directory(plexa);
         std::ofstream(plexa / "plexa.log") << "theirs\n";
         return ::chmod(plexa.c_str(), 0777) == 0 && ::chown((plexa / "plexa.log").c_str(), 4242, 4343) == 0 &&
                ::chmod((plexa / "plexa.log").c_str(), 0666) == 0;
       },
       ""},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    TemporaryFolder folder;
    const std::filesystem::path plexa = folder.path() / "plexa";
    const std::filesystem::path elsewhere = folder.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    if (!testCase.make(plexa, elsewhere)) {
      std::cout << "[  SKIPPED ] " << testCase.name << ": only root may give a file to another user\n";
      continue;
    }
    auto namesIn = [](const std::filesystem::path& folder) {
      std::set<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
      return names;
    };
    const std::set<std::string> elsewhereBefore = namesIn(elsewhere);
    // What was planted at the log's name, held open to be read after.
    std::ifstream planted(plexa / "plexa.log");
    const std::filesystem::path standardErrorFile = folder.path() / "stderr";
    const int standardError = ::open(standardErrorFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(standardError, 0);
    {
      ApplicationLogSink sink(plexa / "plexa.log", standardError);
      EXPECT_EQ(sink.hasLogFile(), testCase.refused.empty());
      sink.write("root's line\n");
    }
    ::close(standardError);

    std::vector<std::string> said = {"root's line"};
    if (!testCase.refused.empty())
      said.insert(said.begin(), "The log “" + (plexa / "plexa.log").string() + "” is not kept: the folder “" +
                                    plexa.string() + "” " + testCase.refused + ".");
    EXPECT_EQ(linesOfFile(standardErrorFile), said);
    // Whatever was planted still holds only its own lines.
    if (planted) {
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(planted), {}), "theirs\n");
    }
    EXPECT_EQ(namesIn(elsewhere), elsewhereBefore);
    if (testCase.refused.empty()) {
      struct stat status {};
      ASSERT_EQ(::lstat((plexa / "plexa.log").c_str(), &status), 0);
      EXPECT_TRUE(S_ISREG(status.st_mode));
      EXPECT_EQ(status.st_uid, ::geteuid());
      EXPECT_EQ(status.st_nlink, 1u);
      EXPECT_EQ(status.st_mode & 07777, 0600u);
      EXPECT_EQ(linesOfFile(plexa / "plexa.log"), std::vector<std::string>{"root's line"});
      EXPECT_EQ(permissionsOf(plexa) & 022, 0u);
    }
  }
}

}  // namespace
}  // namespace plexa_app
