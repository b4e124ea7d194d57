#include "basewerk/FileWriting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

namespace basewerk {

namespace {

FileWriteError fileWriteErrorOf(int code) { return FileWriteError{code, std::strerror(code)}; }

// Closes a descriptor on every way out.
class FileWriteDescriptor {
 public:
  explicit FileWriteDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
  ~FileWriteDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileWriteDescriptor(const FileWriteDescriptor&) = delete;
  FileWriteDescriptor& operator=(const FileWriteDescriptor&) = delete;
  int get() const { return descriptor_; }
  void reset(int descriptor) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = descriptor;
  }
  // Closes now, reporting the error a network or quota-checked file system may keep until then.
  int close() {
    int result = ::close(descriptor_);
    descriptor_ = -1;
    return result == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int descriptor_;
};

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

std::filesystem::path resolvedTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target;
}

}  // namespace

FileWriteCalls FileWriteCalls::system() {
  return FileWriteCalls{[](int descriptor, const void* bytes, std::size_t size) { return ::write(descriptor, bytes, size); },
                        [](int descriptor) { return ::fsync(descriptor); },
                        [](int folder, mode_t mode) { return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); }};
}

namespace {

// The folder of the target, and what the write needs to know about it.
struct FileWriteTarget {
  FileWriteDescriptor folder;
  bool canSyncFolder = true;
  std::string name;
  std::optional<mode_t> existingMode;
};

using FileWriteResult = std::expected<void, FileWriteError>;

// The bytes into the open temporary file, with the target's permissions, synced when asked.
// Answers 0 or the error number.
int fillFile(int file, const FileWriteTarget& target, std::span<const std::uint8_t> bytes,
             const FileWriteOptions& options) {
  if (target.existingMode) ::fchmod(file, *target.existingMode);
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
  if (options.durable && options.calls.sync(file) != 0) return errno;
  return 0;
}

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

// Renames the temporary file over the target and syncs the folder; the temporary file goes on failure.
FileWriteResult moveIntoPlace(const FileWriteTarget& target, const std::string& temporaryName,
                              const FileWriteOptions& options) {
  if (::renameat(target.folder.get(), temporaryName.c_str(), target.folder.get(), target.name.c_str()) != 0) {
    const int code = errno;
    ::unlinkat(target.folder.get(), temporaryName.c_str(), 0);
    return std::unexpected(fileWriteErrorOf(code));
  }
  // The rename itself reaches the disk with the folder; the file is complete either way.
  if (options.durable && target.canSyncFolder) ::fsync(target.folder.get());
  return {};
}

// The file is written without a name and linked in only once complete, so that a process killed
// meanwhile leaves nothing behind. None when the file system offers no unnamed files.
std::optional<FileWriteResult> writeThroughUnnamedFile(const FileWriteTarget& target, std::span<const std::uint8_t> bytes,
                                                       const FileWriteOptions& options) {
  if (!options.calls.openUnnamed) return std::nullopt;
  FileWriteDescriptor file(options.calls.openUnnamed(target.folder.get(), target.existingMode ? 0600 : options.newFileMode));
  if (file.get() < 0) {
    if (isUnsupported(errno)) return std::nullopt;
    return std::unexpected(fileWriteErrorOf(errno));
  }
  if (int filled = fillFile(file.get(), target, bytes, options); filled != 0)
    return std::unexpected(fileWriteErrorOf(filled));
  // A file cannot be linked over another: it takes a temporary name for the moment before the rename.
  std::string temporaryName;
  int linked = EEXIST;
  for (int attempt = 0; attempt < 64 && linked == EEXIST; ++attempt) {
    temporaryName = temporaryFileName();
    linked = linkUnnamedFile(file.get(), target.folder.get(), temporaryName);
  }
  if (linked != 0) {
    if (isUnsupported(linked)) return std::nullopt;
    return std::unexpected(fileWriteErrorOf(linked));
  }
  if (int closed = file.close(); closed != 0) {
    ::unlinkat(target.folder.get(), temporaryName.c_str(), 0);
    return std::unexpected(fileWriteErrorOf(closed));
  }
  return moveIntoPlace(target, temporaryName, options);
}

// A hidden temporary file beside the target, removed on every failure.
FileWriteResult writeThroughNamedFile(const FileWriteTarget& target, std::span<const std::uint8_t> bytes,
                                      const FileWriteOptions& options) {
  std::string temporaryName;
  FileWriteDescriptor file;
  for (int attempt = 0; attempt < 64; ++attempt) {
    temporaryName = temporaryFileName();
    int descriptor = ::openat(target.folder.get(), temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              target.existingMode ? 0600 : options.newFileMode);
    if (descriptor >= 0) {
      file.reset(descriptor);
      break;
    }
    if (errno != EEXIST) return std::unexpected(fileWriteErrorOf(errno));
  }
  if (file.get() < 0) return std::unexpected(fileWriteErrorOf(EEXIST));

  auto cancel = [&](int code) -> FileWriteResult {
    if (file.get() >= 0) file.close();
    ::unlinkat(target.folder.get(), temporaryName.c_str(), 0);
    return std::unexpected(fileWriteErrorOf(code));
  };
  if (int filled = fillFile(file.get(), target, bytes, options); filled != 0) return cancel(filled);
  if (int closed = file.close(); closed != 0) return cancel(closed);
  return moveIntoPlace(target, temporaryName, options);
}

}  // namespace

std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path,
                                                        std::span<const std::uint8_t> bytes,
                                                        const FileWriteOptions& options) {
  const std::filesystem::path resolved = resolvedTarget(path);
  FileWriteTarget target;
  target.name = resolved.filename().string();
  if (target.name.empty() || target.name == "." || target.name == "..") return std::unexpected(fileWriteErrorOf(EISDIR));
  const std::filesystem::path folderPath = resolved.has_parent_path() ? resolved.parent_path() : std::filesystem::path(".");

  // Everything below is relative to the folder: no path longer than the target's own is formed.
  target.folder.reset(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (target.folder.get() < 0 && errno == EACCES) {
    // A folder we may write but not list.
    target.folder.reset(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    target.canSyncFolder = false;
  }
  if (target.folder.get() < 0) return std::unexpected(fileWriteErrorOf(errno));

  struct stat status {};
  if (::fstatat(target.folder.get(), target.name.c_str(), &status, 0) == 0) {
    if (S_ISDIR(status.st_mode)) return std::unexpected(fileWriteErrorOf(EISDIR));
    target.existingMode = status.st_mode & 07777;
  }

  if (std::optional<FileWriteResult> unnamed = writeThroughUnnamedFile(target, bytes, options)) return *unnamed;
  return writeThroughNamedFile(target, bytes, options);
}

std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                                        const FileWriteOptions& options) {
  return writeFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

}  // namespace basewerk
