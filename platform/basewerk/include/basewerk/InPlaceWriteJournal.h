#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "basewerk/FileWriting.h"

namespace basewerk {

// A write into the file itself (writeFileAtomically, where a new file cannot be the same file)
// first keeps a rollback journal beside it: a hidden file that holds, under a mark only this
// writer puts there, the old bytes and the new ones. It is complete and on the disk before the
// file is cut, and goes once the new bytes are. A journal found later says that such a write did
// not finish; putting it right gives the file its old bytes back through every name, unless it
// holds the new bytes whole, or something neither the write nor its rollback left there.

// What an unfinished write into a file left in it.
enum class InterruptedWriteState {
  // The old bytes, whole: the write ended before it cut the file.
  fileHoldsOldBytes,
  // Nothing, or the start of the new bytes (or of the old ones, when putting them back ended
  // early): the file must get its old bytes back.
  fileCut,
  // The new bytes, whole: only the journal was left.
  fileHoldsNewBytes,
  // Something else, or no file: it was changed (or removed) by someone since.
  fileChangedSince,
  // The journal carries the mark but not whole: what the file should hold cannot be told.
  journalDamaged,
};

struct InterruptedWrite {
  std::filesystem::path journal;
  InterruptedWriteState state = InterruptedWriteState::fileCut;

  bool operator==(const InterruptedWrite&) const = default;
};

// The name of the journal beside a file of that name: hidden, and no longer than a name may be.
std::string inPlaceWriteJournalName(const std::string& fileName);

// What an unfinished write into the file at `path` (through its symbolic links) left, reading
// only; none when no journal of this writer lies beside it (a file of that name without its mark
// is someone else's), when the journal's owner may not write the file (neither its owner, nor
// root, nor of a group that may write it: nobody else's bytes are ever put into the file), or
// when a write into it runs right now.
std::optional<InterruptedWrite> findInterruptedWrite(const std::filesystem::path& path);

// How an unfinished write was put right.
struct InterruptedWriteRecovery {
  enum class Outcome {
    // The file has its old bytes back, in place: every name, owner, group, mode and attribute kept.
    rolledBack,
    // The file held its old bytes, or the new ones whole: only the journal went.
    keptOldBytes,
    keptNewBytes,
    // The file was changed since and is left as it is; the old bytes lie in `copy`.
    leftChangedFile,
    // The old bytes could not be put back (`reason`); they lie in `copy`, the journal.
    failed,
  };
  Outcome outcome = Outcome::rolledBack;
  std::filesystem::path copy;
  std::string reason;

  bool operator==(const InterruptedWriteRecovery&) const = default;
};

// Puts right an unfinished write into the file at `path`; none when there was none (or one runs
// right now). The journal goes unless the old bytes are nowhere else: where the file was changed
// since, they go first to a plain copy beside it, "<name>~" (or "<name>~2" … where the user has
// such a file: the user's own files are never replaced), which takes the file's owner, group and
// mode where it may.
std::optional<InterruptedWriteRecovery> recoverInterruptedWrite(const std::filesystem::path& path,
                                                                const FileWriteCalls& calls = FileWriteCalls::system());

}  // namespace basewerk
