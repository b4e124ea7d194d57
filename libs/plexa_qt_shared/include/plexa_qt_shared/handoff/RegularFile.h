#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plexa_qt_shared {

struct RegularFileReadError {
  // The system's reason in a few words.
  std::string reason;
  // The file is readable but larger than the limit; nothing of it was read.
  bool tooLarge = false;
};

// Reads the whole of a regular file, at most `maximumSize` bytes when given. Fails for a file
// that is missing, unreadable, a folder or another kind of special file (a device could be
// endless), or larger than the limit.
std::expected<std::vector<std::uint8_t>, RegularFileReadError> readRegularFileBytes(
    const std::filesystem::path& path, std::optional<std::size_t> maximumSize = std::nullopt);

}  // namespace plexa_qt_shared
