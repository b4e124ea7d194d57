#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace panewerk {

// Which version of a document's file the document was read from or last wrote, to notice a change
// by another program before overwriting it. What counts is the bytes: the size and a hash of the
// bytes read or written. A change of mode, owner, group or attributes, another name or `touch`
// leaves them as they are; a program that keeps the size and the modification time (cp -p,
// rsync -t) or puts the time back after a rewrite changes the hash. The file's times and inode
// only spare reading the file again while none of them moved.
struct DocumentFileStamp {
  std::int64_t size = 0;
  std::int64_t modificationTimeInNanoseconds = 0;
  std::int64_t changeTimeInNanoseconds = 0;
  std::uint64_t inode = 0;
  // Of the bytes; none in a stamp noted before hashes were kept, which then compares by the rest.
  std::optional<std::uint64_t> contentHash;

  // None when the file is not there. Without `bytes`, no hash.
  static std::optional<DocumentFileStamp> of(const std::filesystem::path& file);
  // With the hash of the bytes that were just read from the file or written to it.
  static std::optional<DocumentFileStamp> of(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
  // Of the file just written, from its own status (not the one a name shows by then), with the
  // hash of the bytes written.
  static DocumentFileStamp of(const struct stat& written, std::span<const std::uint8_t> bytes);

  // Whether the open file no longer holds the version stamped: its bytes differ (read again,
  // from its start with its offset kept, only when its times or inode moved). One that cannot be
  // looked at holds another version.
  bool isOutdatedBy(int descriptor) const;

  // One line of text, kept beside a recovery copy; `decoded` gives none for anything else.
  std::string encoded() const;
  static std::optional<DocumentFileStamp> decoded(std::string_view text);

  bool operator==(const DocumentFileStamp&) const = default;
};

}  // namespace panewerk
