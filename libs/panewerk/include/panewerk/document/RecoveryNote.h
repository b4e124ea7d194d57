#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "panewerk/document/DocumentFileStamp.h"

namespace panewerk {

// The note beside a recovery copy of the file its document came from. It reads
//   "plexa-note <path length> <checksum>[ <version>]\n<path>"
// where the checksum is a hash of the version and the path, so that a note cut or damaged
// anywhere, also inside the path, is told from a whole one. The path comes last and runs to the
// end, since it may hold line breaks. Notes written before they were marked hold an optional
// version line and the path ("<version>\n<path>"), or the path alone; they still read.
//
// A note whose first line starts as a marked note (its mark, or the mark with one byte changed,
// added or left out, or the marked form's path length right after a mark's length of bytes) but
// does not read as one is damaged: it is never taken for an old note whose whole text would be a
// path. No old note starts so, short of a path in a root folder named after the mark.

// What a note says: the document's file and the version of it the edits were made on, or that it
// is damaged (cut short, changed, not the absolute path of a file), then with neither.
struct RecoveredNote {
  std::optional<std::filesystem::path> document;
  std::optional<DocumentFileStamp> documentVersion;
  bool damaged = false;

  bool operator==(const RecoveredNote&) const = default;
};

// The marked note of `document` and its version.
std::string recoveryNoteText(const std::filesystem::path& document, const std::optional<DocumentFileStamp>& version);

RecoveredNote readRecoveryNote(std::string_view text);

// Whether a noted location reads as the absolute path of a file, without NUL. A relative one
// would be written in whatever folder the application runs in.
bool isFileLocation(const std::filesystem::path& path);

}  // namespace panewerk
