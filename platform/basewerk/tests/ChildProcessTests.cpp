#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "basewerk/ChildProcess.h"

namespace {

// Whether a line of /proc/PID/status that holds a set of signals ("SigBlk:\t0000…", in hex)
// holds `signal`.
bool statusSignalSetHolds(pid_t process, const std::string& field, int signal) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return ((std::stoull(line.substr(field.size() + 1), nullptr, 16) >> (signal - 1)) & 1) != 0;
  ADD_FAILURE() << "no " << field << " for " << process;
  return false;
}

void endChild(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// Blocks and ignores two signals for the length of a test, as an application may, and reads its
// standard input from a file of its own, so that a child's reading from /dev/null tells.
class ParentSignals {
 public:
  ParentSignals() {
    input_ = std::filesystem::temp_directory_path() / ("child-process-input-" + std::to_string(::getpid()));
    std::ofstream{input_};
    savedInput_ = ::dup(STDIN_FILENO);
    const int file = ::open(input_.c_str(), O_RDONLY | O_CLOEXEC);
    ::dup2(file, STDIN_FILENO);
    ::close(file);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ::sigprocmask(SIG_BLOCK, &blocked, &mask_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGUSR2, &ignore, &usr2_);
  }
  ~ParentSignals() {
    ::sigaction(SIGUSR2, &usr2_, nullptr);
    ::sigprocmask(SIG_SETMASK, &mask_, nullptr);
    ::dup2(savedInput_, STDIN_FILENO);
    ::close(savedInput_);
    std::filesystem::remove(input_);
  }

 private:
  std::filesystem::path input_;
  int savedInput_ = -1;
  sigset_t mask_{};
  struct sigaction usr2_ {};
};

struct ChildProcessCase {
  const char* name;
  basewerk::ChildProcessOptions options;
  std::string program;
  bool inputIsNothing;
  bool ownSession;
};

class ChildProcessStart : public testing::TestWithParam<ChildProcessCase> {};

TEST_P(ChildProcessStart, StartsWithDefaultSignalsAndTheOptionsAsked) {
  const ChildProcessCase& each = GetParam();
  ParentSignals parent;
  std::expected<pid_t, int> started = basewerk::startChildProcess(each.program, {"sleep", "30"}, each.options);
  ASSERT_TRUE(started) << std::strerror(started.error());
  const pid_t child = *started;
  // The child runs the program by now: the start returns once it was executed.
  EXPECT_FALSE(statusSignalSetHolds(child, "SigBlk", SIGUSR1));
  EXPECT_FALSE(statusSignalSetHolds(child, "SigIgn", SIGUSR2));
  std::error_code error;
  const std::filesystem::path input = std::filesystem::read_symlink("/proc/" + std::to_string(child) + "/fd/0", error);
  EXPECT_EQ(input == "/dev/null", each.inputIsNothing) << input;
  EXPECT_EQ(::getsid(child) == child, each.ownSession);
  EXPECT_EQ(::getsid(child) == ::getsid(0), !each.ownSession);
  endChild(child);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ChildProcessStart,
    testing::Values(ChildProcessCase{"ByPath", {}, "/bin/sleep", false, false},
                    ChildProcessCase{"OnThePath", {.searchPath = true}, "sleep", false, false},
                    ChildProcessCase{"InputFromNothing", {.inputFromNothing = true}, "/bin/sleep", true, false},
                    ChildProcessCase{"OwnSession", {.ownSession = true}, "/bin/sleep", false, true}),
    [](const testing::TestParamInfo<ChildProcessCase>& info) { return std::string(info.param.name); });

TEST(ChildProcess, AProgramThatIsNotThereIsNoSuchFile) {
  for (const auto& [program, options] :
       {std::pair{std::string("/nonexistent/program"), basewerk::ChildProcessOptions{}},
        std::pair{std::string("plexa-no-such-program"), basewerk::ChildProcessOptions{.searchPath = true}}}) {
    std::expected<pid_t, int> started = basewerk::startChildProcess(program, {program}, options);
    ASSERT_FALSE(started) << program;
    EXPECT_EQ(started.error(), ENOENT) << program;
  }
}

TEST(ChildProcess, GivesTheProgramItsArgumentsAndTheParentsEnvironment) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("child-process-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path out = folder / "out";
  ::setenv("PLEXA_CHILD_PROCESS_TEST", "inherited", 1);
  std::expected<pid_t, int> started = basewerk::startChildProcess(
      "/bin/sh", {"sh", "-c", "printf '%s|%s|%s' \"$0\" \"$1\" \"$PLEXA_CHILD_PROCESS_TEST\" > \"$2\"", "first word", "two",
                  out.string()});
  ASSERT_TRUE(started);
  int status = 0;
  ASSERT_EQ(::waitpid(*started, &status, 0), *started);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "first word|two|inherited");
  ::unsetenv("PLEXA_CHILD_PROCESS_TEST");
  std::filesystem::remove_all(folder);
}

}  // namespace
