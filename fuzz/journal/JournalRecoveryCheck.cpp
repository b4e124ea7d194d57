#include "journal/JournalRecoveryCheck.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "basewerk/ContentHash.h"

namespace journalfuzz {

namespace {

using Bytes = std::vector<std::uint8_t>;
using basewerk::InterruptedWriteState;
using Outcome = basewerk::InterruptedWriteRecovery::Outcome;
using FileBytes = JournalSetting::FileBytes;
using RecordedPath = JournalSetting::RecordedPath;

// --- The journal formats, read here on their own

// Where a format places its header's numbers: after the mark the file's identity (today's four
// numbers: file system, inode, and birth or generation; the previous format's two: device and
// inode), the sizes of the path, the old and the new bytes, and the checksum.
struct Layout {
  std::string_view mark;
  std::size_t identityNumbers;

  std::size_t pathSizeAt() const { return 16 + identityNumbers * 8; }
  std::size_t checksumAt() const { return pathSizeAt() + 24; }
  std::size_t headerSize() const { return checksumAt() + 8; }
};

constexpr Layout todaysLayout{"plexa-journal-3\n", 4};
constexpr Layout previousLayout{"plexa-journal-2\n", 2};
constexpr std::size_t identityAt = 16;
// After the new bytes, a record of the copy of the old bytes beside the file may follow: its mark,
// the length of its path, the path and a hash of the two. Anything longer there is damage.
constexpr std::string_view copyRecordMark = "plexa-copy-1\n";
constexpr std::uint64_t maximumCopyRecordSize = copyRecordMark.size() + 8 + PATH_MAX + 8;

std::uint64_t journalNumberAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t number = 0;
  for (std::size_t index = 8; index-- > 0;) number = (number << 8) | bytes[offset + index];
  return number;
}

void putJournalNumber(Bytes& bytes, std::size_t offset, std::uint64_t number) {
  for (std::size_t index = 0; index < 8; ++index)
    bytes[offset + index] = static_cast<std::uint8_t>(number >> (8 * index));
}

void appendJournalNumber(Bytes& bytes, std::uint64_t number) {
  bytes.resize(bytes.size() + 8);
  putJournalNumber(bytes, bytes.size() - 8, number);
}

// The checksum the header's numbers and the bytes after the header, up to `end`, call for.
std::uint64_t journalChecksumOf(std::span<const std::uint8_t> bytes, const Layout& layout, std::size_t end) {
  basewerk::ContentHash hash;
  for (std::size_t offset = identityAt; offset < layout.checksumAt(); offset += 8)
    hash.addNumber(journalNumberAt(bytes, offset));
  hash.add(bytes.subspan(layout.headerSize(), end - layout.headerSize()));
  return hash.value();
}

Bytes copyRecordOf(const std::string& path) {
  Bytes bytes(copyRecordMark.begin(), copyRecordMark.end());
  appendJournalNumber(bytes, path.size());
  bytes.insert(bytes.end(), path.begin(), path.end());
  basewerk::ContentHash hash;
  hash.addNumber(path.size());
  hash.add({reinterpret_cast<const std::uint8_t*>(path.data()), path.size()});
  appendJournalNumber(bytes, hash.value());
  return bytes;
}

struct ReadJournal {
  // The mark and a header after it; the format.
  bool marked = false;
  const Layout* layout = &todaysLayout;
  // The identity of the file it was made for (the previous format's two numbers, then zeros).
  std::array<std::uint64_t, 4> identity{};
  // The header's sizes add up to no more than the length of the bytes, and what follows them is
  // short enough to be a record of a copy.
  bool sizesAddUp = false;
  bool checksumRight = false;
  // Where the header places them, cut to the bytes there are.
  Bytes oldBytes;
  Bytes newBytes;
  // What follows the new bytes.
  Bytes after;
};

ReadJournal readJournal(std::span<const std::uint8_t> bytes) {
  ReadJournal journal;
  for (const Layout* layout : {&todaysLayout, &previousLayout})
    if (bytes.size() >= layout->headerSize() && std::equal(layout->mark.begin(), layout->mark.end(), bytes.begin())) {
      journal.marked = true;
      journal.layout = layout;
    }
  if (!journal.marked) return journal;
  const Layout& layout = *journal.layout;
  for (std::size_t index = 0; index < layout.identityNumbers; ++index)
    journal.identity[index] = journalNumberAt(bytes, identityAt + 8 * index);
  const std::uint64_t pathSize = journalNumberAt(bytes, layout.pathSizeAt());
  const std::uint64_t oldSize = journalNumberAt(bytes, layout.pathSizeAt() + 8);
  const std::uint64_t newSize = journalNumberAt(bytes, layout.pathSizeAt() + 16);
  std::uint64_t end = layout.headerSize();
  journal.sizesAddUp = !__builtin_add_overflow(end, pathSize, &end) && !__builtin_add_overflow(end, oldSize, &end) &&
                       !__builtin_add_overflow(end, newSize, &end) && end <= bytes.size() &&
                       bytes.size() - end <= maximumCopyRecordSize;
  journal.checksumRight = journal.sizesAddUp && journalChecksumOf(bytes, layout, static_cast<std::size_t>(end)) ==
                                                    journalNumberAt(bytes, layout.checksumAt());
  if (journal.sizesAddUp) journal.after.assign(bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end());
  auto slice = [&](std::uint64_t offset, std::uint64_t size) {
    if (offset >= bytes.size()) return Bytes();
    size = std::min<std::uint64_t>(size, bytes.size() - offset);
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
  };
  std::uint64_t offset = layout.headerSize();
  if (__builtin_add_overflow(offset, pathSize, &offset)) offset = UINT64_MAX;
  journal.oldBytes = slice(offset, oldSize);
  if (__builtin_add_overflow(offset, oldSize, &offset)) offset = UINT64_MAX;
  journal.newBytes = slice(offset, newSize);
  return journal;
}

// --- The scratch folder

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

const Bytes savedText = bytesOf("the saved version\n");
const Bytes otherFileText = bytesOf("another file\n");

// Every name the check lays out in the folder of the file; copies of old bytes may go beside any
// of them, or beside the file a dangling link names.
constexpr std::string_view fileName = "doc.plexa";
constexpr std::string_view secondName = "link.plexa";
constexpr std::string_view symbolicLinkName = "alias.plexa";
constexpr std::string_view goneName = "gone.plexa";
constexpr std::string_view danglingLinkName = "dangling.plexa";
constexpr std::string_view danglingTargetName = "nowhere.plexa";
constexpr std::string_view folderName = "folder";
constexpr std::string_view otherFileName = "other.plexa";
constexpr std::string_view laidOutNames[] = {fileName,         secondName, symbolicLinkName,
                                             danglingLinkName, folderName, otherFileName};

std::string_view nameOf(RecordedPath path) {
  switch (path) {
    case RecordedPath::file: return fileName;
    case RecordedPath::secondName: return secondName;
    case RecordedPath::symbolicLink: return symbolicLinkName;
    case RecordedPath::gone: return goneName;
    case RecordedPath::danglingLink: return danglingLinkName;
    case RecordedPath::folder: return folderName;
    case RecordedPath::otherFile: return otherFileName;
  }
  return fileName;
}

// A folder of the process's own for every check, on a memory file system where there is one
// (putting right syncs folders, and the check runs thousands of times a second); removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK | X_OK) != 0)
      base = std::filesystem::temp_directory_path(error);
    std::string pattern = (base / "plexa-journal-check-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::optional<Bytes> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether every byte went to the open file.
bool writeWhole(int file, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(file, bytes.data() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

bool writeNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (file < 0) return false;
  const bool whole = writeWhole(file, bytes) && ::fchmod(file, mode) == 0;
  return ::close(file) == 0 && whole;
}

// Writes the bytes into the file itself, which keeps its device and inode.
bool rewriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const int file = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (file < 0) return false;
  const bool whole = writeWhole(file, bytes);
  return ::close(file) == 0 && whole;
}

std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A copy of old bytes beside one of the laid-out names: "<name>~", "<name>~2" … "<name>~9".
bool isCopyName(std::string_view name) {
  std::string_view base = name;
  if (base.size() >= 2 && base[base.size() - 2] == '~' && base.back() >= '2' && base.back() <= '9') {
    base.remove_suffix(1);
  }
  if (!base.ends_with('~')) return false;
  base.remove_suffix(1);
  return base == goneName || base == danglingTargetName ||
         std::find(std::begin(laidOutNames), std::end(laidOutNames), base) != std::end(laidOutNames);
}

// The identity of the file at the path as a journal of the layout records it: none when it
// cannot be had.
std::optional<std::array<std::uint64_t, 4>> identityOf(const std::filesystem::path& path, const Layout& layout) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  basewerk::FileIdentity identity;
  struct stat status {};
  const int got = basewerk::FileWriteCalls::system().identify(file, identity) == 0 ? ::fstat(file, &status) : -1;
  ::close(file);
  if (got != 0) return std::nullopt;
  if (&layout == &previousLayout)
    return std::array<std::uint64_t, 4>{static_cast<std::uint64_t>(status.st_dev), status.st_ino, 0, 0};
  // A birth; else a generation and all ones but the last bit; else 0 and all ones.
  return std::array<std::uint64_t, 4>{identity.fileSystem, identity.inode,
                                      identity.hasBirthTime    ? static_cast<std::uint64_t>(identity.birthSeconds)
                                      : identity.hasGeneration ? identity.generation
                                                               : 0,
                                      identity.hasBirthTime    ? identity.birthNanoseconds
                                      : identity.hasGeneration ? UINT64_MAX - 1
                                                               : UINT64_MAX};
}

std::string journalKey(const std::array<std::uint64_t, 4>& identity) {
  char key[40];
  std::snprintf(key, sizeof key, "%016llx-%016llx", static_cast<unsigned long long>(identity[0]),
                static_cast<unsigned long long>(identity[1]));
  return key;
}

const char* stateName(InterruptedWriteState state) {
  switch (state) {
    case InterruptedWriteState::fileHoldsOldBytes: return "fileHoldsOldBytes";
    case InterruptedWriteState::fileCut: return "fileCut";
    case InterruptedWriteState::fileHoldsNewBytes: return "fileHoldsNewBytes";
    case InterruptedWriteState::fileChangedSince: return "fileChangedSince";
    case InterruptedWriteState::journalDamaged: return "journalDamaged";
  }
  return "?";
}

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::rolledBack: return "rolledBack";
    case Outcome::keptOldBytes: return "keptOldBytes";
    case Outcome::keptNewBytes: return "keptNewBytes";
    case Outcome::leftChangedFile: return "leftChangedFile";
    case Outcome::failed: return "failed";
  }
  return "?";
}

bool startsWith(const Bytes& bytes, const Bytes& start) {
  return start.size() <= bytes.size() && std::equal(start.begin(), start.end(), bytes.begin());
}

// What a file holding `file` holds, against a journal's old and new bytes: where it is both old and
// new bytes, either may be told.
std::vector<InterruptedWriteState> statesOf(const Bytes& file, const Bytes& oldBytes, const Bytes& newBytes) {
  std::vector<InterruptedWriteState> states;
  if (file == oldBytes) states.push_back(InterruptedWriteState::fileHoldsOldBytes);
  if (file == newBytes) states.push_back(InterruptedWriteState::fileHoldsNewBytes);
  if (states.empty())
    states.push_back(startsWith(oldBytes, file) || startsWith(newBytes, file)
                         ? InterruptedWriteState::fileCut
                         : InterruptedWriteState::fileChangedSince);
  return states;
}

Outcome outcomeOf(InterruptedWriteState state) {
  switch (state) {
    case InterruptedWriteState::fileHoldsOldBytes: return Outcome::keptOldBytes;
    case InterruptedWriteState::fileHoldsNewBytes: return Outcome::keptNewBytes;
    case InterruptedWriteState::fileCut: return Outcome::rolledBack;
    case InterruptedWriteState::fileChangedSince:
    case InterruptedWriteState::journalDamaged: return Outcome::leftChangedFile;
  }
  return Outcome::failed;
}

// --- One check

class Check {
 public:
  Check(const std::filesystem::path& scratch, std::span<const std::uint8_t> input, const JournalSetting& setting)
      : setting_(setting),
        input_(input.begin(), input.end()),
        read_(readJournal(input)),
        scratch_(scratch),
        files_(scratch / "files"),
        journals_(scratch / "journals") {}

  ~Check() {
    std::error_code ignored;
    std::filesystem::remove_all(files_, ignored);
    std::filesystem::remove_all(journals_, ignored);
  }

  JournalCheck run() {
    if (!layOut()) return std::move(result_);
    checkFound();
    if (result_.failure.empty()) checkRecovered();
    if (result_.failure.empty()) checkEveryRecovered();
    return std::move(result_);
  }

 private:
  bool fail(std::string what) {
    if (result_.failure.empty()) result_.failure = std::move(what);
    return false;
  }

  std::filesystem::path file() const { return files_ / fileName; }
  std::filesystem::path journalPath() const { return journals_ / (key_ + ".journal"); }
  std::filesystem::path damagedJournalPath() const { return journals_ / (key_ + ".damaged"); }

  // The copy a journal records, when the setting has one there.
  std::filesystem::path recordedCopyPath() const { return files_ / (std::string(fileName) + "~"); }
  bool recordsACopy() const { return whole_ && setting_.copyRecorded; }

  // The file's identity, and for the previous format its name the write went through too: a link
  // there, or a name of another file, is not the file's.
  bool journalIsTheFiles() const {
    return recorded_ == identity_ &&
           (read_.layout != &previousLayout || setting_.recordedPath == RecordedPath::file ||
            setting_.recordedPath == RecordedPath::secondName);
  }

  // Whether the journal at the path is the one laid out, save for a record of a copy after it.
  bool isTheJournalLaidOut(const std::filesystem::path& path) const {
    const std::optional<Bytes> bytes = fileBytes(path);
    return bytes && bytes->size() >= journalEnd_ &&
           std::equal(journal_.begin(), journal_.begin() + static_cast<std::ptrdiff_t>(journalEnd_), bytes->begin());
  }

  Bytes bytesTheFileHolds() const {
    switch (setting_.fileBytes) {
      case FileBytes::saved: return savedText;
      case FileBytes::oldBytes: return read_.oldBytes;
      case FileBytes::startOfOldBytes:
        return Bytes(read_.oldBytes.begin(),
                     read_.oldBytes.begin() + static_cast<std::ptrdiff_t>(read_.oldBytes.size() / 2));
      case FileBytes::newBytes: return read_.newBytes;
      case FileBytes::startOfNewBytes:
        return Bytes(read_.newBytes.begin(),
                     read_.newBytes.begin() + static_cast<std::ptrdiff_t>(read_.newBytes.size() / 2));
      case FileBytes::empty: return {};
      case FileBytes::oldBytesAndMore: {
        Bytes bytes = read_.oldBytes;
        bytes.push_back('+');
        return bytes;
      }
    }
    return savedText;
  }

  // The input as the journal of the laid-out file: its identity given where the setting says, and
  // the path it records one of the scratch folder's, its checksum as right or wrong as before;
  // what follows its new bytes as it was, or a record of the copy where the setting says.
  Bytes journalBytes() {
    Bytes bytes = input_;
    journalEnd_ = bytes.size();
    if (!read_.marked) return bytes;
    const Layout& layout = *read_.layout;
    recorded_ = setting_.givenTheFilesIdentity ? identity_ : read_.identity;
    for (std::size_t index = 0; index < layout.identityNumbers; ++index)
      putJournalNumber(bytes, identityAt + 8 * index, recorded_[index]);
    if (read_.sizesAddUp) {
      const std::string path = (files_ / nameOf(setting_.recordedPath)).string();
      Bytes rebuilt(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(layout.headerSize()));
      putJournalNumber(rebuilt, layout.pathSizeAt(), path.size());
      rebuilt.insert(rebuilt.end(), path.begin(), path.end());
      rebuilt.insert(rebuilt.end(), read_.oldBytes.begin(), read_.oldBytes.end());
      rebuilt.insert(rebuilt.end(), read_.newBytes.begin(), read_.newBytes.end());
      journalEnd_ = rebuilt.size();
      const Bytes after = setting_.copyRecorded ? copyRecordOf(recordedCopyPath().string()) : read_.after;
      rebuilt.insert(rebuilt.end(), after.begin(), after.end());
      bytes = std::move(rebuilt);
    }
    const std::uint64_t checksum = journalChecksumOf(bytes, layout, journalEnd_);
    if (setting_.givenTheFilesIdentity || read_.checksumRight) {
      putJournalNumber(bytes, layout.checksumAt(), checksum);
    } else if (journalNumberAt(bytes, layout.checksumAt()) == checksum) {
      putJournalNumber(bytes, layout.checksumAt(), checksum ^ 1);
    }
    whole_ = read_.sizesAddUp && journalNumberAt(bytes, layout.checksumAt()) == checksum;
    return bytes;
  }

  bool layOut() {
    std::error_code error;
    if (scratch_.empty()) return fail("no scratch folder");
    std::filesystem::remove_all(files_, error);
    std::filesystem::remove_all(journals_, error);
    if (::mkdir(files_.c_str(), 0700) != 0 || ::mkdir(journals_.c_str(), 0700) != 0)
      return fail("the scratch folders cannot be made");
    bytes_ = bytesTheFileHolds();
    if (!writeNewFile(file(), bytes_, 0644) || !writeNewFile(files_ / otherFileName, otherFileText, 0644) ||
        ::link(file().c_str(), (files_ / secondName).c_str()) != 0 ||
        ::symlink(std::string(fileName).c_str(), (files_ / symbolicLinkName).c_str()) != 0 ||
        ::symlink(std::string(danglingTargetName).c_str(), (files_ / danglingLinkName).c_str()) != 0 ||
        ::mkdir((files_ / folderName).c_str(), 0700) != 0)
      return fail("the scratch files cannot be laid out");
    // A journal of the previous format lies under the file's device and inode.
    const std::optional<std::array<std::uint64_t, 4>> identity = identityOf(file(), *read_.layout);
    if (!identity) return fail("the file's identity cannot be had");
    identity_ = *identity;
    key_ = journalKey(identity_);
    journal_ = journalBytes();
    return writeJournal();
  }

  // The journal, and the copy it records where a process was killed after naming it.
  bool writeJournal() {
    if (!writeNewFile(journalPath(), journal_, 0600)) return fail("the journal cannot be written");
    if (recordsACopy() && !writeNewFile(recordedCopyPath(), read_.oldBytes, 0600))
      return fail("the recorded copy cannot be written");
    return true;
  }

  // The file and the journal as they were laid out, everything else gone.
  bool layOutAgain() {
    for (const std::string& name : entriesOf(files_)) {
      if (std::find(std::begin(laidOutNames), std::end(laidOutNames), name) != std::end(laidOutNames)) continue;
      std::error_code ignored;
      std::filesystem::remove_all(files_ / name, ignored);
    }
    for (const std::string& name : entriesOf(journals_)) {
      std::error_code ignored;
      std::filesystem::remove_all(journals_ / name, ignored);
    }
    if (!rewriteFile(file(), bytes_)) return fail("the file cannot be laid out again");
    return writeJournal();
  }

  std::string context() const {
    return std::string(" (journal ") + (whole_ ? "whole" : "not whole") +
           (journalIsTheFiles() ? ", the file's" : ", another file's") + ", recording " +
           std::string(nameOf(setting_.recordedPath)) + ")";
  }

  // What the scratch folders may hold after a step: the names laid out (each as it was but the
  // file, which holds its own bytes or the old ones, through both names), copies of the old bytes,
  // and the journal only where it stays.
  bool checkFolders(const std::string& step, bool journalStays, bool damagedJournalStays) {
    const std::vector<std::string> scratch = entriesOf(scratch_);
    if (scratch != std::vector<std::string>{"files", "journals"})
      return fail(step + ": something was made in the scratch folder beside the file's folder" + context());
    const std::optional<Bytes> held = fileBytes(file());
    if (!held || (*held != bytes_ && !(whole_ && *held == read_.oldBytes)))
      return fail(step + ": the file holds neither its bytes nor the journal's old bytes" + context());
    if (held->size() > std::max(bytes_.size(), input_.size()))
      return fail(step + ": the file is longer than it was and than the journal" + context());
    if (fileBytes(files_ / secondName) != held) return fail(step + ": the file's names show other bytes" + context());
    if (fileBytes(files_ / otherFileName) != otherFileText)
      return fail(step + ": another file was changed" + context());
    if (!entriesOf(files_ / folderName).empty()) return fail(step + ": something was made inside a folder" + context());
    std::error_code error;
    if (!std::filesystem::is_symlink(files_ / symbolicLinkName, error) ||
        !std::filesystem::is_symlink(files_ / danglingLinkName, error))
      return fail(step + ": a symbolic link was replaced" + context());
    for (const std::string& name : entriesOf(files_)) {
      if (std::find(std::begin(laidOutNames), std::end(laidOutNames), name) != std::end(laidOutNames)) continue;
      if (!isCopyName(name)) return fail(step + ": \"" + name + "\" was made beside the file" + context());
      if (!whole_ || fileBytes(files_ / name) != read_.oldBytes)
        return fail(step + ": \"" + name + "\" does not hold the journal's old bytes" + context());
    }
    std::vector<std::string> expected;
    if (journalStays) expected.push_back(key_ + ".journal");
    if (damagedJournalStays) expected.push_back(key_ + ".damaged");
    std::sort(expected.begin(), expected.end());
    if (entriesOf(journals_) != expected)
      return fail(step + ": the folder of journals holds other files than the journal it should" + context());
    if (journalStays && !isTheJournalLaidOut(journalPath()))
      return fail(step + ": the journal was changed" + context());
    if (damagedJournalStays && fileBytes(damagedJournalPath()) != journal_)
      return fail(step + ": the journal set aside is not the journal" + context());
    return true;
  }

  // A whole journal of another file with the file's inode: not the file's, and never put right through it.
  bool isAnotherFilesWholeJournal() const { return whole_ && !journalIsTheFiles(); }

  void checkFound() {
    const std::optional<basewerk::InterruptedWrite> found = basewerk::findInterruptedWrite(file(), journals_);
    if (basewerk::findInterruptedWrite(files_ / secondName, journals_) != found) {
      fail("findInterruptedWrite tells other things through the file's second name" + context());
      return;
    }
    if (isAnotherFilesWholeJournal()) {
      if (found) fail(std::string("findInterruptedWrite tells ") + stateName(found->state) + " of another file's journal" + context());
      else checkFolders("findInterruptedWrite", true, false);
      return;
    }
    if (!found) {
      fail("findInterruptedWrite finds no journal" + context());
      return;
    }
    result_.found = found->state;
    if (found->journal != journalPath()) {
      fail("findInterruptedWrite names another journal" + context());
      return;
    }
    if (!whole_) {
      if (found->state != InterruptedWriteState::journalDamaged || !found->savedThrough.empty())
        fail(std::string("findInterruptedWrite tells ") + stateName(found->state) +
             " of a journal that is not the file's whole journal" + context());
    } else {
      const std::vector<InterruptedWriteState> states = statesOf(bytes_, read_.oldBytes, read_.newBytes);
      if (std::find(states.begin(), states.end(), found->state) == states.end())
        fail(std::string("findInterruptedWrite tells ") + stateName(found->state) + ", not " +
             stateName(states.front()) + context());
      else if (found->savedThrough != files_ / nameOf(setting_.recordedPath))
        fail("findInterruptedWrite tells another path than the journal's" + context());
    }
    if (result_.failure.empty()) checkFolders("findInterruptedWrite", true, false);
  }

  // A recovery put right through `path` (a name of the file when `throughTheFile`): as the
  // journal and the file call for.
  void checkRecovery(const std::string& step, const basewerk::InterruptedWriteRecovery& recovery,
                     const std::filesystem::path& path) {
    const std::string told = step + " says " + outcomeName(recovery.outcome);
    if (recovery.file != path) {
      fail(told + " of another file" + context());
      return;
    }
    if (!whole_) {
      // Damaged: set aside, told once, the file as it was.
      if (recovery.outcome != Outcome::failed || recovery.oldBytes || recovery.copy != damagedJournalPath() ||
          recovery.journal != damagedJournalPath())
        fail(told + " of a journal that is not the file's whole journal, or does not set it aside" + context());
      else if (fileBytes(file()) != bytes_)
        fail(told + " and changed the file" + context());
      else
        checkFolders(step, false, true);
      return;
    }
    if (recovery.journal != journalPath()) {
      fail(told + " and names another journal" + context());
      return;
    }
    std::vector<Outcome> outcomes;
    for (InterruptedWriteState state : statesOf(bytes_, read_.oldBytes, read_.newBytes))
      outcomes.push_back(outcomeOf(state));
    if (std::find(outcomes.begin(), outcomes.end(), recovery.outcome) == outcomes.end()) {
      fail(told + ", not " + outcomeName(outcomes.front()) + context());
      return;
    }
    const std::optional<Bytes> held = fileBytes(file());
    if (recovery.outcome == Outcome::rolledBack ? held != read_.oldBytes : held != bytes_) {
      fail(told +
           (recovery.outcome == Outcome::rolledBack ? " but the file does not hold the journal's old bytes"
                                                    : " but the file was changed") +
           context());
      return;
    }
    bool journalStays = false;
    if (recovery.outcome == Outcome::leftChangedFile) {
      if (recovery.copy.empty() == !recovery.oldBytes) {
        fail(told + " and keeps the old bytes in a copy and hands them back, or neither" + context());
        return;
      }
      if (recovery.oldBytes) {
        if (*recovery.oldBytes != read_.oldBytes) {
          fail(told + " and hands back other bytes than the journal's old bytes" + context());
          return;
        }
        journalStays = true;
      } else if (recovery.copy.parent_path() != files_ || !isCopyName(recovery.copy.filename().string()) ||
                 fileBytes(recovery.copy) != read_.oldBytes) {
        fail(told + " and keeps the old bytes in \"" + recovery.copy.string() + "\"" + context());
        return;
      } else if (recordsACopy() && recovery.copy != recordedCopyPath()) {
        fail(told + " and makes another copy than the one the journal records" + context());
        return;
      }
    } else if (!recovery.copy.empty() || recovery.oldBytes) {
      fail(told + " and keeps old bytes apart" + context());
      return;
    }
    if (!checkFolders(step, journalStays, false)) return;
    if (journalStays) basewerk::discardInterruptedWriteJournal(recovery.journal);
    if (basewerk::findInterruptedWrite(file(), journals_))
      fail(step + " leaves a journal that is found again" + context());
  }

  basewerk::FileWriteOptions options() const {
    basewerk::FileWriteOptions options;
    options.journalFolder = journals_;
    // Syncing changes nothing a check can see, and would make every run wait on the disk.
    options.calls.sync = [](int) { return 0; };
    return options;
  }

  void checkRecovered() {
    const std::filesystem::path path = setting_.throughSecondName ? files_ / secondName : file();
    const std::optional<basewerk::InterruptedWriteRecovery> recovery =
        basewerk::recoverInterruptedWrite(path, options());
    if (isAnotherFilesWholeJournal()) {
      // Left for its own file: nothing written, the journal as it was.
      if (recovery) fail(std::string("recoverInterruptedWrite says ") + outcomeName(recovery->outcome) + " of another file's journal" + context());
      else checkFolders("recoverInterruptedWrite", true, false);
      return;
    }
    if (!recovery) {
      fail("recoverInterruptedWrite finds no journal" + context());
      return;
    }
    result_.recovered = recovery->outcome;
    checkRecovery("recoverInterruptedWrite", *recovery, path);
  }

  void checkEveryRecovered() {
    if (!layOutAgain()) return;
    const std::vector<basewerk::InterruptedWriteRecovery> recoveries =
        basewerk::recoverEveryInterruptedWrite(options());
    const RecordedPath recorded = setting_.recordedPath;
    // Only the file itself at the name the write went through, never a link there, is put right at
    // a launch; any other journal stays, untold, for its file to be opened by whatever name it has.
    const bool atItsName = recorded == RecordedPath::file || recorded == RecordedPath::secondName;
    if (whole_ && (!journalIsTheFiles() || !atItsName)) {
      if (!recoveries.empty())
        fail(std::string("recoverEveryInterruptedWrite says ") + outcomeName(recoveries.front().outcome) +
             " of a journal whose file is not at its name" + context());
      else
        checkFolders("recoverEveryInterruptedWrite", true, false);
      return;
    }
    if (recoveries.size() != 1) {
      fail("recoverEveryInterruptedWrite puts right " + std::to_string(recoveries.size()) + " writes, not one" +
           context());
      return;
    }
    result_.everyRecovered = recoveries.front().outcome;
    // A damaged journal names no file; a whole one is put right through the path it records.
    checkRecovery("recoverEveryInterruptedWrite", recoveries.front(),
                  whole_ ? files_ / nameOf(recorded) : std::filesystem::path());
  }

  JournalSetting setting_;
  Bytes input_;
  ReadJournal read_;
  std::filesystem::path scratch_;
  std::filesystem::path files_;
  std::filesystem::path journals_;
  std::array<std::uint64_t, 4> identity_{};
  std::array<std::uint64_t, 4> recorded_{};
  std::string key_;
  Bytes bytes_;
  Bytes journal_;
  // Where the journal's new bytes end.
  std::size_t journalEnd_ = 0;
  bool whole_ = false;
  JournalCheck result_;
};

}  // namespace

JournalSetting journalSettingFor(std::span<const std::uint8_t> bytes) {
  const std::uint64_t hash = basewerk::ContentHash::of(bytes);
  JournalSetting setting;
  setting.givenTheFilesIdentity = (hash & 1) != 0;
  setting.fileBytes = static_cast<FileBytes>((hash >> 8) % 7);
  setting.recordedPath = static_cast<RecordedPath>((hash >> 16) % 7);
  setting.throughSecondName = ((hash >> 24) & 1) != 0;
  setting.copyRecorded = ((hash >> 32) & 1) != 0;
  return setting;
}

JournalCheck checkJournalRecovery(std::span<const std::uint8_t> bytes, const JournalSetting& setting) {
  static const ScratchFolder scratch;
  return Check(scratch.path(), bytes, setting).run();
}

}  // namespace journalfuzz
