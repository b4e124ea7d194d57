#include "plexa_qt_shared/handoff/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "OwnedDescriptor.h"

namespace plexa_qt_shared {

namespace {

RegularFileReadError regularFileSystemError(int error) { return {std::strerror(error), false}; }

}  // namespace

std::expected<std::vector<std::uint8_t>, RegularFileReadError> readRegularFileBytes(const std::filesystem::path& path,
                                                                                    std::optional<std::size_t> maximumSize) {
  // Its kind by its name first, so that a socket, a FIFO or a device is never opened at all (a
  // device's open may do anything); non-blocking, so that one put there meanwhile does not wait
  // for a writer; regular files ignore it.
  struct stat named {};
  if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode))
    return std::unexpected(RegularFileReadError{"not a regular file", false});
  OwnedDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return std::unexpected(regularFileSystemError(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return std::unexpected(regularFileSystemError(errno));
  if (S_ISDIR(status.st_mode)) return std::unexpected(regularFileSystemError(EISDIR));
  if (!S_ISREG(status.st_mode)) return std::unexpected(RegularFileReadError{"not a regular file", false});
  // Reads wait for the disk as usual from here on.
  ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  const auto size = static_cast<std::size_t>(status.st_size);
  if (maximumSize && size > *maximumSize)
    return std::unexpected(RegularFileReadError{"larger than " + std::to_string(*maximumSize) + " bytes", true});

  std::vector<std::uint8_t> bytes;
  bytes.reserve(size);
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(regularFileSystemError(errno));
    }
    if (count == 0) break;
    // A file that grew while it was read.
    if (maximumSize && bytes.size() + static_cast<std::size_t>(count) > *maximumSize)
      return std::unexpected(RegularFileReadError{"larger than " + std::to_string(*maximumSize) + " bytes", true});
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  return bytes;
}

}  // namespace plexa_qt_shared
