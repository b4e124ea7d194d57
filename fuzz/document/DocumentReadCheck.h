#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace documentfuzz {

// Reads the bytes as a document file the way opening one does, upgrade allowed: property list,
// records, migrations, diagram. Whatever the bytes, that must end in a document or an error; a
// document that reads must write, read back without an upgrade and write the same bytes again.
// Returns what went wrong, or nothing. Shared by the fuzz target and the seed replay test.
std::string checkDocumentRead(std::span<const std::uint8_t> bytes);

}  // namespace documentfuzz
