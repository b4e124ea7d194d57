#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "basewerk/InPlaceWriteJournal.h"

namespace journalfuzz {

// How the check lays out the file a journal is for, in a scratch folder of its own: the file, a
// second name of it (a hard link), a symbolic link to it, another file, a folder, a dangling link,
// and the user's folder of journals beside them.
struct JournalSetting {
  // What the file holds when the journal is found.
  enum class FileBytes {
    // A text of the check's own.
    saved,
    oldBytes,
    startOfOldBytes,
    newBytes,
    startOfNewBytes,
    empty,
    oldBytesAndMore,
  };
  // Where the journal says the write went: it is always made one of these names in the scratch
  // folder (a whole journal keeps its checksum right, a damaged one wrong), so that putting it
  // right never reaches a file outside.
  enum class RecordedPath { file, secondName, symbolicLink, gone, danglingLink, folder, otherFile };

  // The journal's file identity made the file's and its checksum made again, so that a journal
  // of another file (a seed's, or one the fuzzer changed) is read to the end.
  bool givenTheFilesIdentity = false;
  FileBytes fileBytes = FileBytes::saved;
  RecordedPath recordedPath = RecordedPath::file;
  // recoverInterruptedWrite is given the file's second name.
  bool throughSecondName = false;
  // A whole journal records a copy of its old bytes beside the file, and the copy is there, as a
  // process killed after naming it and before the journal went leaves them.
  bool copyRecorded = false;
};

// The setting the fuzz target uses for an input, taken from a hash of its bytes.
JournalSetting journalSettingFor(std::span<const std::uint8_t> bytes);

struct JournalCheck {
  // What went wrong, or nothing.
  std::string failure;
  // What findInterruptedWrite told, and how recoverInterruptedWrite and
  // recoverEveryInterruptedWrite put it right.
  std::optional<basewerk::InterruptedWriteState> found;
  std::optional<basewerk::InterruptedWriteRecovery::Outcome> recovered;
  std::optional<basewerk::InterruptedWriteRecovery::Outcome> everyRecovered;
};

// Writes the bytes as the journal of the file laid out as `setting` says, named for its file
// system and inode in the scratch folder of journals (one of the previous format for its device
// and inode), and puts it right: findInterruptedWrite through both names,
// recoverInterruptedWrite, then (file and journal laid out again) recoverEveryInterruptedWrite.
// Whatever the bytes, against the journal formats read on their own: a journal that is not whole
// is told damaged and set aside, the file left as it is; a whole one of another file (for the
// previous format, also one whose recorded name is not the file's) is not found through the file
// and stays, nothing written; the file's own is told what the file holds (its old bytes, cut, its
// new bytes, changed since) and put right so: rolled back only when cut, and then the file holds
// the old bytes exactly through both names, else left as it is; old bytes kept apart lie in a
// copy beside the file that holds them exactly (the one the journal records, when it is there),
// or are handed back with the journal kept; the file holds its bytes or the old ones, never
// anything longer; no journal, lock or temporary file is left behind and nothing is made but such
// copies in the scratch folder. Shared by the fuzz target and the seed replay test.
JournalCheck checkJournalRecovery(std::span<const std::uint8_t> bytes, const JournalSetting& setting);

}  // namespace journalfuzz
