#include "basewerk/UserStateFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace basewerk {

namespace {

std::filesystem::path absoluteOrNothing(const char* path) {
  return path && path[0] == '/' ? std::filesystem::path(path) : std::filesystem::path();
}

// The home in the user's own entry, which a session's environment cannot take away.
std::filesystem::path homeOfTheUser() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return absoluteOrNothing(found->pw_dir);
}

OwnFolderRefusal refusal(int code, const std::filesystem::path& folder, std::string what) {
  return OwnFolderRefusal{code, folder, std::move(what)};
}

std::string cannot(std::string_view what, int code) { return std::string(what) + ": " + std::strerror(code); }

// Makes the folder and every folder missing above it, only the user may enter them, each new one
// synced into its parent. 0 or the error number.
int makeFolders(const std::filesystem::path& path) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : path) {
    const std::filesystem::path parent = partial.empty() ? std::filesystem::path(".") : partial;
    partial /= part;
    if (part == "/" || part.empty()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    const int above = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int synced = above >= 0 && ::fsync(above) == 0 ? 0 : errno;
    if (above >= 0) ::close(above);
    if (synced != 0) return synced;
  }
  return 0;
}

// Where making a folder failed: no room is said as such; what stands in the way is told by the open.
std::optional<OwnFolderRefusal> madeOrRefused(int made, const std::filesystem::path& folder) {
  if (made == 0 || made == ENOTDIR || made == ELOOP || made == EEXIST) return std::nullopt;
  if (made == ENOSPC || made == EDQUOT) return refusal(made, folder, "has no room left");
  return refusal(made, folder, cannot("cannot be made", made));
}

// `name` relative to `at`, opened without following a link there, the user's, and closed to
// `closedTo` (made so where it is the user's).
std::expected<OwnFolder, OwnFolderRefusal> openChecked(int at, const std::filesystem::path& name,
                                                       const std::filesystem::path& named, mode_t closedTo) {
  const int folder = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) {
    const int code = errno;
    struct stat link {};
    if ((code == ELOOP || code == ENOTDIR) && ::fstatat(at, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(link.st_mode))
      return std::unexpected(refusal(code, named, "is a symbolic link, not a folder"));
    if (code == ENOTDIR) return std::unexpected(refusal(code, named, "is not a folder"));
    return std::unexpected(refusal(code, named, cannot("cannot be used", code)));
  }
  OwnFolder opened(folder, named);
  struct stat status {};
  if (::fstat(folder, &status) != 0) return std::unexpected(refusal(errno, named, cannot("cannot be used", errno)));
  if (status.st_uid != ::geteuid()) return std::unexpected(refusal(EPERM, named, "is not yours"));
  if ((status.st_mode & closedTo) != 0 && ::fchmod(folder, status.st_mode & 07777 & ~closedTo) != 0)
    return std::unexpected(refusal(errno, named, cannot("cannot be closed to others", errno)));
  return opened;
}

}  // namespace

OwnFolder::~OwnFolder() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::filesystem::path userStateFolder() {
  if (std::filesystem::path state = absoluteOrNothing(std::getenv("XDG_STATE_HOME")); !state.empty()) return state;
  std::filesystem::path home = absoluteOrNothing(std::getenv("HOME"));
  if (home.empty()) home = homeOfTheUser();
  return home.empty() ? home : home / ".local" / "state";
}

std::filesystem::path plexaStateFolder() {
  const std::filesystem::path state = userStateFolder();
  return state.empty() ? state : state / "plexa";
}

std::expected<OwnFolder, OwnFolderRefusal> openOwnFolder(const std::filesystem::path& path, bool create,
                                                         mode_t closedTo) {
  if (path.empty()) return std::unexpected(refusal(ENOENT, path, "cannot be named: there is no home folder"));
  if (create) {
    if (std::optional<OwnFolderRefusal> refused = madeOrRefused(makeFolders(path), path))
      return std::unexpected(std::move(*refused));
  }
  return openChecked(AT_FDCWD, path, path, closedTo);
}

std::expected<OwnFolder, OwnFolderRefusal> openOwnFolderIn(const OwnFolder& parent, const std::string& name,
                                                           bool create, mode_t closedTo) {
  const std::filesystem::path named = parent.path() / name;
  if (create) {
    int made = ::mkdirat(parent.descriptor(), name.c_str(), 0700) == 0 ? 0 : errno;
    if (made == 0 && ::fsync(parent.descriptor()) != 0) made = errno;
    if (std::optional<OwnFolderRefusal> refused = madeOrRefused(made, named)) return std::unexpected(std::move(*refused));
  }
  return openChecked(parent.descriptor(), name, named, closedTo);
}

std::expected<OwnFolder, OwnFolderRefusal> openPlexaStateFolder(bool create, const std::filesystem::path& folder) {
  return openOwnFolder(folder, create, 022);
}

}  // namespace basewerk
