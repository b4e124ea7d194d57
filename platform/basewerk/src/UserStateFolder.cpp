#include "basewerk/UserStateFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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

FolderOwnerOf& folderOwnerOf() {
  static FolderOwnerOf owner;
  return owner;
}

uid_t ownerOf(const struct stat& status) { return folderOwnerOf() ? folderOwnerOf()(status) : status.st_uid; }

// The owners whose folders above the user's own are trusted: the user and the system.
bool isTrustedOwner(const struct stat& status) {
  const uid_t owner = ownerOf(status);
  return owner == ::geteuid() || owner == 0;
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
  if (ownerOf(status) != ::geteuid()) return std::unexpected(refusal(EPERM, named, "is not yours"));
  if ((status.st_mode & closedTo) != 0 && ::fchmod(folder, status.st_mode & 07777 & ~closedTo) != 0)
    return std::unexpected(refusal(errno, named, cannot("cannot be closed to others", errno)));
  return opened;
}

// A folder above the user's own, entered through `descriptor` and named `named`: refused unless
// the user's or the system's, and, where others may write in it, sticky (so that nobody else
// can move away or replace what the user or the system keeps there).
std::optional<OwnFolderRefusal> refusedAbove(int descriptor, const std::filesystem::path& named) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return refusal(errno, named, cannot("cannot be used", errno));
  if (!isTrustedOwner(status)) return refusal(EPERM, named, "is not yours");
  if ((status.st_mode & 022) != 0 && (status.st_mode & S_ISVTX) == 0)
    return refusal(EPERM, named, "can be changed by others");
  return std::nullopt;
}

// Makes `name` in the folder, only the user may enter it, synced into the folder so that it is
// still there after a crash. 0 or the error number; EEXIST when something is there already.
int makeFolderIn(int folder, const std::string& name) {
  if (::mkdirat(folder, name.c_str(), 0700) != 0) return errno;
  const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int synced = readable >= 0 && ::fsync(readable) == 0 ? 0 : errno;
  if (readable >= 0) ::close(readable);
  return synced;
}

// The folder that holds the last part of `path`, reached from `/` one folder at a time, each
// checked as it is entered (refusedAbove); when `create`, those missing are made. A symbolic
// link on the way is followed only where the user or the system made it, and what it names is
// checked in the same way. The descriptor (O_PATH) is the caller's to close.
std::expected<int, OwnFolderRefusal> openCheckedParent(const std::filesystem::path& path, bool create) {
  std::vector<std::string> left;
  for (const std::filesystem::path& part : path.relative_path().parent_path()) left.push_back(part.string());
  std::reverse(left.begin(), left.end());
  std::filesystem::path named = "/";
  int folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return std::unexpected(refusal(errno, named, cannot("cannot be used", errno)));
  auto fail = [&folder](OwnFolderRefusal refused) {
    ::close(folder);
    return std::unexpected(std::move(refused));
  };
  if (std::optional<OwnFolderRefusal> refused = refusedAbove(folder, named)) return fail(std::move(*refused));
  int links = 0;
  while (!left.empty()) {
    const std::string part = std::move(left.back());
    left.pop_back();
    if (part.empty() || part == ".") continue;
    const std::filesystem::path next = part == ".." ? named.parent_path() : named / part;
    struct stat status {};
    if (::fstatat(folder, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      const int missing = errno;
      if (missing != ENOENT || !create) return fail(refusal(missing, next, cannot("cannot be used", missing)));
      if (std::optional<OwnFolderRefusal> refused = madeOrRefused(makeFolderIn(folder, part), next))
        return fail(std::move(*refused));
      if (::fstatat(folder, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(refusal(errno, next, cannot("cannot be used", errno)));
    }
    if (S_ISLNK(status.st_mode)) {
      if (!isTrustedOwner(status) || ++links > 40)
        return fail(refusal(ELOOP, next, "is a symbolic link, not a folder"));
      std::vector<char> target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
      const ssize_t length = ::readlinkat(folder, part.c_str(), target.data(), target.size());
      if (length < 0 || static_cast<std::size_t>(length) >= target.size())
        return fail(refusal(ELOOP, next, "is a symbolic link, not a folder"));
      const std::filesystem::path to(std::string(target.data(), static_cast<std::size_t>(length)));
      std::vector<std::string> parts;
      for (const std::filesystem::path& each : to.relative_path()) parts.push_back(each.string());
      left.insert(left.end(), parts.rbegin(), parts.rend());
      if (to.is_absolute()) {
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) return fail(refusal(errno, "/", cannot("cannot be used", errno)));
        ::close(folder);
        folder = root;
        named = "/";
      }
      continue;
    }
    if (!S_ISDIR(status.st_mode)) return fail(refusal(ENOTDIR, next, "is not a folder"));
    const int entered = ::openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (entered < 0) return fail(refusal(errno, next, cannot("cannot be used", errno)));
    ::close(folder);
    folder = entered;
    named = next;
    if (std::optional<OwnFolderRefusal> refused = refusedAbove(folder, named)) return fail(std::move(*refused));
  }
  return folder;
}

}  // namespace

OwnFolder::~OwnFolder() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

namespace {

// The folder the variable names when absolute, else `inHome` under an absolute HOME, else under
// the home of the user's entry; empty without any.
std::filesystem::path userFolder(const char* variable, const std::filesystem::path& inHome) {
  if (std::filesystem::path named = absoluteOrNothing(std::getenv(variable)); !named.empty()) return named;
  std::filesystem::path home = absoluteOrNothing(std::getenv("HOME"));
  if (home.empty()) home = homeOfTheUser();
  return home.empty() ? home : home / inHome;
}

}  // namespace

std::filesystem::path userStateFolder() { return userFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state"); }

std::filesystem::path userSettingsFolder() { return userFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path plexaStateFolder() {
  const std::filesystem::path state = userStateFolder();
  return state.empty() ? state : state / "plexa";
}

std::expected<OwnFolder, OwnFolderRefusal> openOwnFolder(const std::filesystem::path& path, bool create,
                                                         mode_t closedTo) {
  if (path.empty()) return std::unexpected(refusal(ENOENT, path, "cannot be named: there is no home folder"));
  std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::absolute(path);
  if (!absolute.has_filename()) absolute = absolute.parent_path();
  const std::filesystem::path name = absolute.filename();
  if (name.empty() || name == "." || name == "..")
    return std::unexpected(refusal(ENOTDIR, path, "is not a folder"));
  std::expected<int, OwnFolderRefusal> above = openCheckedParent(absolute, create);
  if (!above) return std::unexpected(std::move(above.error()));
  const OwnFolder parent(*above, absolute.parent_path());
  if (create) {
    if (std::optional<OwnFolderRefusal> refused = madeOrRefused(makeFolderIn(parent.descriptor(), name), path))
      return std::unexpected(std::move(*refused));
  }
  return openChecked(parent.descriptor(), name, path, closedTo);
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

std::string OwnFolderRefusal::sentence() const {
  if (folder.empty()) return "There is no home folder.";
  return "The folder “" + folder.string() + "” " + what + ".";
}

void setFolderOwnerOfForTesting(FolderOwnerOf owner) { folderOwnerOf() = std::move(owner); }

}  // namespace basewerk
