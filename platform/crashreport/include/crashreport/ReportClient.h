#pragma once

// The usage and crash-report client. Local only: it keeps its reports as files in the user's
// data folder and sends nothing anywhere. Started once per launch, first thing after logging:
// with analytics it writes one usage report (time, country code, the application's version
// facts, the services); with crash reporting a fatal signal writes one crash report (time,
// signal, fault address, return addresses, the same facts) before the process dies as it would
// have. The newest 50 reports are kept.
//
// The application secret identifies the application to a report service; this client only holds
// it in memory, for the process's life: it is never logged, written or shown.

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace crashreport {

enum class ReportService { analytics, crashReporting };

// The folder reports go to: "plexa/reports" in the user's data folder (basewerk::userDataFolder:
// an absolute $XDG_DATA_HOME, else ".local/share" in an absolute $HOME, else in the home of the
// user's entry); none when no home can be found.
std::optional<std::filesystem::path> defaultReportsDirectory();

// How many reports the folder keeps, the newest.
inline constexpr std::size_t keptReportCount = 50;

struct ReportClientConfiguration {
  std::filesystem::path reportsDirectory;
  // The application's version facts, in the order reports carry them.
  std::vector<std::pair<std::string, std::string>> facts;
};

class ReportClient {
 public:
  explicit ReportClient(ReportClientConfiguration configuration);
  ReportClient(const ReportClient&) = delete;
  ReportClient& operator=(const ReportClient&) = delete;
  // Puts back the signal handlers it installed.
  ~ReportClient();

  // The two-letter region of the user's locale; set before `start`.
  void setCountryCode(std::string countryCode);

  // Starts the services, once; a later call does nothing. A folder that cannot be made leaves
  // the client without reports (logged, without the secret); the application runs on.
  void start(std::string secret, const std::set<ReportService>& services);

  bool isStarted() const { return started_; }
  bool handlesFatalSignals() const { return handlesFatalSignals_; }

 private:
  void writeUsageReport(const std::set<ReportService>& services) const;
  void installFatalSignalHandlers();
  void removeOldReports() const;

  ReportClientConfiguration configuration_;
  std::string countryCode_;
  std::string secret_;
  bool started_ = false;
  bool handlesFatalSignals_ = false;
};

// The signals a crash report is written for.
inline constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

}  // namespace crashreport
