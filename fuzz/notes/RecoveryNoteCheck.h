#pragma once

#include <string>
#include <string_view>

namespace notesfuzz {

// Reads the text as the note beside a recovery copy, the way restoring the copy does. Whatever
// the text, that must end in a document's file or a damaged note, never in a crash, a stop or a
// hang. A file it names is the absolute path of a file, without NUL; its note written again (with
// its version) reads back to the same file and version; and that note with any one byte of its
// first line changed, or of its path's first, middle or last, reads as damaged, never as another
// file. Returns what went wrong, or nothing. Shared by the fuzz target and the seed replay test.
std::string checkRecoveryNoteRead(std::string_view text);

}  // namespace notesfuzz
