#include "crashreport/ReportClient.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "basewerk/UserStateFolder.h"
#include "logging/test_support/RecordingLogHandler.h"
#include "plexa_reports.pb-c.h"

namespace crashreport {
namespace {

const std::string reportTestSecret = "5c0ffee0-secret-never-written";

const std::vector<std::pair<std::string, std::string>> reportTestFacts{
    {"CFBundleShortVersionString", "2.2.0"}, {"CFBundleVersion", "117"}, {"PlexaDistribution", "direct"}};

// A fresh folder for one test's reports, removed afterwards.
struct ReportsFolder {
  ReportsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plexa-reports-XXXXXX").string();
    root = mkdtemp(pattern.data());
    directory = root / "plexa" / "reports";
  }
  ~ReportsFolder() { std::filesystem::remove_all(root); }

  std::vector<std::filesystem::path> files(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    if (!std::filesystem::exists(directory)) return found;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    std::ranges::sort(found);
    return found;
  }

  std::filesystem::path root;
  std::filesystem::path directory;
};

std::vector<std::uint8_t> readReportBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool bytesContain(const std::vector<std::uint8_t>& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

std::vector<std::pair<std::string, std::string>> factsOf(Plexa__Reports__Fact** facts, std::size_t count) {
  std::vector<std::pair<std::string, std::string>> result;
  for (std::size_t index = 0; index < count; ++index) result.emplace_back(facts[index]->key, facts[index]->value);
  return result;
}

TEST(ReportClientTest, ALaunchWritesOneUsageReportWithTheFactsAndNeverTheSecret) {
  ReportsFolder folder;
  logging::test_support::RecordingLogHandlerFactoryScope logs;
  // The clock the client stamps its reports with.
  const auto secondsSinceEpoch = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  const auto startedAt = secondsSinceEpoch();
  {
    ReportClient client({folder.directory, reportTestFacts});
    client.setCountryCode("DE");
    client.start(reportTestSecret, {ReportService::analytics, ReportService::crashReporting});
    EXPECT_TRUE(client.isStarted());
    EXPECT_TRUE(client.handlesFatalSignals());
    // Started once per launch: a second start writes nothing more.
    client.start(reportTestSecret, {ReportService::analytics});
  }

  const auto usage = folder.files("usage-");
  ASSERT_EQ(usage.size(), 1u);
  EXPECT_TRUE(folder.files("crash-").empty());
  EXPECT_EQ(std::filesystem::status(folder.directory).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  const std::vector<std::uint8_t> bytes = readReportBytes(usage[0]);
  EXPECT_FALSE(bytesContain(bytes, reportTestSecret));

  Plexa__Reports__UsageReport* report = plexa__reports__usage_report__unpack(nullptr, bytes.size(), bytes.data());
  ASSERT_NE(report, nullptr);
  EXPECT_STREQ(report->country_code, "DE");
  EXPECT_EQ(factsOf(report->facts, report->n_facts), reportTestFacts);
  ASSERT_EQ(report->n_services, 2u);
  EXPECT_EQ(report->services[0], PLEXA__REPORTS__SERVICE__SERVICE_ANALYTICS);
  EXPECT_EQ(report->services[1], PLEXA__REPORTS__SERVICE__SERVICE_CRASH_REPORTING);
  EXPECT_EQ(report->process_id, getpid());
  // Stamped while the client started, however long that took.
  EXPECT_GE(report->time_seconds, startedAt);
  EXPECT_LE(report->time_seconds, secondsSinceEpoch());
  plexa__reports__usage_report__free_unpacked(report, nullptr);

  const auto entries = logs.record().entries();
  EXPECT_FALSE(entries.empty());
  for (const auto& entry : entries) EXPECT_EQ(entry.message.find(reportTestSecret), std::string::npos) << entry.message;
}

TEST(ReportClientTest, OnlyTheStartedServicesRun) {
  ReportsFolder folder;
  {
    ReportClient crashOnly({folder.directory, reportTestFacts});
    crashOnly.start(reportTestSecret, {ReportService::crashReporting});
    EXPECT_TRUE(crashOnly.handlesFatalSignals());
  }
  EXPECT_TRUE(folder.files("usage-").empty());
  {
    ReportClient usageOnly({folder.directory, reportTestFacts});
    usageOnly.start(reportTestSecret, {ReportService::analytics});
    EXPECT_FALSE(usageOnly.handlesFatalSignals());
  }
  EXPECT_EQ(folder.files("usage-").size(), 1u);
}

// The reports folder is one of the user's own all the way down: a file in its place, a link
// there, or a folder above it of someone else's leave the client without reports, nothing made.
TEST(ReportClientTest, AFolderThatCannotBeMadeOrIsNotTheUsersOwnLeavesTheClientWithoutReports) {
  struct Case {
    const char* name;
    // Makes the tree in the root; answers the sentence said.
    std::function<std::string(const ReportsFolder&, struct stat& theirs)> make;
  };
  const Case cases[] = {
      {"a file where the folder should be",
       [](const ReportsFolder& folder, struct stat&) {
         std::filesystem::create_directories(folder.root / "plexa");
         std::ofstream(folder.directory) << "a file where the folder should be";
         return "The folder “" + folder.directory.string() + "” is not a folder.";
       }},
      {"a link where the folder should be",
       [](const ReportsFolder& folder, struct stat&) {
         std::filesystem::create_directories(folder.root / "plexa" / "elsewhere");
         std::filesystem::create_directory_symlink(folder.root / "plexa" / "elsewhere", folder.directory);
         return "The folder “" + folder.directory.string() + "” is a symbolic link, not a folder.";
       }},
      {"inside another user's folder",
       [](const ReportsFolder& folder, struct stat& theirs) {
         std::filesystem::create_directories(folder.root / "plexa");
         ::stat((folder.root / "plexa").c_str(), &theirs);
         return "The folder “" + (folder.root / "plexa").string() + "” is not yours.";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportsFolder folder;
    struct stat theirs {};
    const std::string said = c.make(folder, theirs);
    basewerk::setFolderOwnerOfForTesting([&theirs](const struct stat& status) {
      return status.st_ino == theirs.st_ino && status.st_dev == theirs.st_dev ? 4242u : status.st_uid;
    });
    // Said as an error: the application's handlers show errors only.
    logging::test_support::RecordingLogHandlerFactoryScope logs(logging::LogLevel::error);
    ReportClient client({folder.directory, reportTestFacts});
    client.start(reportTestSecret, {ReportService::analytics, ReportService::crashReporting});
    // The same folder refused for the same cause again is said once in the process.
    ReportClient again({folder.directory, reportTestFacts});
    again.start(reportTestSecret, {ReportService::analytics});
    basewerk::setFolderOwnerOfForTesting({});
    EXPECT_TRUE(client.isStarted());
    EXPECT_FALSE(client.handlesFatalSignals());
    const auto messages = logs.record().messages("crashreport");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Reports are off. " + said);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.root))
      EXPECT_FALSE(entry.path().filename().string().starts_with("usage-")) << entry.path();
  }
}

TEST(ReportClientTest, TheNewest50ReportsAreKept) {
  ReportsFolder folder;
  std::filesystem::create_directories(folder.directory);
  // 55 older reports, each a minute older than the next, and a file that is no report.
  const auto now = std::filesystem::file_time_type::clock::now();
  for (int index = 0; index < 55; ++index) {
    const auto path = folder.directory / ("crash-" + std::to_string(1000 + index) + "-1.pb");
    std::ofstream(path) << "old";
    std::filesystem::last_write_time(path, now - std::chrono::minutes(60 - index));
  }
  std::ofstream(folder.directory / "notes.txt") << "kept";

  ReportClient client({folder.directory, reportTestFacts});
  client.start(reportTestSecret, {ReportService::analytics});

  const auto crashes = folder.files("crash-");
  EXPECT_EQ(crashes.size(), 49u);
  EXPECT_EQ(crashes.front().filename(), "crash-1006-1.pb");  // the six oldest are gone
  EXPECT_EQ(folder.files("usage-").size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder.directory / "notes.txt"));
}

// Reports choose their home as state and settings do: without an absolute HOME, the home of the
// user's entry.
TEST(ReportClientTest, TheDefaultFolderFollowsTheDataHome) {
  const struct passwd* entry = ::getpwuid(::geteuid());
  ASSERT_TRUE(entry && entry->pw_dir[0] == '/');
  const std::filesystem::path ofTheEntry = entry->pw_dir;
  struct Case {
    const char* dataHome;
    const char* home;
    std::filesystem::path reports;
  };
  const Case cases[] = {
      {"/data/home", "/home/someone", "/data/home/plexa/reports"},
      {"relative", "/home/someone", "/home/someone/.local/share/plexa/reports"},
      {nullptr, nullptr, ofTheEntry / ".local/share/plexa/reports"},
      {nullptr, "relative/home", ofTheEntry / ".local/share/plexa/reports"},
  };
  std::optional<std::string> before[2];
  const char* names[] = {"XDG_DATA_HOME", "HOME"};
  for (int i = 0; i < 2; ++i)
    if (const char* value = std::getenv(names[i])) before[i] = value;
  auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    set("XDG_DATA_HOME", c.dataHome);
    set("HOME", c.home);
    EXPECT_EQ(defaultReportsDirectory(), c.reports);
  }
  for (int i = 0; i < 2; ++i) set(names[i], before[i] ? before[i]->c_str() : nullptr);
}

// The crash happens in a child process; the parent reads what it left.
void crashWithReports(const std::filesystem::path& directory, int signal) {
  ReportClient client({directory, reportTestFacts});
  client.start(reportTestSecret, {ReportService::crashReporting});
  std::raise(signal);
}

TEST(ReportClientDeathTest, AFatalSignalLeavesOneDecodableCrashReportAndStillKillsTheProcess) {
  for (const int signal : {SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(signal);
    ReportsFolder folder;
    EXPECT_EXIT(crashWithReports(folder.directory, signal), testing::KilledBySignal(signal), "");

    const auto crashes = folder.files("crash-");
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_TRUE(folder.files("usage-").empty());
    const std::vector<std::uint8_t> bytes = readReportBytes(crashes[0]);
    EXPECT_FALSE(bytesContain(bytes, reportTestSecret));
    Plexa__Reports__CrashReport* report = plexa__reports__crash_report__unpack(nullptr, bytes.size(), bytes.data());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->signal, signal);
    EXPECT_GT(report->n_return_addresses, 1u);
    EXPECT_EQ(factsOf(report->facts, report->n_facts), reportTestFacts);
    EXPECT_NE(report->process_id, getpid());
    plexa__reports__crash_report__free_unpacked(report, nullptr);
  }
}

}  // namespace
}  // namespace crashreport
