#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace basewerk {

// Why a file was not written: the system's error number and its text ("No space left on device").
struct FileWriteError {
  int code = 0;
  std::string reason;

  bool operator==(const FileWriteError&) const = default;
};

// The calls made on the temporary file, so that a test can put a failing device (a full disk, a
// dying one) or a file system without unnamed files behind them. Each follows its system call's
// contract.
struct FileWriteCalls {
  std::function<ssize_t(int descriptor, const void* bytes, std::size_t size)> write;
  std::function<int(int descriptor)> sync;
  // An unnamed file in the folder (-1 with errno EOPNOTSUPP where the file system has none).
  std::function<int(int folder, mode_t mode)> openUnnamed;

  // ::write, ::fsync and ::openat with O_TMPFILE.
  static FileWriteCalls system();
};

struct FileWriteOptions {
  // The permissions of a file that did not exist (the umask applies); an existing file keeps its own.
  mode_t newFileMode = 0666;
  FileWriteCalls calls = FileWriteCalls::system();
  // Whether the data and then the rename are synced to the disk before the call returns. A file
  // that is made again when lost (a thumbnail, which a file manager reads at once and caches)
  // need not wait for the disk: it is still replaced whole, never seen half written.
  bool durable = true;
};

// The one way the programs write a file: the bytes go to a temporary file in the same folder,
// every write is checked, the data is synced to the disk (unless the options say the file need
// not be durable), and only then is the temporary file renamed over `path` (the folder synced
// after). Any failure removes the temporary file, keeps what `path` held, and returns the reason.
// Where the file system allows it the temporary file has no name until it is complete (it is
// linked in just before the rename), so that a process killed while writing leaves nothing
// behind; elsewhere it is a hidden file beside the target. The temporary name is short and used
// relative to the folder, so a name at the file system's length limit can be replaced too. A symbolic link at `path` is followed: its target is
// replaced, the link stays.
std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path,
                                                        std::span<const std::uint8_t> bytes,
                                                        const FileWriteOptions& options = {});

// The same for text, written as it is (UTF-8 in this program).
std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                                        const FileWriteOptions& options = {});

}  // namespace basewerk
