#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace clipboardfuzz {

// Reads the bytes as the private clipboard data of a copied sub-diagram the way Paste and a
// document's activation do. Whatever the bytes, that must end in a payload or none, never in a
// crash, a stop or a hang; a payload that reads must write bytes that read back to a payload
// writing the same bytes. Returns what went wrong, or nothing. Shared by the fuzz target and the
// seed replay test.
std::string checkClipboardPayloadRead(std::span<const std::uint8_t> bytes);

}  // namespace clipboardfuzz
