#include "basewerk/UserStateFolder.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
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

FolderAccessReading& testedReading() {
  static FolderAccessReading reading;
  return reading;
}

std::vector<char> entryBuffer(int which) {
  const long size = ::sysconf(which);
  return std::vector<char>(size > 0 ? static_cast<std::size_t>(size) : 16384);
}

std::optional<std::vector<std::string>> systemGroupMembers(gid_t group) {
  std::vector<char> buffer = entryBuffer(_SC_GETGR_R_SIZE_MAX);
  struct group entry {};
  struct group* found = nullptr;
  int failed = 0;
  while ((failed = ::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found)) == ERANGE && buffer.size() < (1u << 24))
    buffer.resize(buffer.size() * 2);
  // A group without an entry lists nobody; one the system could not look up is not known to.
  if (failed != 0) return std::nullopt;
  if (!found) return std::vector<std::string>{};
  std::vector<std::string> members;
  for (char** member = found->gr_mem; member && *member; ++member) members.emplace_back(*member);
  return members;
}

// Walks the whole list of users: asked only of a folder its group may write in. A list that
// cannot be read to its end may hold another user of the group.
bool systemIsAnotherUsersPrimaryGroup(gid_t group, uid_t user) {
  static std::mutex walking;
  std::lock_guard lock(walking);
  std::vector<char> buffer = entryBuffer(_SC_GETPW_R_SIZE_MAX);
  bool another = false;
  ::setpwent();
  struct passwd entry {};
  struct passwd* found = nullptr;
  for (;;) {
    const int failed = ::getpwent_r(&entry, buffer.data(), buffer.size(), &found);
    if (failed == ERANGE && buffer.size() < (1u << 24)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (failed == ENOENT || (failed == 0 && !found)) break;
    if (failed != 0) {
      another = true;
      break;
    }
    if (found->pw_gid == group && found->pw_uid != user) {
      another = true;
      break;
    }
  }
  ::endpwent();
  return another;
}

std::optional<std::string> systemNameOfUser(uid_t user) {
  std::vector<char> buffer = entryBuffer(_SC_GETPW_R_SIZE_MAX);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
  return std::string(found->pw_name);
}

constexpr const char* accessListAttribute = "system.posix_acl_access";

bool hasNoAccessList(int code) { return code == ENODATA || code == ENOTSUP || code == EOPNOTSUPP; }

// Read through the process's own link to the descriptor, which an O_PATH one allows; where
// /proc is missing, through the folder opened for reading.
std::expected<std::optional<std::vector<std::uint8_t>>, int> systemAccessControlList(int descriptor) {
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  auto read = [&](auto get) -> std::expected<std::optional<std::vector<std::uint8_t>>, int> {
    for (int tries = 0; tries < 4; ++tries) {
      const ssize_t size = get(nullptr, 0);
      if (size < 0) {
        if (hasNoAccessList(errno)) return std::nullopt;
        return std::unexpected(errno);
      }
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
      const ssize_t got = get(bytes.data(), bytes.size());
      if (got >= 0) {
        bytes.resize(static_cast<std::size_t>(got));
        return bytes;
      }
      if (hasNoAccessList(errno)) return std::nullopt;
      if (errno != ERANGE) return std::unexpected(errno);
    }
    return std::unexpected(ERANGE);
  };
  auto throughLink = read([&](void* into, std::size_t size) { return ::getxattr(link.c_str(), accessListAttribute, into, size); });
  if (throughLink || throughLink.error() != ENOENT) return throughLink;
  const int opened = ::openat(descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) return std::unexpected(errno);
  auto direct = read([&](void* into, std::size_t size) { return ::fgetxattr(opened, accessListAttribute, into, size); });
  ::close(opened);
  return direct;
}

FolderAccessReading reading() {
  const FolderAccessReading& tested = testedReading();
  FolderAccessReading used;
  used.groupMembers = tested.groupMembers ? tested.groupMembers : systemGroupMembers;
  used.isAnotherUsersPrimaryGroup =
      tested.isAnotherUsersPrimaryGroup ? tested.isAnotherUsersPrimaryGroup : systemIsAnotherUsersPrimaryGroup;
  used.nameOfUser = tested.nameOfUser ? tested.nameOfUser : systemNameOfUser;
  used.accessControlList = tested.accessControlList ? tested.accessControlList : systemAccessControlList;
  return used;
}

// Whether this process runs with the group, as its own or as one of its supplementary groups.
bool processIsInGroup(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// Whether the group has nobody in it but the user: the user is in it, no other user has it as
// primary group, and its list of members names at most the user (the user's private group). A
// group whose members cannot be read is taken for one with others in it; so is one the user is
// not in, which programs and services may run with though nobody is listed.
bool isGroupOfTheUserAlone(const FolderAccessReading& read, gid_t group) {
  const uid_t user = ::geteuid();
  const std::optional<std::vector<std::string>> members = read.groupMembers(group);
  if (!members) return false;
  bool listsTheUser = false;
  if (!members->empty()) {
    const std::optional<std::string> name = read.nameOfUser(user);
    for (const std::string& member : *members) {
      if (!name || member != *name) return false;
      listsTheUser = true;
    }
  }
  if (!listsTheUser && !processIsInGroup(group)) return false;
  return !read.isAnotherUsersPrimaryGroup(group, user);
}

// The entries of a POSIX access control list as the kernel keeps it in the attribute: a version
// (2), then entries of a tag, permissions and an id, all little-endian.
struct AccessEntry {
  std::uint16_t tag = 0;
  std::uint16_t permissions = 0;
  std::uint32_t id = 0;
};
constexpr std::uint16_t userOwnerTag = 0x01, namedUserTag = 0x02, groupOwnerTag = 0x04, namedGroupTag = 0x08,
                        maskTag = 0x10, othersTag = 0x20;
constexpr std::uint16_t writePermission = 02;

std::optional<std::vector<AccessEntry>> accessEntriesOf(const std::vector<std::uint8_t>& bytes) {
  auto number = [&bytes](std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | bytes[at + i];
    return value;
  };
  if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || number(0, 4) != 2) return std::nullopt;
  std::vector<AccessEntry> entries;
  for (std::size_t at = 4; at < bytes.size(); at += 8)
    entries.push_back({static_cast<std::uint16_t>(number(at, 2)), static_cast<std::uint16_t>(number(at + 2, 2)), number(at + 4, 4)});
  return entries;
}

// Whether anyone but the user (and, for a folder of the system's, the system) can write in the
// folder: others at all, the folder's group unless it is the user's alone, and any user or
// group its access control list lets write (through its mask).
std::optional<OwnFolderRefusal> refusedWriters(int descriptor, const struct stat& status, const std::filesystem::path& named) {
  const OwnFolderRefusal changeable = refusal(EPERM, named, "can be changed by others");
  if ((status.st_mode & 002) != 0) return changeable;
  const FolderAccessReading read = reading();
  std::expected<std::optional<std::vector<std::uint8_t>>, int> list = read.accessControlList(descriptor);
  if (!list) return refusal(list.error(), named, cannot("cannot be used", list.error()));
  std::vector<gid_t> writingGroups;
  if (!*list) {
    if ((status.st_mode & 020) != 0) writingGroups.push_back(status.st_gid);
  } else {
    std::optional<std::vector<AccessEntry>> entries = accessEntriesOf(**list);
    if (!entries) return refusal(EINVAL, named, "cannot be used: its access control list cannot be read");
    std::uint16_t mask = 07;
    for (const AccessEntry& entry : *entries)
      if (entry.tag == maskTag) mask = entry.permissions;
    for (const AccessEntry& entry : *entries) {
      const bool writes = (entry.permissions & writePermission) != 0;
      switch (entry.tag) {
        case userOwnerTag: break;
        case namedUserTag:
          // Root writes wherever it likes: an entry of its own gives nobody else anything.
          if (writes && (mask & writePermission) && entry.id != ::geteuid() && entry.id != 0) return changeable;
          break;
        case groupOwnerTag:
          if (writes && (mask & writePermission)) writingGroups.push_back(status.st_gid);
          break;
        case namedGroupTag:
          if (writes && (mask & writePermission)) writingGroups.push_back(entry.id);
          break;
        case maskTag: break;
        case othersTag:
          if (writes) return changeable;
          break;
        default: return refusal(EINVAL, named, "cannot be used: its access control list cannot be read");
      }
    }
  }
  for (const gid_t group : writingGroups)
    if (!isGroupOfTheUserAlone(read, group)) return changeable;
  return std::nullopt;
}

// Where making a folder failed: no room is said as such; what stands in the way is told by the open.
std::optional<OwnFolderRefusal> madeOrRefused(int made, const std::filesystem::path& folder) {
  if (made == 0 || made == ENOTDIR || made == ELOOP || made == EEXIST) return std::nullopt;
  if (made == ENOSPC || made == EDQUOT) return refusal(made, folder, "has no room left");
  return refusal(made, folder, cannot("cannot be made", made));
}

constexpr const char* linkOfAnotherUser = "is a symbolic link another user made";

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
      return std::unexpected(refusal(code, named, isTrustedOwner(link) ? "is a symbolic link, not a folder" : linkOfAnotherUser));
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
// the user's or the system's, and, where anyone else may write in it, sticky (so that nobody
// else can move away or replace what the user or the system keeps there).
std::optional<OwnFolderRefusal> refusedAbove(int descriptor, const std::filesystem::path& named) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return refusal(errno, named, cannot("cannot be used", errno));
  if (!isTrustedOwner(status)) return refusal(EPERM, named, "is not yours");
  if ((status.st_mode & S_ISVTX) != 0) return std::nullopt;
  return refusedWriters(descriptor, status, named);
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
      if (!isTrustedOwner(status)) return fail(refusal(ELOOP, next, linkOfAnotherUser));
      if (++links > 40) return fail(refusal(ELOOP, next, "is a symbolic link, not a folder"));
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

std::filesystem::path userDataFolder() { return userFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share"); }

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

std::expected<OwnFolder, OwnFolderRefusal> openFolderOnlyTheUserWrites(const std::filesystem::path& path) {
  std::expected<OwnFolder, OwnFolderRefusal> own = openOwnFolder(path, false, 0);
  if (!own) return own;
  struct stat status {};
  if (::fstat(own->descriptor(), &status) != 0) return std::unexpected(refusal(errno, path, cannot("cannot be used", errno)));
  if (std::optional<OwnFolderRefusal> refused = refusedWriters(own->descriptor(), status, path))
    return std::unexpected(std::move(*refused));
  return own;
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

bool isFirstToSay(const OwnFolderRefusal& refusal) {
  static std::mutex mutex;
  static std::set<std::pair<std::filesystem::path, std::string>> said;
  std::lock_guard lock(mutex);
  return said.emplace(refusal.folder, refusal.what).second;
}

void setFolderOwnerOfForTesting(FolderOwnerOf owner) { folderOwnerOf() = std::move(owner); }

void setFolderAccessReadingForTesting(FolderAccessReading reading) { testedReading() = std::move(reading); }

}  // namespace basewerk
