#include "basewerk/FileWriting.h"

#include "FileWritingSteps.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

namespace basewerk {

namespace file_writing {

FileWriteError errorOf(int code) { return FileWriteError{code, std::strerror(code), {}}; }

FileWriteError changedWhileSaving() {
  FileWriteError error = errorOf(ESTALE);
  error.reason = "It changed while it was being saved.";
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

// The file a path names through its symbolic links, also one that names a file not there yet
// (an export to a link made in advance): that file is written and the link stays.
std::expected<std::filesystem::path, int> resolvedTarget(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  // As many links as the kernel follows before it gives up.
  for (int hop = 0; hop <= 40; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(current, error)) return current;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) return std::unexpected(error.value());
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return std::unexpected(ELOOP);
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
                                                         bool durable, bool unnamed) {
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
  if (int closed = file.close(); closed != 0) return cancel(MakeFailure{closed});
  return name;
}

}  // namespace

namespace file_writing {

std::expected<std::string, MakeFailure> makeFileBeside(const Target& target, std::span<const std::uint8_t> bytes,
                                                       mode_t mode, const PrepareNewFile& prepare,
                                                       const FileWriteOptions& options, bool durable) {
  auto made = makeCompleteFile(target, bytes, mode, prepare, options, durable, true);
  if (!made && made.error().unsupported) made = makeCompleteFile(target, bytes, mode, prepare, options, durable, false);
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

std::expected<Target, FileWriteError> openTarget(const std::filesystem::path& path, const FileWriteCalls& calls,
                                                 bool resolveLinks) {
  std::expected<std::filesystem::path, int> resolved = resolveLinks ? resolvedTarget(path) : path;
  if (!resolved) return std::unexpected(errorOf(resolved.error()));
  Target target;
  target.name = resolved->filename().string();
  if (target.name.empty() || target.name == "." || target.name == "..") return std::unexpected(errorOf(EISDIR));
  target.folderPath = resolved->has_parent_path() ? resolved->parent_path() : std::filesystem::path(".");

  target.folder.reset(::open(target.folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (target.folder.get() < 0 && errno == EACCES) {
    // A folder we may write but not list.
    target.folder.reset(::open(target.folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    target.canSyncFolder = false;
  }
  if (target.folder.get() < 0) return std::unexpected(errorOf(errno));

  // The file at the name, opened once and never through a link there: how it is written, and
  // what a new file is given of it, all come from this one file. A file the user may not read is
  // known by its status alone.
  constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  target.file.reset(::openat(target.folder.get(), target.name.c_str(), O_RDONLY | flags));
  if (target.file.get() < 0 && errno != ENOENT && errno != ELOOP)
    target.file.reset(::openat(target.folder.get(), target.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (target.file.get() < 0) {
    if (errno == ENOENT) return target;
    // The links were followed above: one at the name now was put there since.
    return std::unexpected(errno == ELOOP ? changedWhileSaving() : errorOf(errno));
  }
  struct stat status {};
  const int shown = calls.status ? calls.status(target.file.get(), &status) : ::fstat(target.file.get(), &status);
  if (shown != 0) return std::unexpected(errorOf(errno));
  if (S_ISDIR(status.st_mode)) return std::unexpected(errorOf(EISDIR));
  target.existing = status;
  return target;
}

}  // namespace file_writing

namespace {

// Renames the temporary file over the target and syncs the folder; the temporary file goes on failure.
FileWriteResult moveIntoPlace(const Target& target, const std::string& temporaryName,
                              const FileWriteOptions& options) {
  if (::renameat(target.folder.get(), temporaryName.c_str(), target.folder.get(), target.name.c_str()) != 0) {
    const int code = errno;
    ::unlinkat(target.folder.get(), temporaryName.c_str(), 0);
    return std::unexpected(errorOf(code));
  }
  // The rename itself reaches the disk with the folder; the file is complete either way.
  if (options.durable) target.syncFolder();
  return {};
}

}  // namespace

std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path,
                                                        std::span<const std::uint8_t> bytes,
                                                        const FileWriteOptions& options) {
  std::expected<Target, FileWriteError> opened = openTarget(path, options.calls);
  if (!opened) return std::unexpected(std::move(opened.error()));
  Target& target = *opened;

  PrepareNewFile prepare;
  if (target.existing) {
    const struct stat& old = *target.existing;
    // A replacement would leave the file's other names with the old bytes.
    if (S_ISREG(old.st_mode) && old.st_nlink > 1) return writeInPlace(target, bytes, options);
    // An attribute that cannot be read cannot be given to a new file either: neither can those of
    // a file the user may not read, which are never read by its name instead.
    std::optional<std::vector<FileAttribute>> attributes = readAttributes(target.file.get());
    if (!attributes) return writeInPlace(target, bytes, options);
    prepare = [&old, attributes = std::move(*attributes), &options](int file) {
      return giveOldFileMetadata(file, old, attributes, options);
    };
  }
  auto made = makeFileBeside(target, bytes, target.existing ? 0600 : options.newFileMode, prepare, options,
                             options.durable);
  // The user may not give a new file the old one's owner or group, or the file system refuses
  // one of its attributes on a new file: only the file itself stays the same file.
  if (!made && made.error().cannotKeepMetadata) return writeInPlace(target, bytes, options);
  if (!made) return std::unexpected(errorOf(target, made.error()));
  return moveIntoPlace(target, *made, options);
}

std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                                        const FileWriteOptions& options) {
  return writeFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

}  // namespace basewerk
