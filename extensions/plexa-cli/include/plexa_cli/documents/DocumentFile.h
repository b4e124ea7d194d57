#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_qt_shared/handoff/HandoffCodec.h"

namespace plexa_cli {

// The largest document file the tools read, the most a new-document request may carry too: far
// above any real diagram. A larger file is refused by its size alone, so a file manager that
// lists a huge `*.plexa` costs the thumbnailer nothing.
inline constexpr std::size_t maximumDocumentFileSize = plexa_qt_shared::maximumTemplateDocumentSize;

// Reads the whole of a regular file. Fails, with the system's reason in a few words, for a file
// that is missing, unreadable, a folder or another kind of special file (a device could be
// endless), and before reading anything for one larger than `maximumDocumentFileSize`.
std::expected<std::vector<std::uint8_t>, std::string> readDocumentFile(const std::filesystem::path& path);

// Why the file at `path` is refused by its size alone: none when it is no larger than
// `maximumDocumentFileSize` or cannot be examined (reading it then says why). The tools ask
// before they start Qt, so that a huge file is refused at once and in little memory.
std::optional<std::string> documentFileSizeRefusal(const std::filesystem::path& path);

// Why the document at `path` is not read as it is: a save by Plexa into the file itself did not
// finish and left it cut, with the copy of its last saved version beside it, which only Plexa,
// opening the document, puts back. None otherwise. Reads only: the tools change nothing.
std::optional<std::string> interruptedSaveRefusal(const std::filesystem::path& path);

// Whether writing to `output` would replace the file at `input`: the same path, a link to it or
// the same file by device and inode. Checked before any work, so that an input is never written.
bool wouldReplaceInput(const std::filesystem::path& input, const std::filesystem::path& output);

// Writes a whole file or nothing (basewerk's writeFileAtomically), so a failed write keeps what
// was there; synced to the disk unless `durable` is false (a thumbnail, made again when lost).
// The system's reason on failure; where the folder refused a new file, that says so and names
// the folder (the output may be a link into it).
std::optional<std::string> writeExportedFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                             bool durable = true);

// The file's extension with its dot, in lower case: the tools match extensions in any case.
std::string lowercaseExtension(const std::filesystem::path& file);

// Whether a file is a Plexa document by what it is, with or without the type in the MIME
// database: named `*.plexa` (in any case, as the type's pattern matches), or holding the
// document container, a property list whose header gives the format version (read without the
// diagram, so a damaged or newer document is still one).
bool isDocumentFile(const std::filesystem::path& name, std::span<const std::uint8_t> bytes);

// Why a document's bytes could not be read as a document, in a few words for a message line.
std::string describeDocumentReadFailure(const plexa_model::DocumentDeserializationError& error);

}  // namespace plexa_cli
