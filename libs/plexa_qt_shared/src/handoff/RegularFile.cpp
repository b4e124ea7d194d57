#include "plexa_qt_shared/handoff/RegularFile.h"

#include <limits>
#include <string>
#include <utility>

#include "basewerk/FileWriting.h"

#include "plexa_qt_shared/handoff/HandoffCodec.h"

namespace plexa_qt_shared {

// The tools and a new-document request take what the application takes.
static_assert(maximumTemplateDocumentSize == basewerk::maximumDocumentFileSize);

std::expected<std::vector<std::uint8_t>, RegularFileReadError> readRegularFileBytes(const std::filesystem::path& path,
                                                                                    std::optional<std::size_t> maximumSize) {
  const auto tooLarge = [&maximumSize] {
    return std::unexpected(RegularFileReadError{"larger than " + std::to_string(*maximumSize) + " bytes", true});
  };
  // Opened first and checked on what was opened: a name swapped meanwhile opens no device.
  std::expected<basewerk::FileToRead, basewerk::FileWriteError> read = basewerk::openFileToRead(path);
  if (!read) return std::unexpected(RegularFileReadError{std::move(read.error().reason), false});
  std::expected<std::vector<std::uint8_t>, basewerk::FileWriteError> bytes =
      read->readAll(maximumSize.value_or(std::numeric_limits<std::size_t>::max()));
  if (!bytes && bytes.error().tooLarge) return tooLarge();
  if (!bytes) return std::unexpected(RegularFileReadError{std::move(bytes.error().reason), false});
  return std::move(*bytes);
}

}  // namespace plexa_qt_shared
