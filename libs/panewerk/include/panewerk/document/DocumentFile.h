#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "basewerk/FileWriting.h"
#include "panewerk/document/DocumentFileStamp.h"

namespace panewerk {

// A document's way to its file: the place chosen when the file was read or last written (the
// links followed, the folder, the file at the name) and the file's owner, group and mode then.
// Every act on the file (a read, the choice of where a save goes, the question whether the file
// changed) goes through it, so that each is decided once and nothing looks the path up again
// between the choice and the act. Main thread only; the write itself runs elsewhere with what
// `writeOptions` gave it.
class DocumentFile {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // What a read found: the bytes, and of the file read (from its own descriptor) its version,
  // the place it was read at and its owner, group and mode.
  struct Contents {
    Bytes bytes;
    DocumentFileStamp stamp;
    basewerk::FileWritePlace place;
    basewerk::FileOwnership ownership;
  };

  // Why a read failed: the reason in the system's words with its error number, or one of the
  // three below.
  struct ReadFailure {
    std::string reason;
    // A folder, FIFO, socket or device stands at the name, or a file of /proc and the like:
    // refused without waiting on it.
    bool notAFile = false;
    // Another file or a link took the name while it was being opened, or the way the document
    // had leads elsewhere by now.
    bool changed = false;
    // The file is larger than the most a document may be, or grew past it while read.
    bool tooLarge = false;
    int code = 0;
  };

  // Reads the file at `path` through the place chosen now: for the document's own file (a
  // revert) its way (placeFor), else every link followed (an open). The bytes come from the file
  // at that place, opened relative to its folder and never through a link there; when the name
  // changed between the choice and the read, an open chooses again once. A revert whose way
  // leads elsewhere by then, or whose name changed, fails with `changed`. An open of a path its
  // caller resolved (`isResolved`) follows no link: one met on it was put there since, and fails
  // the open with `changed`. A file larger than `maximumSize` fails with `tooLarge`, before a
  // byte of it is read. Changes nothing: `took` makes what was read the way.
  // `calls.placeChosenForReading` is told of each choice.
  std::expected<Contents, ReadFailure> read(const std::filesystem::path& path, bool isOwnFile, bool isResolved,
                                            const basewerk::FileWriteCalls& calls, std::size_t maximumSize) const;
  // The file read is the document's way from now on.
  void took(Contents contents);

  // Where a save of `path` goes now: through the way's links when it is `path`'s, else through
  // the links the user or root made (what someone else put on the way is never followed).
  std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> placeFor(const std::filesystem::path& path) const;
  // Whether `place`, chosen for `path`, is not the file the document holds: a way other than its
  // own (or, without one, a link not followed at the name), or a file holding another version
  // than `stamp` (none: not asked).
  bool changedAt(const std::filesystem::path& path,
                 const std::expected<basewerk::FileWritePlace, basewerk::FileWriteError>& place,
                 const std::optional<DocumentFileStamp>& stamp) const;

  // What a write to `path` gives a new file that takes the place of what someone put at the
  // name (FileWriteOptions::ownershipOfNewFile): the owner, group, mode and attributes the
  // document's file had when it was read or written, when `path` is that file, or when the
  // document was recovered for `path` (noteRecoveredFile); none otherwise.
  std::optional<basewerk::FileOwnership> ownershipFor(const std::filesystem::path& path) const;
  // The document's contents came from a recovery copy, its file is `path`, the edits were made on
  // `version` of it: that file's ownership, read now where it is still at its name (by the
  // version's inode, when noted), is what a save gives a new file there. Where it is not there,
  // the saver's (the file's owner, group and mode are not known), and whatever a save then finds
  // at the name is replaced by a new file, never written into.
  void noteRecoveredFile(const std::filesystem::path& path, const std::optional<DocumentFileStamp>& version);
  // Whether what ownershipFor(path) gives is the saver's, as no file was there to read it from.
  bool ownershipIsTheSaversFor(const std::filesystem::path& path) const;
  // The file a write left is the document's way from now on.
  void wrote(const basewerk::WrittenFile& written);

 private:
  std::optional<basewerk::FileWritePlace> place_;
  std::optional<basewerk::FileOwnership> ownership_;
  struct RecoveredFile {
    std::filesystem::path path;
    basewerk::FileOwnership ownership;
    bool isTheSavers = false;
  };
  std::optional<RecoveredFile> recoveredFile_;
};

}  // namespace panewerk
