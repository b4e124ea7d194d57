#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "panewerk/document/RecoveryNote.h"

namespace panewerk_recovery_note_test {

using panewerk::DocumentFileStamp;
using panewerk::readRecoveryNote;
using panewerk::RecoveredNote;
using panewerk::recoveryNoteText;

const std::filesystem::path document = "/home/anna/Diagrams/plan.plexa";
const std::filesystem::path brokenLineDocument = "/home/anna/two\nlines.plexa";
const DocumentFileStamp version{1234, 1'700'000'000'123'456'789, 1'700'000'000'223'456'789, 98765, 0xfeedface01234567};

const std::string marked = recoveryNoteText(document, version);
const std::string markedWithoutVersion = recoveryNoteText(document, std::nullopt);

std::string changed(std::string text, std::size_t index, char byte) {
  text[index] = byte;
  return text;
}

std::string cut(const std::string& text, std::size_t size) { return text.substr(0, size); }

// The index of the first byte of the checksum (after "plexa-note <length> ").
std::size_t checksumStart(const std::string& text) { return text.find(' ', 11) + 1; }

struct NoteCase {
  const char* name;
  std::string text;
  RecoveredNote expected;
};

const RecoveredNote damaged{std::nullopt, std::nullopt, true};

TEST(RecoveryNote, ReadsWholeNotesOfEitherFormAndTakesNoDamagedMarkedNoteForAnOldOne) {
  const NoteCase cases[] = {
      // Whole marked notes.
      {"marked, with its version", marked, {document, version, false}},
      {"marked, without a version", markedWithoutVersion, {document, std::nullopt, false}},
      {"marked, a path with a line break",
       recoveryNoteText(brokenLineDocument, version),
       {brokenLineDocument, version, false}},
      {"marked, a version without a hash",
       recoveryNoteText(document, DocumentFileStamp{5, 6, 7, 8, std::nullopt}),
       {document, DocumentFileStamp{5, 6, 7, 8, std::nullopt}, false}},

      // Damaged in the mark: never an old note whose text is a path.
      {"mark: its first byte a slash", changed(marked, 0, '/'), damaged},
      {"mark: its first byte a slash, without a version", changed(markedWithoutVersion, 0, '/'), damaged},
      {"mark: its first byte a slash, a path with a line break",
       changed(recoveryNoteText(brokenLineDocument, std::nullopt), 0, '/'), damaged},
      {"mark: a letter changed", changed(marked, 3, 'X'), damaged},
      {"mark: its hyphen a slash", changed(marked, 5, '/'), damaged},
      {"mark: its space a digit", changed(marked, 10, '7'), damaged},
      {"mark: a byte left out", marked.substr(0, 5) + marked.substr(6), damaged},
      {"mark: a slash added in front", "/" + marked, damaged},
      {"mark: a byte added inside", marked.substr(0, 4) + "a" + marked.substr(4), damaged},
      {"mark: all of it other bytes", "/0123456789" + marked.substr(11), damaged},

      // Damaged in the numbers or the version.
      {"length: a digit changed", changed(marked, 11, marked[11] == '3' ? '4' : '3'), damaged},
      {"length: a space in it", changed(marked, 12, ' '), damaged},
      {"checksum: a digit changed",
       changed(marked, checksumStart(marked), marked[checksumStart(marked)] == '1' ? '2' : '1'), damaged},
      {"version: a digit changed",
       changed(marked, marked.find('\n') - 1, marked[marked.find('\n') - 1] == '1' ? '2' : '1'), damaged},
      {"line break: a space", changed(marked, marked.find('\n'), ' '), damaged},

      // Damaged in the path, or not the path of a file.
      {"path: a byte changed", changed(marked, marked.size() - 3, 'X'), damaged},
      {"path: its first slash a letter", changed(marked, marked.find('\n') + 1, 'h'), damaged},
      {"path: relative, noted whole", recoveryNoteText("Diagrams/plan.plexa", version), damaged},
      {"path: a folder, noted whole", recoveryNoteText("/home/anna/", version), damaged},

      // Cut short.
      {"cut: to nothing", "", damaged},
      {"cut: to ten bytes", cut(marked, 10), damaged},
      {"cut: inside its first line", cut(marked, 20), damaged},
      {"cut: after its first line", cut(marked, marked.find('\n') + 1), damaged},
      {"cut: inside the path", cut(marked, marked.size() - 4), damaged},

      // Notes written before they were marked read as before.
      {"old: a version line and the path", version.encoded() + "\n" + document.native(), {document, version, false}},
      {"old: a version line without a hash and the path",
       "5 6 7 8\n" + document.native(),
       {document, DocumentFileStamp{5, 6, 7, 8, std::nullopt}, false}},
      {"old: the path alone", document.native(), {document, std::nullopt, false}},
      {"old: the path alone, with a line break",
       brokenLineDocument.native(),
       {brokenLineDocument, std::nullopt, false}},
      {"old: a version line and a path with a line break",
       version.encoded() + "\n" + brokenLineDocument.native(),
       {brokenLineDocument, version, false}},
      {"old: a path whose name is numbers, a mark's length in",
       "/home/anna/12 34",
       {"/home/anna/12 34", std::nullopt, false}},
      {"old: a path through a folder named like the mark",
       "/srv/plexa-note 1 2/d.plexa",
       {"/srv/plexa-note 1 2/d.plexa", std::nullopt, false}},
      {"old: a version line and a relative path", version.encoded() + "\nDiagrams/plan.plexa", damaged},
      {"old: a path with a NUL", std::string("/home/anna/a\0b.plexa", 20), damaged},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RecoveredNote note = readRecoveryNote(c.text);
    EXPECT_EQ(note.damaged, c.expected.damaged);
    EXPECT_EQ(note.document, c.expected.document);
    EXPECT_TRUE(note.documentVersion == c.expected.documentVersion);
  }
}

// Every single byte of a marked note's first line, changed to a slash, a line break or a letter,
// leaves a damaged note: none names another file.
TEST(RecoveryNote, NoChangeOfOneByteInTheFirstLineOfAMarkedNoteNamesAFile) {
  for (const std::string& note : {marked, markedWithoutVersion}) {
    for (std::size_t index = 0; index <= note.find('\n'); ++index) {
      for (char byte : {'/', '\n', 'q'}) {
        if (note[index] == byte) continue;
        SCOPED_TRACE(changed(note, index, byte));
        EXPECT_EQ(readRecoveryNote(changed(note, index, byte)), damaged);
      }
    }
  }
}

}  // namespace panewerk_recovery_note_test
