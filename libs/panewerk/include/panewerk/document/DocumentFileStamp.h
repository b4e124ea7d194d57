#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace panewerk {

// Which version of a document's file the document was read from or last wrote, to notice a change
// by another program before overwriting it. A program that keeps the size and the modification
// time (cp -p, rsync -t) still gives the file a new inode (a replacement) or a new change time
// (a rewrite in place), which nobody can set back.
struct DocumentFileStamp {
  std::int64_t size = 0;
  std::int64_t modificationTimeInNanoseconds = 0;
  std::int64_t changeTimeInNanoseconds = 0;
  std::uint64_t inode = 0;

  // None when the file is not there.
  static std::optional<DocumentFileStamp> of(const std::filesystem::path& file);

  // One line of text, kept beside a recovery copy; `decoded` gives none for anything else.
  std::string encoded() const;
  static std::optional<DocumentFileStamp> decoded(std::string_view text);

  bool operator==(const DocumentFileStamp&) const = default;
};

}  // namespace panewerk
