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
                        [](int descriptor) { return ::fsync(descriptor); }};
}

std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path,
                                                        std::span<const std::uint8_t> bytes,
                                                        const FileWriteOptions& options) {
  const std::filesystem::path target = resolvedTarget(path);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") return std::unexpected(fileWriteErrorOf(EISDIR));
  const std::filesystem::path folderPath = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

  // Everything below is relative to the folder: no path longer than the target's own is formed.
  bool canSyncFolder = true;
  FileWriteDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0 && errno == EACCES) {
    // A folder we may write but not list.
    folder.reset(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    canSyncFolder = false;
  }
  if (folder.get() < 0) return std::unexpected(fileWriteErrorOf(errno));

  std::optional<mode_t> existingMode;
  struct stat status {};
  if (::fstatat(folder.get(), name.c_str(), &status, 0) == 0) {
    if (S_ISDIR(status.st_mode)) return std::unexpected(fileWriteErrorOf(EISDIR));
    existingMode = status.st_mode & 07777;
  }

  std::string temporaryName;
  FileWriteDescriptor file;
  for (int attempt = 0; attempt < 64; ++attempt) {
    temporaryName = temporaryFileName();
    int descriptor = ::openat(folder.get(), temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              existingMode ? 0600 : options.newFileMode);
    if (descriptor >= 0) {
      file.reset(descriptor);
      break;
    }
    if (errno != EEXIST) return std::unexpected(fileWriteErrorOf(errno));
  }
  if (file.get() < 0) return std::unexpected(fileWriteErrorOf(EEXIST));

  auto cancel = [&](int code) -> std::expected<void, FileWriteError> {
    if (file.get() >= 0) file.close();
    ::unlinkat(folder.get(), temporaryName.c_str(), 0);
    return std::unexpected(fileWriteErrorOf(code));
  };

  if (existingMode) ::fchmod(file.get(), *existingMode);
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t count = options.calls.write(file.get(), bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return cancel(errno);
    }
    // A regular file that takes nothing is as full as one that says so.
    if (count == 0) return cancel(ENOSPC);
    written += static_cast<std::size_t>(count);
  }
  if (options.durable && options.calls.sync(file.get()) != 0) return cancel(errno);
  if (int closed = file.close(); closed != 0) return cancel(closed);
  if (::renameat(folder.get(), temporaryName.c_str(), folder.get(), name.c_str()) != 0) return cancel(errno);
  // The rename itself reaches the disk with the folder; the file is complete either way.
  if (options.durable && canSyncFolder) ::fsync(folder.get());
  return {};
}

std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                                        const FileWriteOptions& options) {
  return writeFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

}  // namespace basewerk
