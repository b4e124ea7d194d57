#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plexa_model/format/DocumentSerializer.h"

namespace plexa_cli {

// Reads the whole of a regular file. Fails, with the system's reason in a few words, for a file
// that is missing, unreadable, a folder or another kind of special file (a device could be
// endless).
std::expected<std::vector<std::uint8_t>, std::string> readDocumentFile(const std::filesystem::path& path);

// Writes a whole file or nothing: into a temporary file beside `path` that replaces it only once
// complete, so a failed write keeps what was there. The system's reason on failure.
std::optional<std::string> writeExportedFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Why a document's bytes could not be read as a document, in a few words for a message line.
std::string describeDocumentReadFailure(const plexa_model::DocumentDeserializationError& error);

}  // namespace plexa_cli
