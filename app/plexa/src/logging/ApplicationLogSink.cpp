#include "plexa_app/logging/ApplicationLogSink.h"

#include "basewerk/UserStateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Creates each missing folder of `folder` as private to the user.
bool makePrivateFolders(const std::filesystem::path& folder) {
  std::filesystem::path partial;
  for (const auto& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat status {};
  return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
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
  const std::filesystem::path folder = logFile->parent_path();
  // Folders that exist keep their permissions: the path may be any caller's.
  if (!folder.empty() && !makePrivateFolders(folder)) return;
  std::error_code error;
  const auto size = std::filesystem::file_size(*logFile, error);
  if (!error && size > rotationSize) {
    std::filesystem::path rotated = *logFile;
    rotated += ".1";
    std::filesystem::rename(*logFile, rotated, error);
  }
  file_ = ::open(logFile->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A file left by an older build may be readable by others.
  if (file_ >= 0) ::fchmod(file_, 0600);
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
