#include "basewerk/UserStateFolder.h"
#include "crashreport/ReportClient.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <system_error>

#include "logging/Logger.h"
#include "plexa_reports.pb-c.h"

namespace crashreport {

namespace {

// Made per message: the client logs a line or two per launch, and each line goes to the
// handler installed at that moment.
logging::Logger reportClientLogger() { return logging::Logger("crashreport"); }

// --- Report files ---------------------------------------------------------------------------

constexpr char usageReportPrefix[] = "usage-";
constexpr char crashReportPrefix[] = "crash-";
constexpr char reportExtension[] = ".pb";

bool isReportFileName(const std::string& name) {
  return (name.starts_with(usageReportPrefix) || name.starts_with(crashReportPrefix)) && name.ends_with(reportExtension);
}

// Writes `bytes` as `name` in the folder open at `directory`: first under a temporary name, then
// renamed, so a reader never sees half a report. Only async-signal-safe calls: the crash handler
// uses it too.
bool writeReportFile(int directory, const char* name, const char* temporaryName, const std::uint8_t* bytes,
                     std::size_t size) {
  const int file = openat(directory, temporaryName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) return false;
  std::size_t written = 0;
  while (written < size) {
    const ssize_t result = write(file, bytes + written, size - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) break;
    written += static_cast<std::size_t>(result);
  }
  close(file);
  if (written != size || renameat(directory, temporaryName, directory, name) != 0) {
    unlinkat(directory, temporaryName, 0);
    return false;
  }
  return true;
}

// Appends the decimal digits of `value` at `out`; returns the end. No library call: the crash
// handler names its file with it.
char* appendDecimal(char* out, std::uint64_t value) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* appendText(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

// "<prefix><seconds>-<pid>.pb" and the same with ".part" for the temporary name.
void makeReportFileNames(const char* prefix, std::int64_t seconds, pid_t pid, char (&name)[64],
                         char (&temporaryName)[72]) {
  char* end = appendText(name, prefix);
  end = appendDecimal(end, static_cast<std::uint64_t>(std::max<std::int64_t>(seconds, 0)));
  *end++ = '-';
  end = appendDecimal(end, static_cast<std::uint64_t>(pid));
  end = appendText(end, reportExtension);
  *end = '\0';
  char* temporaryEnd = appendText(temporaryName, name);
  temporaryEnd = appendText(temporaryEnd, ".part");
  *temporaryEnd = '\0';
}

// The facts as the messages carry them; the strings stay owned by the configuration.
struct FactMessages {
  explicit FactMessages(const std::vector<std::pair<std::string, std::string>>& facts) : messages(facts.size()) {
    for (std::size_t index = 0; index < facts.size(); ++index) {
      plexa__reports__fact__init(&messages[index]);
      messages[index].key = const_cast<char*>(facts[index].first.c_str());
      messages[index].value = const_cast<char*>(facts[index].second.c_str());
      pointers.push_back(&messages[index]);
    }
  }
  std::vector<Plexa__Reports__Fact> messages;
  std::vector<Plexa__Reports__Fact*> pointers;
};

// --- The crash handler's state ------------------------------------------------------------

constexpr std::size_t crashReturnAddressCapacity = 64;
constexpr std::size_t crashReportBufferSize = 64 * 1024;
constexpr std::size_t crashAlternateStackSize = 64 * 1024;

// Everything the handler needs, made before any signal can arrive: the handler itself only
// reads it, computes, and calls async-signal-safe functions.
struct CrashHandlerState {
  explicit CrashHandlerState(const std::vector<std::pair<std::string, std::string>>& facts) : factMessages(facts) {}
  int directory = -1;
  FactMessages factMessages;
  std::unique_ptr<std::uint8_t[]> buffer = std::make_unique<std::uint8_t[]>(crashReportBufferSize);
  std::unique_ptr<std::uint8_t[]> alternateStack;
  struct sigaction previousActions[std::size(fatalSignals)] = {};
};

std::atomic<CrashHandlerState*> currentCrashHandlerState{nullptr};

void writeCrashReport(const CrashHandlerState& state, int signal, const siginfo_t* info) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  void* frames[crashReturnAddressCapacity];
  const int frameCount = backtrace(frames, static_cast<int>(crashReturnAddressCapacity));
  std::uint64_t addresses[crashReturnAddressCapacity];
  for (int index = 0; index < frameCount; ++index) addresses[index] = reinterpret_cast<std::uintptr_t>(frames[index]);

  Plexa__Reports__CrashReport report;
  plexa__reports__crash_report__init(&report);
  report.time_seconds = now.tv_sec;
  report.signal = signal;
  report.signal_code = info != nullptr ? info->si_code : 0;
  report.fault_address = info != nullptr ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
  report.n_return_addresses = frameCount > 0 ? static_cast<std::size_t>(frameCount) : 0;
  report.return_addresses = addresses;
  report.n_facts = state.factMessages.pointers.size();
  report.facts = const_cast<Plexa__Reports__Fact**>(state.factMessages.pointers.data());
  report.process_id = getpid();
  // Facts too long for the buffer are left out rather than the report.
  if (protobuf_c_message_get_packed_size(&report.base) > crashReportBufferSize) {
    report.n_facts = 0;
    report.facts = nullptr;
  }
  const std::size_t size = protobuf_c_message_pack(&report.base, state.buffer.get());

  char name[64];
  char temporaryName[72];
  makeReportFileNames(crashReportPrefix, now.tv_sec, getpid(), name, temporaryName);
  writeReportFile(state.directory, name, temporaryName, state.buffer.get(), size);
}

void handleFatalSignal(int signal, siginfo_t* info, void*) {
  // One report, even when writing it faults or another thread crashes meanwhile.
  static std::atomic<bool> reporting{false};
  const CrashHandlerState* state = currentCrashHandlerState.load();
  if (state != nullptr && !reporting.exchange(true)) writeCrashReport(*state, signal, info);
  // Dies as the signal would have killed it: default action, then the signal again (delivered
  // when this handler returns, or at once for a raised one).
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  raise(signal);
}

}  // namespace

std::optional<std::filesystem::path> defaultReportsDirectory() {
  const std::filesystem::path data = basewerk::userDataFolder();
  if (data.empty()) return std::nullopt;
  return data / "plexa" / "reports";
}

ReportClient::ReportClient(ReportClientConfiguration configuration) : configuration_(std::move(configuration)) {}

ReportClient::~ReportClient() {
  if (!handlesFatalSignals_) return;
  CrashHandlerState* state = currentCrashHandlerState.exchange(nullptr);
  if (state == nullptr) return;
  for (std::size_t index = 0; index < std::size(fatalSignals); ++index)
    sigaction(fatalSignals[index], &state->previousActions[index], nullptr);
  if (state->alternateStack) {
    stack_t disabled{};
    disabled.ss_flags = SS_DISABLE;
    sigaltstack(&disabled, nullptr);
  }
  if (state->directory >= 0) close(state->directory);
  delete state;
}

void ReportClient::setCountryCode(std::string countryCode) { countryCode_ = std::move(countryCode); }

void ReportClient::start(std::string secret, const std::set<ReportService>& services) {
  if (started_) return;
  started_ = true;
  secret_ = std::move(secret);

  // One of Plexa's own folders: the user's all the way down, made only the user may enter it,
  // never through someone else's link or inside someone else's folder.
  if (std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> own =
          basewerk::openOwnFolder(configuration_.reportsDirectory, true, 077);
      !own) {
    // Said where the application shows its errors: no report is kept this run. A folder refused
    // for Plexa's other uses too was said already.
    if (basewerk::isFirstToSay(own.error())) reportClientLogger().error("Reports are off. " + own.error().sentence());
    return;
  }
  if (services.contains(ReportService::crashReporting)) installFatalSignalHandlers();
  if (services.contains(ReportService::analytics)) writeUsageReport(services);
  removeOldReports();
  reportClientLogger().info(std::string("Usage reports ") +
                            (services.contains(ReportService::analytics) ? "on" : "off") + ", crash reports " +
                            (handlesFatalSignals_ ? "on" : "off") + ", in " + configuration_.reportsDirectory.string() +
                            ".");
}

void ReportClient::writeUsageReport(const std::set<ReportService>& services) const {
  const FactMessages facts(configuration_.facts);
  std::vector<Plexa__Reports__Service> serviceValues;
  for (const ReportService service : services)
    serviceValues.push_back(service == ReportService::analytics ? PLEXA__REPORTS__SERVICE__SERVICE_ANALYTICS
                                                                : PLEXA__REPORTS__SERVICE__SERVICE_CRASH_REPORTING);
  Plexa__Reports__UsageReport report;
  plexa__reports__usage_report__init(&report);
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  report.time_seconds = now;
  report.country_code = const_cast<char*>(countryCode_.c_str());
  report.n_facts = facts.pointers.size();
  report.facts = const_cast<Plexa__Reports__Fact**>(facts.pointers.data());
  report.n_services = serviceValues.size();
  report.services = serviceValues.data();
  report.process_id = getpid();
  std::vector<std::uint8_t> bytes(protobuf_c_message_get_packed_size(&report.base));
  protobuf_c_message_pack(&report.base, bytes.data());

  const int directory = open(configuration_.reportsDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  char name[64];
  char temporaryName[72];
  makeReportFileNames(usageReportPrefix, now, getpid(), name, temporaryName);
  if (!writeReportFile(directory, name, temporaryName, bytes.data(), bytes.size()))
    reportClientLogger().warning(std::string("The usage report could not be written: ") + std::strerror(errno) + ".");
  close(directory);
}

void ReportClient::installFatalSignalHandlers() {
  auto state = std::make_unique<CrashHandlerState>(configuration_.facts);
  state->directory = open(configuration_.reportsDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (state->directory < 0) return;
  // backtrace() loads its unwinder on first use, which must not happen inside the handler.
  void* warmUp[1];
  backtrace(warmUp, 1);
  // A stack overflow leaves no stack for the handler: it runs on a stack of its own, unless one
  // is installed already.
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    state->alternateStack = std::make_unique<std::uint8_t[]>(crashAlternateStackSize);
    stack_t stack{};
    stack.ss_sp = state->alternateStack.get();
    stack.ss_size = crashAlternateStackSize;
    if (sigaltstack(&stack, nullptr) != 0) state->alternateStack.reset();
  }
  currentCrashHandlerState.store(state.get());
  struct sigaction action {};
  action.sa_sigaction = handleFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t index = 0; index < std::size(fatalSignals); ++index)
    sigaction(fatalSignals[index], &action, &state->previousActions[index]);
  state.release();
  handlesFatalSignals_ = true;
}

void ReportClient::removeOldReports() const {
  struct ReportFile {
    std::filesystem::path path;
    std::filesystem::file_time_type modified;
  };
  std::vector<ReportFile> reports;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(configuration_.reportsDirectory, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!entry->is_regular_file() || !isReportFileName(entry->path().filename().string())) continue;
    std::error_code timeError;
    const auto modified = entry->last_write_time(timeError);
    if (!timeError) reports.push_back({entry->path(), modified});
  }
  if (reports.size() <= keptReportCount) return;
  // Newest first; among equal times the later name first.
  std::ranges::sort(reports, [](const ReportFile& left, const ReportFile& right) {
    return left.modified != right.modified ? left.modified > right.modified : left.path > right.path;
  });
  for (std::size_t index = keptReportCount; index < reports.size(); ++index) {
    std::error_code removeError;
    std::filesystem::remove(reports[index].path, removeError);
  }
}

}  // namespace crashreport
