#include "notes/RecoveryNoteCheck.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "panewerk/document/RecoveryNote.h"

namespace notesfuzz {

namespace {

std::string shownNote(std::string_view text) {
  std::string shown = "\"";
  for (char byte : text) {
    if (byte == '\n') {
      shown += "\\n";
    } else if (static_cast<unsigned char>(byte) < 0x20 || static_cast<unsigned char>(byte) >= 0x7f) {
      static constexpr char digits[] = "0123456789abcdef";
      shown += "\\x";
      shown += digits[static_cast<unsigned char>(byte) >> 4];
      shown += digits[static_cast<unsigned char>(byte) & 0xf];
    } else {
      shown += byte;
    }
  }
  return shown + "\"";
}

// The positions of a marked note whose change must leave it damaged: its whole first line (mark,
// numbers, version, line break), and its path's first, middle and last bytes.
std::vector<std::size_t> positionsToChange(const std::string& note) {
  std::vector<std::size_t> positions;
  const std::size_t lineEnd = note.find('\n');
  for (std::size_t index = 0; index <= lineEnd && index < note.size(); ++index) positions.push_back(index);
  const std::size_t pathStart = lineEnd + 1;
  if (pathStart < note.size()) {
    for (std::size_t index : {pathStart, pathStart + (note.size() - pathStart) / 2, note.size() - 1})
      if (std::find(positions.begin(), positions.end(), index) == positions.end()) positions.push_back(index);
  }
  return positions;
}

}  // namespace

std::string checkRecoveryNoteRead(std::string_view text) {
  const panewerk::RecoveredNote note = panewerk::readRecoveryNote(text);
  if (note.damaged == note.document.has_value())
    return "A note reads as neither a file nor damaged, or as both: " + shownNote(text);
  if (!note.document) {
    if (note.documentVersion) return "A damaged note gives a version: " + shownNote(text);
    return {};
  }
  const std::string& path = note.document->native();
  if (!note.document->is_absolute() || path.find('\0') != std::string::npos)
    return "A note names a file by a path that is not absolute, or holds a NUL: " + shownNote(text);
  if (!panewerk::isFileLocation(*note.document)) return "A note names a folder: " + shownNote(text);

  const std::string written = panewerk::recoveryNoteText(*note.document, note.documentVersion);
  const panewerk::RecoveredNote reread = panewerk::readRecoveryNote(written);
  if (reread.damaged || !reread.document || reread.document->native() != path ||
      !(reread.documentVersion == note.documentVersion))
    return "A note written again does not read back to the same file and version: " + shownNote(text) + " wrote " +
           shownNote(written);

  // Replacements the fuzzer picks (the text's first and last bytes) besides the slash that turns
  // a damaged mark into the start of an absolute path.
  const char replacements[] = {'/', text.empty() ? 'x' : text.front(), text.empty() ? 'y' : text.back()};
  for (std::size_t index : positionsToChange(written)) {
    for (char byte : replacements) {
      if (written[index] == byte) continue;
      std::string changed = written;
      changed[index] = byte;
      const panewerk::RecoveredNote damaged = panewerk::readRecoveryNote(changed);
      if (!damaged.damaged)
        return "A note with byte " + std::to_string(index) + " changed is not damaged: " + shownNote(changed) +
               " (from " + shownNote(text) + ")";
    }
  }
  return {};
}

}  // namespace notesfuzz
