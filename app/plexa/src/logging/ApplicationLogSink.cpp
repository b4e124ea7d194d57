#include "plexa_app/logging/ApplicationLogSink.h"

#include "basewerk/UserStateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <expected>
#include <mutex>
#include <set>
#include <string>
#include <cstdlib>
#include <system_error>

namespace plexa_app {

namespace {

// Writes all of `data` to `descriptor`: one write(2) unless the kernel takes less.
void writeWholeLine(int descriptor, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(descriptor, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The log file in Plexa's own folder, never through a link: only the user's regular file with one
// name is written; anything else at the name is replaced. -1 with the reason when it cannot be had.
int openLogFile(int folder, const std::string& name, std::string& reason) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int file = ::openat(folder, name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    struct stat status {};
    if (file >= 0 && ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
        status.st_uid == ::geteuid()) {
      ::fcntl(file, F_SETFL, O_APPEND);
      // A file left by an older build may be readable by others.
      ::fchmod(file, 0600);
      return file;
    }
    const int code = file >= 0 ? EPERM : errno;
    if (file >= 0) ::close(file);
    if (code != EPERM && code != ELOOP && code != ENXIO && code != EWOULDBLOCK) {
      reason = std::strerror(code);
      return -1;
    }
    if (::unlinkat(folder, name.c_str(), 0) != 0) {
      reason = std::string("it is not a file of yours, and it cannot be removed: ") + std::strerror(errno);
      return -1;
    }
  }
  reason = "it is not a file of yours";
  return -1;
}

// Whether no sink of this process has said yet that this log is not kept: the application and
// its print errors each have one over the same file.
bool isFirstToTell(const std::filesystem::path& logFile) {
  static std::mutex mutex;
  static std::set<std::filesystem::path> told;
  std::lock_guard lock(mutex);
  return told.insert(logFile).second;
}

}  // namespace

std::optional<std::filesystem::path> ApplicationLogSink::defaultLogFile() {
  const std::filesystem::path stateHome = basewerk::userStateFolder();
  if (stateHome.empty()) return std::nullopt;
  return stateHome / "plexa" / "plexa.log";
}

ApplicationLogSink::ApplicationLogSink(const std::optional<std::filesystem::path>& logFile, int standardError)
    : standardError_(standardError) {
  if (!logFile) return;
  const std::string name = logFile->filename().string();
  std::string reason;
  // Lines may quote documents: the log is kept only in Plexa's own folder, the user's alone.
  std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> folder =
      basewerk::openPlexaStateFolder(true, logFile->parent_path());
  if (!folder) {
    reason = "the folder “" + folder.error().folder.string() + "” " + folder.error().what;
  } else {
    file_ = openLogFile(folder->descriptor(), name, reason);
    struct stat status {};
    if (file_ >= 0 && ::fstat(file_, &status) == 0 && static_cast<std::uintmax_t>(status.st_size) > rotationSize) {
      const std::string rotated = name + ".1";
      if (::renameat(folder->descriptor(), name.c_str(), folder->descriptor(), rotated.c_str()) == 0) {
        ::close(file_);
        file_ = openLogFile(folder->descriptor(), name, reason);
      }
    }
  }
  // Said once, where the lines go still; nothing is written anywhere else instead. A folder
  // refused is said once for all its uses.
  if (file_ < 0 && isFirstToTell(*logFile) && (folder || basewerk::isFirstToSay(folder.error())))
    writeWholeLine(standardError_, "The log “" + logFile->string() + "” is not kept: " + reason + ".\n");
}

ApplicationLogSink::~ApplicationLogSink() {
  if (file_ >= 0) ::close(file_);
}

void ApplicationLogSink::write(std::string_view line) {
  writeWholeLine(standardError_, line);
  writeToLogFile(line);
}

void ApplicationLogSink::writeToLogFile(std::string_view line) {
  if (file_ >= 0) writeWholeLine(file_, line);
}

}  // namespace plexa_app
