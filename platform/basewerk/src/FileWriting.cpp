#include "basewerk/FileWriting.h"

#include "FileWritingSteps.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

namespace basewerk {

namespace file_writing {

FileWriteError errorOf(int code) {
  FileWriteError error;
  error.code = code;
  error.reason = std::strerror(code);
  return error;
}

FileWriteError changedWhileSaving() {
  FileWriteError error = errorOf(ESTALE);
  error.reason = "It changed while it was being saved.";
  return error;
}

FileWriteError changedWhileOpening() {
  FileWriteError error = errorOf(ESTALE);
  error.reason = "It changed while it was being opened.";
  return error;
}

FileWriteError changedOnDisk() {
  FileWriteError error = errorOf(ESTALE);
  error.reason = "Another application changed it since it was checked.";
  error.changedOnDisk = true;
  return error;
}

Descriptor::~Descriptor() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void Descriptor::reset(int descriptor) {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = descriptor;
}

int Descriptor::close() {
  int result = ::close(descriptor_);
  descriptor_ = -1;
  return result == 0 || errno == EINTR ? 0 : errno;
}

void Target::syncFolder() const {
  if (canSyncFolder) ::fsync(folder.get());
}

int Target::syncFolder(const FileWriteOptions& options, int fileOnTheSameDisk) const {
  if (canSyncFolder) return options.calls.sync(folder.get()) == 0 ? 0 : errno;
  // A folder the user may write but not list cannot be synced on its own: its whole disk is.
  if (fileOnTheSameDisk >= 0) return ::syncfs(fileOnTheSameDisk) == 0 ? 0 : errno;
  return EBADF;
}

int identityOf(int descriptor, FileIdentity& identity) {
  struct statx status {};
  if (::statx(descriptor, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0) return -1;
  struct statfs fileSystem {};
  if (::fstatfs(descriptor, &fileSystem) != 0) return -1;
  std::uint64_t fileSystemId = 0;
  static_assert(sizeof fileSystem.f_fsid == 2 * sizeof(std::uint32_t));
  std::uint32_t halves[2];
  std::memcpy(halves, &fileSystem.f_fsid, sizeof halves);
  fileSystemId = (static_cast<std::uint64_t>(halves[1]) << 32) | halves[0];
  // A file system without an identity of its own is known by its device, as good as it gets.
  identity.fileSystem = fileSystemId != 0 ? fileSystemId
                                          : static_cast<std::uint64_t>(::makedev(status.stx_dev_major, status.stx_dev_minor));
  identity.inode = status.stx_ino;
  identity.hasBirthTime = (status.stx_mask & STATX_BTIME) != 0;
  identity.birthSeconds = identity.hasBirthTime ? status.stx_btime.tv_sec : 0;
  identity.birthNanoseconds = identity.hasBirthTime ? status.stx_btime.tv_nsec : 0;
  // ext2/3/4, btrfs and a few others; elsewhere (or through a descriptor that is only a path) none.
  // Asked of regular files only, never of a device's driver; 0 is what one that keeps none may say.
  int generation = 0;
  identity.hasGeneration = S_ISREG(status.stx_mode) && ::ioctl(descriptor, FS_IOC_GETVERSION, &generation) == 0 &&
                           generation != 0;
  identity.generation = identity.hasGeneration ? static_cast<std::uint32_t>(generation) : 0;
  return 0;
}

}  // namespace file_writing

using namespace file_writing;

namespace {

// Short, so that it fits wherever the target's name fits; hidden, so that file managers do not
// show it for the moment it exists.
std::string temporaryFileName() {
  static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  std::string name = ".px";
  for (int index = 0; index < 6; ++index) name += letters[pick(generator)];
  return name;
}

}  // namespace

FileWriteCalls FileWriteCalls::system() {
  FileWriteCalls calls;
  calls.write = [](int descriptor, const void* bytes, std::size_t size) { return ::write(descriptor, bytes, size); };
  calls.sync = [](int descriptor) { return ::fsync(descriptor); };
  calls.openUnnamed = [](int folder, mode_t mode) { return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); };
  calls.changeOwner = [](int descriptor, uid_t owner, gid_t group) { return ::fchown(descriptor, owner, group); };
  calls.setAttribute = [](int descriptor, const char* name, const void* value, std::size_t size) {
    return ::fsetxattr(descriptor, name, value, size, 0);
  };
  calls.truncate = [](int descriptor, off_t size) { return ::ftruncate(descriptor, size); };
  calls.remove = [](int folder, const char* name) { return ::unlinkat(folder, name, 0); };
  calls.status = [](int descriptor, struct stat* status) { return ::fstat(descriptor, status); };
  calls.identify = [](int descriptor, FileIdentity& identity) { return file_writing::identityOf(descriptor, identity); };
  return calls;
}

namespace {

using FileWriteResult = std::expected<void, FileWriteError>;

}  // namespace

namespace file_writing {

int writeAll(int file, std::span<const std::uint8_t> bytes, const FileWriteOptions& options) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t count = options.calls.write(file, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A regular file that takes nothing is as full as one that says so.
    if (count == 0) return ENOSPC;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

int rewrite(int file, std::span<const std::uint8_t> bytes, const FileWriteOptions& options) {
  if (options.calls.truncate(file, 0) != 0) return errno;
  if (::lseek(file, 0, SEEK_SET) < 0) return errno;
  if (int written = writeAll(file, bytes, options); written != 0) return written;
  if (options.calls.sync(file) != 0) return errno;
  return 0;
}

}  // namespace file_writing

namespace {

// --- Extended attributes

using file_writing::FileAttribute;

// Reads a list or value whose size the call tells when asked with none, growing while it grows
// meanwhile. None with errno set when it cannot be read.
template <typename Call>
std::optional<std::vector<char>> readAttributeBytes(const Call& call) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (size == 0) return bytes;
    const ssize_t read = call(bytes.data(), bytes.size());
    if (read >= 0) {
      bytes.resize(static_cast<std::size_t>(read));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  errno = ERANGE;
  return std::nullopt;
}

std::vector<std::string> attributeNames(const std::vector<char>& list) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::find(list.begin() + static_cast<std::ptrdiff_t>(start), list.end(), '\0') - list.begin();
    if (end > start) names.emplace_back(list.data() + start, end - start);
    start = end + 1;
  }
  return names;
}

// Every attribute through `list(bytes, size)` and `get(name, bytes, size)`, the calls of a path
// or of a descriptor.
template <typename List, typename Get>
std::optional<std::vector<FileAttribute>> readAttributesWith(const List& list, const Get& get) {
  std::optional<std::vector<char>> names = readAttributeBytes(list);
  if (!names) {
    // A file system without attributes gives none to the new file either.
    if (errno == ENOTSUP) return std::vector<FileAttribute>{};
    return std::nullopt;
  }
  std::vector<FileAttribute> attributes;
  for (std::string& name : attributeNames(*names)) {
    std::optional<std::vector<char>> value =
        readAttributeBytes([&](char* bytes, std::size_t size) { return get(name.c_str(), bytes, size); });
    if (!value) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return std::nullopt;
    }
    attributes.push_back(FileAttribute{std::move(name), std::move(*value)});
  }
  return attributes;
}

}  // namespace

namespace file_writing {

std::optional<std::vector<FileAttribute>> readAttributes(int file) {
  return readAttributesWith(
      [&](char* bytes, std::size_t size) { return ::flistxattr(file, bytes, size); },
      [&](const char* name, char* bytes, std::size_t size) { return ::fgetxattr(file, name, bytes, size); });
}

int removeAttributesOtherThan(int file, const std::vector<FileAttribute>& kept) {
  std::optional<std::vector<char>> list =
      readAttributeBytes([&](char* bytes, std::size_t size) { return ::flistxattr(file, bytes, size); });
  if (!list) return errno == ENOTSUP ? 0 : errno;
  for (const std::string& name : attributeNames(*list)) {
    const bool keep =
        std::any_of(kept.begin(), kept.end(), [&](const FileAttribute& attribute) { return attribute.name == name; });
    if (!keep && ::fremovexattr(file, name.c_str()) != 0 && errno != ENODATA) return errno;
  }
  return 0;
}

}  // namespace file_writing

namespace {

// Gives the new file what the old one has besides its bytes: owner and group, attributes, mode
// (last: a change of owner clears the set-id bits, an access control list sets the group bits).
// 0, or the error that says the new file cannot be made the same file.
int giveOldFileMetadata(int file, const struct stat& old, const std::vector<FileAttribute>& attributes,
                        const FileWriteOptions& options) {
  struct stat made {};
  if (::fstat(file, &made) != 0) return errno;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      options.calls.changeOwner(file, old.st_uid, old.st_gid) != 0)
    return errno;
  for (const FileAttribute& attribute : attributes)
    if (options.calls.setAttribute(file, attribute.name.c_str(), attribute.value.data(), attribute.value.size()) != 0)
      return errno;
  if (int removed = removeAttributesOtherThan(file, attributes); removed != 0) return removed;
  if (::fchmod(file, old.st_mode & 07777) != 0) return errno;
  return 0;
}

// --- A new file beside the target

// Gives the unnamed file a name in the folder; 0 or the error number.
int linkUnnamedFile(int file, int folder, const std::string& name) {
  if (::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  // Without the capability the empty path asks for, through the process's own view of the descriptor.
  const std::string self = "/proc/self/fd/" + std::to_string(file);
  if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

// Errors that say this way of writing is not available here, not that the write failed.
bool isUnsupported(int code) {
  return code == EOPNOTSUPP || code == EISDIR || code == EINVAL || code == ENOENT || code == EPERM;
}

// A complete file in the folder under a hidden temporary name, synced when `durable`. Made
// without a name first when `unnamed`, so that a process killed meanwhile leaves nothing behind,
// and linked in only once complete; else under its name from the start and removed on failure.
std::expected<std::string, MakeFailure> makeCompleteFile(const Target& target,
                                                         std::span<const std::uint8_t> bytes, mode_t mode,
                                                         const PrepareNewFile& prepare, const FileWriteOptions& options,
                                                         bool durable, bool unnamed, struct stat* made) {
  const int folder = target.folder.get();
  Descriptor file;
  std::string name;
  if (unnamed) {
    if (!options.calls.openUnnamed) return std::unexpected(MakeFailure{EOPNOTSUPP, true});
    file.reset(options.calls.openUnnamed(folder, mode));
    if (file.get() < 0) return std::unexpected(MakeFailure{errno, isUnsupported(errno), errno == EACCES});
  } else {
    for (int attempt = 0; attempt < 64 && file.get() < 0; ++attempt) {
      name = temporaryFileName();
      file.reset(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      if (file.get() < 0 && errno != EEXIST) return std::unexpected(MakeFailure{errno, false, errno == EACCES || errno == EPERM});
    }
    if (file.get() < 0) return std::unexpected(MakeFailure{EEXIST});
  }
  auto cancel = [&](MakeFailure failure) -> std::expected<std::string, MakeFailure> {
    if (file.get() >= 0) file.close();
    if (!name.empty()) ::unlinkat(folder, name.c_str(), 0);
    return std::unexpected(failure);
  };
  if (prepare) {
    if (int prepared = prepare(file.get()); prepared != 0) return cancel(MakeFailure{prepared, false, false, true});
  }
  if (int written = writeAll(file.get(), bytes, options); written != 0) return cancel(MakeFailure{written});
  if (durable && options.calls.sync(file.get()) != 0) return cancel(MakeFailure{errno});
  if (unnamed) {
    // A file cannot be linked over another: it takes a temporary name for the moment before the rename.
    int linked = EEXIST;
    for (int attempt = 0; attempt < 64 && linked == EEXIST; ++attempt) {
      name = temporaryFileName();
      linked = linkUnnamedFile(file.get(), folder, name);
    }
    if (linked != 0) {
      name.clear();
      return cancel(MakeFailure{linked, isUnsupported(linked)});
    }
  }
  if (made && ::fstat(file.get(), made) != 0) return cancel(MakeFailure{errno});
  if (int closed = file.close(); closed != 0) return cancel(MakeFailure{closed});
  return name;
}

}  // namespace

namespace file_writing {

std::expected<std::string, MakeFailure> makeFileBeside(const Target& target, std::span<const std::uint8_t> bytes,
                                                       mode_t mode, const PrepareNewFile& prepare,
                                                       const FileWriteOptions& options, bool durable,
                                                       struct stat* status) {
  auto made = makeCompleteFile(target, bytes, mode, prepare, options, durable, true, status);
  if (!made && made.error().unsupported)
    made = makeCompleteFile(target, bytes, mode, prepare, options, durable, false, status);
  return made;
}

FileWriteError errorOf(const Target& target, const MakeFailure& failure) {
  FileWriteError error = errorOf(failure.code);
  if (failure.folderRefused) {
    std::error_code ignored;
    error.refusingFolder = std::filesystem::absolute(target.folderPath, ignored).lexically_normal();
  }
  return error;
}

namespace {

// What a walk along a path reached: the folder and the entry at the name in it (each opened as a
// path only, the entry never through a link), and the links followed on the way.
struct Walk {
  Descriptor folder;
  std::filesystem::path folderPath;
  std::string name;
  std::vector<FileLink> links;
  Descriptor entry;
  struct stat entryStatus {};
  bool entryIsUnfollowedLink = false;
};

std::expected<std::filesystem::path, int> linkText(int link) {
  std::array<char, PATH_MAX> text;
  const ssize_t size = ::readlinkat(link, "", text.data(), text.size());
  if (size < 0) return std::unexpected(errno);
  if (static_cast<std::size_t>(size) == text.size()) return std::unexpected(ENAMETOOLONG);
  return std::filesystem::path(std::string(text.data(), static_cast<std::size_t>(size)));
}

// Walks `path` a name at a time, each opened relative to the folder before it and never through
// a link there: a link is read from the link itself and followed only when `followOnly` is unset
// or names it, so that nothing put on the way meanwhile is ever taken for what was there.
std::expected<Walk, FileWriteError> walkTo(const std::filesystem::path& path, const std::vector<FileLink>* followOnly) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::unexpected(errorOf(error.value()));
  Walk walk;
  auto startAtRoot = [&] {
    walk.folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    walk.folderPath = "/";
    return walk.folder.get() >= 0;
  };
  if (!startAtRoot()) return std::unexpected(errorOf(errno));
  std::vector<std::string> rest;  // the names still to walk, the next last
  auto pushFront = [&](const std::filesystem::path& more) {
    std::vector<std::string> names;
    for (const std::filesystem::path& name : more.relative_path()) names.push_back(name.string());
    // "a/" has an empty last name: a folder, never a file.
    if (!more.empty() && more.native().back() == '/' && (names.empty() || !names.back().empty())) names.emplace_back();
    rest.insert(rest.end(), names.rbegin(), names.rend());
  };
  pushFront(absolute);
  // As many links as the kernel follows before it gives up.
  for (int hops = 0;;) {
    if (rest.empty()) return std::unexpected(errorOf(EISDIR));
    const std::string name = std::move(rest.back());
    rest.pop_back();
    const bool isName = rest.empty();
    if (name.empty() || name == "." || name == "..") {
      if (isName) return std::unexpected(errorOf(EISDIR));
      if (name == "..") {
        walk.folder.reset(::openat(walk.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (walk.folder.get() < 0) return std::unexpected(errorOf(errno));
        walk.folderPath = walk.folderPath.parent_path();
      }
      continue;
    }
    Descriptor entry(::openat(walk.folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (entry.get() < 0) {
      if (isName && errno == ENOENT) {
        walk.name = name;
        return walk;
      }
      return std::unexpected(errorOf(errno));
    }
    struct stat status {};
    if (::fstat(entry.get(), &status) != 0) return std::unexpected(errorOf(errno));
    if (S_ISLNK(status.st_mode)) {
      std::expected<std::filesystem::path, int> text = linkText(entry.get());
      if (!text) return std::unexpected(errorOf(text.error()));
      FileLink link{walk.folderPath / name, *text};
      if (followOnly && std::find(followOnly->begin(), followOnly->end(), link) == followOnly->end()) {
        // Put there since: a folder reached through it is not the one recorded.
        if (!isName) return std::unexpected(changedWhileSaving());
        walk.name = name;
        walk.entry = std::move(entry);
        walk.entryStatus = status;
        walk.entryIsUnfollowedLink = true;
        return walk;
      }
      if (++hops > 40) return std::unexpected(errorOf(ELOOP));
      walk.links.push_back(std::move(link));
      if (text->is_absolute() && !startAtRoot()) return std::unexpected(errorOf(errno));
      pushFront(*text);
      continue;
    }
    if (isName) {
      walk.name = name;
      walk.entry = std::move(entry);
      walk.entryStatus = status;
      return walk;
    }
    if (!S_ISDIR(status.st_mode)) return std::unexpected(errorOf(ENOTDIR));
    walk.folder = std::move(entry);
    walk.folderPath /= name;
  }
}

// The file at the target's name, opened once and never through a link there: how it is
// written, and what a new file is given of it, all come from this one file. A file the user may
// not read is known by its status alone.
std::expected<void, FileWriteError> openFileAt(Target& target, const FileWriteCalls& calls) {
  constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  target.file.reset(::openat(target.folder.get(), target.name.c_str(), O_RDONLY | flags));
  if (target.file.get() < 0 && errno != ENOENT && errno != ELOOP)
    target.file.reset(::openat(target.folder.get(), target.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (target.file.get() < 0) {
    if (errno == ENOENT) return {};
    // The links were followed before: one at the name now was put there since.
    return std::unexpected(errno == ELOOP ? changedWhileSaving() : errorOf(errno));
  }
  struct stat status {};
  const int shown = calls.status ? calls.status(target.file.get(), &status) : ::fstat(target.file.get(), &status);
  if (shown != 0) return std::unexpected(errorOf(errno));
  if (S_ISDIR(status.st_mode)) return std::unexpected(errorOf(EISDIR));
  target.existing = status;
  return {};
}

// The walk's folder opened for the write: to be listed and synced where the user may.
std::expected<Target, FileWriteError> targetOf(Walk& walk) {
  Target target;
  target.name = walk.name;
  target.folderPath = walk.folderPath;
  target.folder.reset(::openat(walk.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (target.folder.get() < 0 && errno == EACCES) {
    // A folder we may write but not list.
    target.folder = std::move(walk.folder);
    target.canSyncFolder = false;
  }
  if (target.folder.get() < 0) return std::unexpected(errorOf(errno));
  return target;
}

FileWritePlace placeOf(const std::filesystem::path& path, Walk& walk) {
  FileWritePlace place;
  place.path = path;
  place.links = std::move(walk.links);
  place.folderPath = walk.folderPath;
  place.name = walk.name;
  struct stat folder {};
  if (::fstat(walk.folder.get(), &folder) == 0) {
    place.folderDevice = folder.st_dev;
    place.folderInode = folder.st_ino;
  }
  if (walk.entry.get() >= 0) {
    place.entry = walk.entryIsUnfollowedLink ? FileWritePlace::Entry::link : FileWritePlace::Entry::file;
    place.entryDevice = walk.entryStatus.st_dev;
    place.entryInode = walk.entryStatus.st_ino;
  }
  return place;
}

bool isTheEntry(const FileWritePlace& place, const struct stat& status) {
  return status.st_dev == place.entryDevice && status.st_ino == place.entryInode;
}

}  // namespace

std::expected<Target, FileWriteError> openTarget(const std::filesystem::path& path, const FileWriteCalls& calls,
                                                 bool resolveLinks) {
  std::expected<Target, FileWriteError> target;
  if (resolveLinks) {
    std::expected<Walk, FileWriteError> walk = walkTo(path, nullptr);
    if (!walk) return std::unexpected(std::move(walk.error()));
    target = targetOf(*walk);
  } else {
    target->name = path.filename().string();
    if (target->name.empty() || target->name == "." || target->name == "..") return std::unexpected(errorOf(EISDIR));
    target->folderPath = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    target->folder.reset(::open(target->folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (target->folder.get() < 0 && errno == EACCES) {
      target->folder.reset(::open(target->folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      target->canSyncFolder = false;
    }
    if (target->folder.get() < 0) return std::unexpected(errorOf(errno));
  }
  if (!target) return target;
  if (auto opened = openFileAt(*target, calls); !opened) return std::unexpected(std::move(opened.error()));
  return target;
}

namespace {

// The place chosen before, opened again the same way: only while its folder and the entry at
// its name are still the ones recorded.
std::expected<Target, FileWriteError> openPlace(const FileWritePlace& place, const FileWriteCalls& calls) {
  std::expected<Walk, FileWriteError> walk = walkTo(place.path, &place.links);
  if (!walk) return std::unexpected(std::move(walk.error()));
  struct stat folder {};
  if (::fstat(walk->folder.get(), &folder) != 0) return std::unexpected(errorOf(errno));
  if (walk->folderPath != place.folderPath || walk->name != place.name || folder.st_dev != place.folderDevice ||
      folder.st_ino != place.folderInode || walk->links != place.links)
    return std::unexpected(changedWhileSaving());
  std::expected<Target, FileWriteError> target = targetOf(*walk);
  if (!target) return target;
  target->place = place;
  if (place.entry == FileWritePlace::Entry::link) {
    // Replaced by the new file, never written through: no file is chosen at the name.
    if (!walk->entryIsUnfollowedLink || !isTheEntry(place, walk->entryStatus)) return std::unexpected(changedWhileSaving());
    return target;
  }
  if (auto opened = openFileAt(*target, calls); !opened) return std::unexpected(std::move(opened.error()));
  const bool stillThere = place.entry == FileWritePlace::Entry::none
                              ? !target->existing
                              : target->existing && isTheEntry(place, *target->existing);
  if (!stillThere) return std::unexpected(changedWhileSaving());
  return target;
}

}  // namespace

}  // namespace file_writing

namespace {

// Whether the name still holds what the place recorded there.
bool nameHoldsThePlacesEntry(const Target& target) {
  struct stat now {};
  if (::fstatat(target.folder.get(), target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return isTheEntry(*target.place, now);
}

// Renames the temporary file over the target and syncs the folder; the temporary file goes on
// failure. Only while the name still holds what the place chose there.
// Only the file made (`made`, by device and inode) is left at the name: what took the temporary
// name's place meanwhile goes back, and nothing is removed then.
FileWriteResult moveIntoPlace(const Target& target, const std::string& temporaryName, const struct stat& made,
                              const FileWriteOptions& options) {
  const int folder = target.folder.get();
  auto cancel = [&](FileWriteError error) -> FileWriteResult {
    ::unlinkat(folder, temporaryName.c_str(), 0);
    return std::unexpected(std::move(error));
  };
  auto nameHolds = [&](const char* name) {
    struct stat there {};
    return ::fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_dev == made.st_dev &&
           there.st_ino == made.st_ino;
  };
  int renamed = 0;
  if (target.place->entry == FileWritePlace::Entry::none) {
    renamed = ::renameat2(folder, temporaryName.c_str(), folder, target.name.c_str(), RENAME_NOREPLACE);
    if (renamed != 0 && errno == EEXIST) return cancel(changedWhileSaving());
    if (renamed == 0 && !nameHolds(target.name.c_str())) {
      ::renameat2(folder, target.name.c_str(), folder, temporaryName.c_str(), RENAME_NOREPLACE);
      return std::unexpected(changedWhileSaving());
    }
    // A file system that cannot refuse to replace: nothing may be there just before.
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
      struct stat there {};
      if (::fstatat(folder, target.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return cancel(changedWhileSaving());
      renamed = ::renameat(folder, temporaryName.c_str(), folder, target.name.c_str());
    }
  } else {
    // Swapped with what stands at the name in one step, and kept only when what it took the
    // place of is what was chosen there and what it put there is the file made; else both go
    // back, and the name was never written.
    renamed = ::renameat2(folder, temporaryName.c_str(), folder, target.name.c_str(), RENAME_EXCHANGE);
    if (renamed == 0) {
      if (!nameHolds(target.name.c_str())) {
        // Someone else's object had taken the temporary name: it goes back there, and stays.
        ::renameat2(folder, temporaryName.c_str(), folder, target.name.c_str(), RENAME_EXCHANGE);
        return std::unexpected(changedWhileSaving());
      }
      struct stat displaced {};
      if (::fstatat(folder, temporaryName.c_str(), &displaced, AT_SYMLINK_NOFOLLOW) != 0 ||
          !isTheEntry(*target.place, displaced)) {
        ::renameat2(folder, temporaryName.c_str(), folder, target.name.c_str(), RENAME_EXCHANGE);
        return cancel(changedWhileSaving());
      }
      // The old file, by the name the new one had.
      ::unlinkat(folder, temporaryName.c_str(), 0);
    } else if (errno == EINVAL || errno == ENOSYS) {
      // A file system that cannot swap two names: the name is looked at just before.
      if (!nameHoldsThePlacesEntry(target) || !nameHolds(temporaryName.c_str())) return cancel(changedWhileSaving());
      renamed = ::renameat(folder, temporaryName.c_str(), folder, target.name.c_str());
    } else if (errno == ENOENT) {
      return cancel(changedWhileSaving());
    }
  }
  if (renamed != 0) return cancel(errorOf(errno));
  // The rename itself reaches the disk with the folder; the file is complete either way.
  if (options.durable) target.syncFolder();
  return {};
}

// Whether the file chosen still holds the version the caller checked; none asked: yes.
bool holdsTheVersionChecked(const Target& target, const FileWriteOptions& options) {
  return !options.isStillTheVersionChecked || target.file.get() < 0 || options.isStillTheVersionChecked(target.file.get());
}

// Gives a new file that replaces no file the owner, group, attributes and mode asked for: the
// owner and group where the user may (else the group alone, where the user is in it), the
// attributes where the user may set them, the mode always, and never more open than asked. A
// group not given may do only what others may (the file's group is the saver's or the folder's
// then, which the document never let in); an owner not given takes no set-id bit; without the
// access control list, which may deny someone what the mode allows, only the owner may use the
// file. Whatever the folder gave the file on its own and the document lacks goes. 0 or the error number.
int giveOwnership(int file, const FileOwnership& wanted, const FileWriteOptions& options, WrittenFile& written) {
  struct stat made {};
  if (::fstat(file, &made) != 0) return errno;
  if ((made.st_uid != wanted.owner || made.st_gid != wanted.group) &&
      options.calls.changeOwner(file, wanted.owner, wanted.group) != 0) {
    if (errno != EPERM) return errno;
    if (made.st_gid != wanted.group && options.calls.changeOwner(file, static_cast<uid_t>(-1), wanted.group) != 0 &&
        errno != EPERM)
      return errno;
  }
  if (::fstat(file, &made) != 0) return errno;
  written.ownerNotKept = made.st_uid != wanted.owner;
  written.groupNotKept = made.st_gid != wanted.group;
  mode_t mode = wanted.mode & 07777;
  if (written.ownerNotKept) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  if (written.groupNotKept) {
    mode = (mode & ~static_cast<mode_t>(S_ISGID | S_IRWXG)) | ((mode & S_IRWXO) << 3);
  }
  if (wanted.attributes) {
    bool accessListLost = false;
    for (const FileAttribute& attribute : *wanted.attributes)
      if (options.calls.setAttribute(file, attribute.name.c_str(), attribute.value.data(), attribute.value.size()) != 0 &&
          attribute.name == "system.posix_acl_access")
        accessListLost = true;
    if (int removed = removeAttributesOtherThan(file, *wanted.attributes); removed != 0) return removed;
    if (accessListLost) mode &= ~static_cast<mode_t>(S_ISGID | S_IRWXG | S_IRWXO);
  }
  // Last: with an access control list, the group bits set its mask, so its entries too get no
  // more than the group may.
  if (::fchmod(file, mode) != 0) return errno;
  return 0;
}

FileWriteResult writeToTarget(const Target& target, std::span<const std::uint8_t> bytes, const FileWriteOptions& options,
                              WrittenFile& writtenFile) {
  struct stat& written = writtenFile.status;
  PrepareNewFile prepare;
  // A file at the name that is not the one the ownership was taken from (any, where it was taken
  // from none) keeps nothing of its own, whoever owns it: neither its owner and mode nor its
  // inode, which may have other names (a hard link to another of the owner's files), so it is
  // never written into.
  const std::optional<FileOwnership>& wanted = options.ownershipOfNewFile;
  const bool replacesAnotherFile =
      target.existing && wanted &&
      (wanted->inode == 0 || target.existing->st_dev != wanted->device || target.existing->st_ino != wanted->inode);
  if (wanted && (!target.existing || replacesAnotherFile)) {
    prepare = [&options, &writtenFile](int file) {
      const int given = giveOwnership(file, *options.ownershipOfNewFile, options, writtenFile);
      if (given == 0) writtenFile.attributes = readAttributes(file);
      return given;
    };
  }
  if (target.existing && !replacesAnotherFile) {
    const struct stat& old = *target.existing;
    // A replacement would leave the file's other names with the old bytes.
    // Written into itself, the file keeps the attributes it has.
    writtenFile.attributes = readAttributes(target.file.get());
    if (S_ISREG(old.st_mode) && old.st_nlink > 1) return writeInPlace(target, bytes, options, &writtenFile);
    // An attribute that cannot be read cannot be given to a new file either: neither can those of
    // a file the user may not read, which are never read by its name instead.
    if (!writtenFile.attributes) return writeInPlace(target, bytes, options, &writtenFile);
    prepare = [&old, attributes = *writtenFile.attributes, &options](int file) {
      return giveOldFileMetadata(file, old, attributes, options);
    };
  }
  auto made = makeFileBeside(target, bytes, prepare ? 0600 : options.newFileMode, prepare, options, options.durable,
                             &written);
  // The user may not give a new file the old one's owner or group, or the file system refuses
  // one of its attributes on a new file: only the file itself stays the same file.
  if (!made && made.error().cannotKeepMetadata && target.existing && !replacesAnotherFile)
    return writeInPlace(target, bytes, options, &writtenFile);
  if (!made) return std::unexpected(errorOf(target, made.error()));
  if (!holdsTheVersionChecked(target, options)) {
    ::unlinkat(target.folder.get(), made->c_str(), 0);
    return std::unexpected(changedOnDisk());
  }
  if (FileWriteResult moved = moveIntoPlace(target, *made, written, options); !moved) return moved;
  // The rename changed its status time: taken again where the name shows it still.
  struct stat now {};
  if (::fstatat(target.folder.get(), target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
      now.st_dev == written.st_dev && now.st_ino == written.st_ino)
    written = now;
  return {};
}

// A refusal for want of permission, which the system says in a word ("Permission denied"), said
// as the other failures are: which file, in which folder.
FileWriteError saidAsASentence(FileWriteError error, const std::string& name, const std::filesystem::path& folder) {
  if ((error.code != EACCES && error.code != EPERM) || error.reason != std::strerror(error.code)) return error;
  std::error_code ignored;
  // The folder that refused, where it is known (one of journals, for a write into the file itself).
  const std::filesystem::path& refusing = error.refusingFolder.empty() ? folder : error.refusingFolder;
  const std::filesystem::path shown =
      refusing.empty() ? std::filesystem::current_path(ignored) : std::filesystem::absolute(refusing, ignored);
  error.reason = "You don’t have permission to save the file “" + name + "” in the folder “" +
                 shown.lexically_normal().string() + "”.";
  return error;
}

}  // namespace

bool FileWritePlace::leadsElsewhereThan(const FileWritePlace& other) const {
  return links != other.links || folderPath != other.folderPath || name != other.name ||
         folderDevice != other.folderDevice || folderInode != other.folderInode ||
         (entry == Entry::link) != (other.entry == Entry::link);
}

std::expected<FileWritePlace, FileWriteError> chooseFileWritePlace(const std::filesystem::path& path,
                                                                   const std::vector<FileLink>* followOnly) {
  std::expected<Walk, FileWriteError> walk = walkTo(path, followOnly);
  if (!walk) return std::unexpected(saidAsASentence(std::move(walk.error()), path.filename().string(), path.parent_path()));
  if (walk->entry.get() >= 0 && S_ISDIR(walk->entryStatus.st_mode)) return std::unexpected(errorOf(EISDIR));
  return placeOf(path, *walk);
}

FileToRead::~FileToRead() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

FileToRead::FileToRead(FileToRead&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), status_(other.status_) {}

FileToRead& FileToRead::operator=(FileToRead&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    status_ = other.status_;
  }
  return *this;
}

std::expected<std::vector<std::uint8_t>, FileWriteError> FileToRead::readAll(std::size_t maximumSize) const {
  auto tooLarge = [] {
    FileWriteError error = errorOf(EFBIG);
    error.tooLarge = true;
    return std::unexpected(std::move(error));
  };
  if (status_.st_size < 0 || static_cast<std::uintmax_t>(status_.st_size) > maximumSize) return tooLarge();
  try {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(status_.st_size));
    std::array<std::uint8_t, 64 * 1024> buffer;
    for (off_t offset = 0;;) {
      // Never more than the limit and one byte, which tells a file that grew past it.
      const std::size_t room = maximumSize - bytes.size();
      const ssize_t count = ::pread(descriptor_, buffer.data(), room < buffer.size() ? room + 1 : buffer.size(), offset);
      if (count < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          FileWriteError error = errorOf(errno);
          error.notAFile = true;
          return std::unexpected(std::move(error));
        }
        return std::unexpected(errorOf(errno));
      }
      if (count == 0) return bytes;
      if (static_cast<std::size_t>(count) > room) return tooLarge();
      bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
      offset += count;
    }
  } catch (const std::bad_alloc&) {
    return std::unexpected(errorOf(ENOMEM));
  }
}

std::optional<std::vector<FileAttribute>> FileToRead::attributes() const { return readAttributes(descriptor_); }

std::expected<void, FileWriteError> checkFileToRead(int descriptor, const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return std::unexpected(errorOf(EISDIR));
  FileWriteError notAFile = errorOf(EINVAL);
  notAFile.reason = "not a regular file";
  notAFile.notAFile = true;
  if (!S_ISREG(status.st_mode)) return std::unexpected(std::move(notAFile));
  struct statfs fileSystem {};
  if (::fstatfs(descriptor, &fileSystem) != 0) return std::unexpected(errorOf(errno));
  // File systems whose files the kernel makes up as they are read: a read may wait for its next
  // message (/proc/kmsg), take it from the system's own readers, or never end.
  static constexpr std::array<std::uint64_t, 16> madeUp{
      PROC_SUPER_MAGIC,   SYSFS_MAGIC,        DEBUGFS_MAGIC, TRACEFS_MAGIC,       SECURITYFS_MAGIC,   SELINUX_MAGIC,
      SMACK_MAGIC,        CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC, PSTOREFS_MAGIC,     EFIVARFS_MAGIC,
      BINFMTFS_MAGIC,     NSFS_MAGIC,         DEVPTS_SUPER_MAGIC,  0x65735543 /* fusectl */};
  const auto type = static_cast<std::uint64_t>(static_cast<unsigned long>(fileSystem.f_type));
  if (std::ranges::find(madeUp, type) != madeUp.end()) {
    notAFile.reason = "not a file of a disk";
    return std::unexpected(std::move(notAFile));
  }
  return {};
}

std::expected<FileToRead, FileWriteError> openFileAtPlace(const FileWritePlace& place) {
  auto changed = [](const FileWriteError& error) { return error.code == ESTALE ? changedWhileOpening() : error; };
  std::expected<Walk, FileWriteError> walk = walkTo(place.path, &place.links);
  if (!walk) return std::unexpected(changed(walk.error()));
  struct stat folder {};
  if (::fstat(walk->folder.get(), &folder) != 0) return std::unexpected(errorOf(errno));
  if (walk->folderPath != place.folderPath || walk->name != place.name || folder.st_dev != place.folderDevice ||
      folder.st_ino != place.folderInode || walk->links != place.links || walk->entryIsUnfollowedLink)
    return std::unexpected(changedWhileOpening());
  if (walk->entry.get() < 0) {
    if (place.entry == FileWritePlace::Entry::none) return std::unexpected(errorOf(ENOENT));
    return std::unexpected(changedWhileOpening());
  }
  if (place.entry != FileWritePlace::Entry::file || !isTheEntry(place, walk->entryStatus))
    return std::unexpected(changedWhileOpening());
  // Its kind from the entry itself, before anything opens it: a FIFO would wait for a writer,
  // a device's open may do anything, a file of /proc may wait for the kernel.
  if (std::expected<void, FileWriteError> checked = checkFileToRead(walk->entry.get(), walk->entryStatus); !checked)
    return std::unexpected(std::move(checked.error()));
  Descriptor file(::openat(walk->folder.get(), walk->name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // A socket put at the name meanwhile is not there to open (ENXIO).
  if (file.get() < 0)
    return std::unexpected(errno == ELOOP || errno == ENOENT || errno == ENXIO ? changedWhileOpening() : errorOf(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return std::unexpected(errorOf(errno));
  if (!S_ISREG(status.st_mode) || !isTheEntry(place, status)) return std::unexpected(changedWhileOpening());
  // O_NONBLOCK stays: a regular file of a disk ignores it, and nothing else is read waiting.
  return FileToRead(file.release(), status);
}

std::expected<FileToRead, FileWriteError> openFileToRead(const std::filesystem::path& path) {
  Descriptor found(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (found.get() < 0) return std::unexpected(errorOf(errno));
  struct stat status {};
  if (::fstat(found.get(), &status) != 0) return std::unexpected(errorOf(errno));
  if (std::expected<void, FileWriteError> checked = checkFileToRead(found.get(), status); !checked)
    return std::unexpected(std::move(checked.error()));
  constexpr int reading = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  Descriptor file(::open(("/proc/self/fd/" + std::to_string(found.get())).c_str(), reading));
  // Without /proc, by its name, and taken only when it is still the file checked.
  if (file.get() < 0 && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
    file.reset(::open(path.c_str(), reading));
  if (file.get() < 0) return std::unexpected(errorOf(errno));
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0) return std::unexpected(errorOf(errno));
  if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) return std::unexpected(changedWhileOpening());
  return FileToRead(file.release(), opened);
}

std::expected<WrittenFile, FileWriteError> writeFileAtomically(const FileWritePlace& place,
                                                               std::span<const std::uint8_t> bytes,
                                                               const FileWriteOptions& options) {
  std::expected<Target, FileWriteError> opened = openPlace(place, options.calls);
  if (!opened) return std::unexpected(saidAsASentence(std::move(opened.error()), place.name, place.folderPath));
  WrittenFile written;
  if (FileWriteResult result = writeToTarget(*opened, bytes, options, written); !result)
    return std::unexpected(saidAsASentence(std::move(result.error()), place.name, place.folderPath));
  written.place = place;
  written.place.entry = FileWritePlace::Entry::file;
  written.place.entryDevice = written.status.st_dev;
  written.place.entryInode = written.status.st_ino;
  return written;
}

std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path,
                                                        std::span<const std::uint8_t> bytes,
                                                        const FileWriteOptions& options) {
  std::expected<FileWritePlace, FileWriteError> place = chooseFileWritePlace(path);
  if (!place) return std::unexpected(std::move(place.error()));
  std::expected<WrittenFile, FileWriteError> written = writeFileAtomically(*place, bytes, options);
  if (!written) return std::unexpected(std::move(written.error()));
  return {};
}

std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                                        const FileWriteOptions& options) {
  return writeFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

}  // namespace basewerk
