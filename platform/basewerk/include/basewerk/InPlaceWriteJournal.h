#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "basewerk/FileWriting.h"

namespace basewerk {

// A write into the file itself (writeFileAtomically, where a new file cannot be the same file)
// first keeps a rollback journal in the saving user's own folder of journals (never beside the
// file, where others might plant, block or read one): a file named by the file's file system and
// inode that holds the path it was saved through, the file's identity (FileIdentity: its file
// system's own, its inode, its birth time where the file system keeps one, else the inode's
// generation where it gives one), and the old and the new bytes. It is complete and on the disk,
// with its folder, before the file is cut, and goes once the new bytes are. A journal found later
// says that such a write did not finish. It is found through every name of the file, and putting
// it right gives the file its old bytes back through one descriptor of the file, whose identity
// must be the journal's (where the file system gives neither a birth time nor a generation, the
// path the write went through must still name the file too): a file that was given the inode
// later is never written, nor told cut. A journal of the previous format, which knew its file by
// device and inode alone, is read too: its file is the one at its recorded path with that device
// and inode. Old bytes kept apart in a copy beside the file have the copy's path recorded in the
// journal before the copy is named, so that a process killed before the journal goes leaves the
// next one that copy to find, not a second one to make.
//
// The folder is the user's alone: a folder anyone else may enter is closed to them, one owned by
// anyone else is never used. A journal there is read only after it shows itself a regular file
// with one name, the user's, of the length its header states; it is checked and compared in
// pieces, never read whole before it is known to be whole.

// "plexa/journals" in the user's state folder (userStateFolder()), beside the user's recovery
// copies; empty when there is none. Plexa's folder "plexa" above it must be the user's and is
// closed to others' writes.
std::filesystem::path defaultInPlaceWriteJournalFolder();

// What an unfinished write into a file left in it.
enum class InterruptedWriteState {
  // The old bytes, whole: the write ended before it cut the file.
  fileHoldsOldBytes,
  // Nothing, or the start of the new bytes (or of the old ones, when putting them back ended
  // early): the file must get its old bytes back.
  fileCut,
  // The new bytes, whole: only the journal was left.
  fileHoldsNewBytes,
  // Something else: it was changed since.
  fileChangedSince,
  // The journal does not add up: what the file should hold cannot be told.
  journalDamaged,
};

struct InterruptedWrite {
  std::filesystem::path journal;
  // The path the write went through (empty when the journal is damaged).
  std::filesystem::path savedThrough;
  InterruptedWriteState state = InterruptedWriteState::fileCut;

  bool operator==(const InterruptedWrite&) const = default;
};

// What an unfinished write into the file at `path` (any of its names, through symbolic links)
// left, reading only; none when no journal of the user's records that file (one of another file
// that had its inode does not), or when a write into it runs right now. `journalFolder` empty: the default one.
std::optional<InterruptedWrite> findInterruptedWrite(const std::filesystem::path& path,
                                                     const std::filesystem::path& journalFolder = {});

// How an unfinished write was put right.
struct InterruptedWriteRecovery {
  enum class Outcome {
    // The file had been cut and has its old bytes back, in place: every name, owner, group, mode
    // and attribute kept.
    rolledBack,
    // The file held its old bytes, or the new ones, whole: only the journal went.
    keptOldBytes,
    keptNewBytes,
    // The file was changed since and is left as it is; the old bytes are kept apart (below).
    leftChangedFile,
    // The old bytes could not be put back (`reason`); they are kept apart (below). A damaged
    // journal stays where it is, in `copy`.
    failed,
  };
  Outcome outcome = Outcome::rolledBack;
  // The file: the path it was put right through, or the one the write went through.
  std::filesystem::path file;
  // Where the old bytes now lie apart from the file: a plain copy in the folder the file was
  // opened from, the first free of "<name>~", "<name>~2" … "<name>~9", no more readable than the
  // file (or, for a damaged journal, the journal itself). The journal goes once that folder is
  // synced; where it cannot be, the journal stays too.
  std::filesystem::path copy;
  // No copy could be made (no room, no permission, the name too long): the old bytes themselves,
  // for the caller to keep, after which it discards the journal (discardInterruptedWriteJournal),
  // which keeps them until then.
  std::optional<std::vector<std::uint8_t>> oldBytes;
  std::filesystem::path journal;
  std::string reason;

  // Whether the user is told: bytes were put back, or kept apart, or could not be.
  bool isWorthTelling() const { return outcome != Outcome::keptOldBytes && outcome != Outcome::keptNewBytes; }

  bool operator==(const InterruptedWriteRecovery&) const = default;
};

// Puts right an unfinished write into the file at `path` (any of its names) before anything
// reads it; none when there was none, or one runs right now. Only `options.calls` and
// `options.journalFolder` count.
std::optional<InterruptedWriteRecovery> recoverInterruptedWrite(const std::filesystem::path& path,
                                                                const FileWriteOptions& options = {});

// Puts right every unfinished write a journal in the folder records, through the path each went
// through (at a launch): its folder opened once, its name never through a link. A journal whose
// file is not there (moved, gone, another file or a link at its name) stays, untold and written
// nowhere, for the file to be put right when it is opened by whatever name it has. Journals of
// writes that run right now are left alone.
std::vector<InterruptedWriteRecovery> recoverEveryInterruptedWrite(const FileWriteOptions& options = {});

// Removes a journal whose old bytes the caller kept (InterruptedWriteRecovery::oldBytes).
void discardInterruptedWriteJournal(const std::filesystem::path& journal);

}  // namespace basewerk
