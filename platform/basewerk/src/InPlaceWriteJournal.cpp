#include "basewerk/InPlaceWriteJournal.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <utility>

#include "FileWritingSteps.h"
#include "basewerk/ContentHash.h"
#include "basewerk/UserStateFolder.h"

namespace basewerk {

namespace {

using Bytes = std::vector<std::uint8_t>;
using file_writing::Descriptor;
using file_writing::Target;
using Outcome = InterruptedWriteRecovery::Outcome;

// --- The journal's bytes

// This mark; the identity of the file (its file system's, its inode, the seconds and nanoseconds
// of its birth; for a file system that keeps none, its inode's generation and all ones but the
// last bit, or 0 and all ones where it gives neither), the length of the path it was saved
// through, the sizes of the old and the new bytes, and a hash of all of that and all that follows
// (each eight bytes, least significant first); then the path, the old bytes and the new ones.
constexpr std::string_view journalMark = "plexa-journal-3\n";
constexpr std::size_t journalNumbers = 8;
constexpr std::size_t journalHeaderSize = 16 + journalNumbers * 8;
constexpr std::uint64_t maximumRecordedPathSize = PATH_MAX;
constexpr std::size_t pieceSize = 65536;
constexpr std::uint64_t noBirthTime = UINT64_MAX;
constexpr std::uint64_t generationInsteadOfBirth = UINT64_MAX - 1;

// The format written before: this mark; the file's device and inode, the length of the path, the
// sizes of the old and the new bytes and a hash of those and all that follows; then the same.
// Its file is the one at its recorded path with its device and inode.
constexpr std::string_view previousJournalMark = "plexa-journal-2\n";
constexpr std::size_t previousJournalHeaderSize = 16 + 6 * 8;

// After the old and the new bytes, once the old bytes are to be kept beside the file, the path of
// that copy, recorded before the copy is named: this mark, the length of the path, the path and a
// hash of the two. Anything else there (a record cut short) records nothing.
constexpr std::string_view copyRecordMark = "plexa-copy-1\n";
constexpr std::uint64_t maximumCopyRecordSize = copyRecordMark.size() + 8 + maximumRecordedPathSize + 8;

struct JournalHeader {
  std::uint64_t fileSystem = 0;
  std::uint64_t inode = 0;
  std::uint64_t birthSeconds = 0;
  std::uint64_t birthNanoseconds = noBirthTime;
  std::uint64_t pathSize = 0;
  std::uint64_t oldSize = 0;
  std::uint64_t newSize = 0;

  std::array<std::uint64_t, journalNumbers - 1> numbers() const {
    return {fileSystem, inode, birthSeconds, birthNanoseconds, pathSize, oldSize, newSize};
  }
  FileIdentity identity() const {
    FileIdentity file{fileSystem, inode};
    if (birthNanoseconds == generationInsteadOfBirth) {
      file.hasGeneration = true;
      file.generation = static_cast<std::uint32_t>(birthSeconds);
    } else if (birthNanoseconds != noBirthTime) {
      file.hasBirthTime = true;
      file.birthSeconds = static_cast<std::int64_t>(birthSeconds);
      file.birthNanoseconds = static_cast<std::uint32_t>(birthNanoseconds);
    }
    return file;
  }
};

ContentHash startedJournalHash(const JournalHeader& header, bool previousFormat = false) {
  ContentHash hash;
  if (previousFormat) {
    // Its device in place of the file system, and no birth.
    for (std::uint64_t number : {header.fileSystem, header.inode, header.pathSize, header.oldSize, header.newSize})
      hash.addNumber(number);
    return hash;
  }
  for (std::uint64_t number : header.numbers()) hash.addNumber(number);
  return hash;
}

void appendJournalNumber(Bytes& bytes, std::uint64_t number) {
  for (int index = 0; index < 8; ++index) bytes.push_back(static_cast<std::uint8_t>(number >> (8 * index)));
}

std::uint64_t journalNumberAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t number = 0;
  for (int index = 7; index >= 0; --index) number = (number << 8) | bytes[offset + static_cast<std::size_t>(index)];
  return number;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Bytes encodedJournal(const FileIdentity& file, const std::string& path, std::span<const std::uint8_t> oldBytes,
                     std::span<const std::uint8_t> newBytes) {
  const JournalHeader header{file.fileSystem,
                             file.inode,
                             file.hasBirthTime    ? static_cast<std::uint64_t>(file.birthSeconds)
                             : file.hasGeneration ? file.generation
                                                  : 0,
                             file.hasBirthTime    ? file.birthNanoseconds
                             : file.hasGeneration ? generationInsteadOfBirth
                                                  : noBirthTime,
                             path.size(),
                             oldBytes.size(),
                             newBytes.size()};
  ContentHash hash = startedJournalHash(header);
  hash.add(bytesOf(path));
  hash.add(oldBytes);
  hash.add(newBytes);
  Bytes bytes;
  bytes.reserve(journalHeaderSize + path.size() + oldBytes.size() + newBytes.size());
  bytes.insert(bytes.end(), journalMark.begin(), journalMark.end());
  for (std::uint64_t number : header.numbers()) appendJournalNumber(bytes, number);
  appendJournalNumber(bytes, hash.value());
  bytes.insert(bytes.end(), path.begin(), path.end());
  bytes.insert(bytes.end(), oldBytes.begin(), oldBytes.end());
  bytes.insert(bytes.end(), newBytes.begin(), newBytes.end());
  return bytes;
}

// Reads exactly `size` bytes at `offset`; false at an error or an early end.
bool readAt(int file, std::uint8_t* into, std::size_t size, std::uint64_t offset) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t count = ::pread(file, into + got, size - got, static_cast<off_t>(offset + got));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) {
      errno = EIO;
      return false;
    }
    got += static_cast<std::size_t>(count);
  }
  return true;
}

// Feeds `size` bytes of the file from `offset` to `each`, a piece at a time; false when they
// cannot be read or `each` says stop.
template <typename Each>
bool forEachPiece(int file, std::uint64_t offset, std::uint64_t size, const Each& each) {
  std::array<std::uint8_t, pieceSize> piece;
  for (std::uint64_t done = 0; done < size;) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), size - done));
    if (!readAt(file, piece.data(), count, offset + done)) return false;
    if (!each(std::span<const std::uint8_t>(piece.data(), count), done)) return false;
    done += count;
  }
  return true;
}

// None with errno set when they cannot be read, or held.
std::optional<Bytes> readRange(int file, std::uint64_t offset, std::uint64_t size) {
  Bytes bytes;
  try {
    if (size > bytes.max_size()) throw std::bad_alloc();
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return std::nullopt;
  }
  if (!readAt(file, bytes.data(), bytes.size(), offset)) return std::nullopt;
  return bytes;
}

// --- The user's folder of journals

// Named by the file's file system and inode, so that every name of the file finds it (a journal
// of the previous format by its device and inode).
std::string journalKey(std::uint64_t fileSystem, std::uint64_t inode) {
  char key[40];
  std::snprintf(key, sizeof key, "%016llx-%016llx", static_cast<unsigned long long>(fileSystem),
                static_cast<unsigned long long>(inode));
  return key;
}

std::string journalKey(const FileIdentity& file) { return journalKey(file.fileSystem, file.inode); }

constexpr std::string_view journalSuffix = ".journal";
constexpr std::string_view lockSuffix = ".lock";
constexpr std::string_view damagedSuffix = ".damaged";

std::string journalName(const std::string& key) { return key + std::string(journalSuffix); }

// Why the folder of journals cannot be used, in a sentence that names it.
FileWriteError journalFolderRefused(int code, const std::filesystem::path& folder, std::string_view what) {
  FileWriteError error = file_writing::errorOf(code);
  error.reason = OwnFolderRefusal{code, folder, std::string(what)}.sentence();
  return error;
}

// Opens the folder of journals, made when `create` (only the user may enter it), inside Plexa's own
// folder for the default one. Refused, in words, when it cannot be had or belongs to someone
// else: then it is never used.
std::expected<Target, FileWriteError> openJournalFolder(const FileWriteOptions& options, bool create) {
  auto refused = [](const OwnFolderRefusal& refusal) {
    return std::unexpected(journalFolderRefused(refusal.code, refusal.folder, refusal.what));
  };
  std::expected<OwnFolder, OwnFolderRefusal> journals = [&]() -> std::expected<OwnFolder, OwnFolderRefusal> {
    if (!options.journalFolder.empty()) return openOwnFolder(options.journalFolder, create, 077);
    std::expected<OwnFolder, OwnFolderRefusal> plexa = openPlexaStateFolder(create);
    if (!plexa) return std::unexpected(std::move(plexa.error()));
    return openOwnFolderIn(*plexa, "journals", create, 077);
  }();
  if (!journals) return refused(journals.error());
  Target folder;
  folder.folderPath = journals->path();
  folder.folder.reset(::dup(journals->descriptor()));
  if (folder.folder.get() < 0) return std::unexpected(file_writing::errorOf(errno));
  return folder;
}

// Keeps two writes of one file by the user's processes apart, and a write from putting right an
// unfinished one: an exclusive lock on "<key>.lock" in the user's folder (nobody else can take
// it), removed while still held when done. A taker that got the lock on a name removed meanwhile
// tries again.
class JournalLock {
 public:
  // EWOULDBLOCK when another holds it for longer than `wait`.
  static std::expected<JournalLock, int> take(int folder, const std::string& key, std::chrono::milliseconds wait) {
    const std::string name = key + std::string(lockSuffix);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      Descriptor file(::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
      if (file.get() < 0) return std::unexpected(errno);
      if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
        struct stat held {}, named {};
        if (::fstat(file.get(), &held) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev)
          return JournalLock(folder, name, std::move(file));
        continue;
      }
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return std::unexpected(errno);
      if (std::chrono::steady_clock::now() >= deadline) return std::unexpected(EWOULDBLOCK);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // Whether a write holds it right now; only looks.
  static bool isHeld(int folder, const std::string& key) {
    const std::string name = key + std::string(lockSuffix);
    Descriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) return false;
    return ::flock(file.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  }

  JournalLock(JournalLock&& other) noexcept
      : folder_(other.folder_), name_(std::move(other.name_)), file_(std::move(other.file_)) {
    other.folder_ = -1;
  }
  JournalLock& operator=(JournalLock&&) = delete;
  ~JournalLock() {
    if (folder_ >= 0 && file_.get() >= 0) ::unlinkat(folder_, name_.c_str(), 0);
  }

 private:
  JournalLock(int folder, std::string name, Descriptor file)
      : folder_(folder), name_(std::move(name)), file_(std::move(file)) {}

  int folder_;
  std::string name_;
  Descriptor file_;
};

// --- Reading a journal

struct Journal {
  Descriptor file;
  bool previousFormat = false;
  JournalHeader header;
  std::filesystem::path savedThrough;
  // Where its old bytes are kept beside the file, when that was recorded.
  std::filesystem::path copy;

  std::uint64_t headerSize() const { return previousFormat ? previousJournalHeaderSize : journalHeaderSize; }
  std::uint64_t oldOffset() const { return headerSize() + header.pathSize; }
  std::uint64_t newOffset() const { return oldOffset() + header.oldSize; }
  // Where the record of the copy goes.
  std::uint64_t end() const { return newOffset() + header.newSize; }
};

enum class JournalCheck { absent, damaged, whole };

struct OpenedJournal {
  JournalCheck check = JournalCheck::absent;
  Journal journal;
};

std::uint64_t copyRecordHash(std::span<const std::uint8_t> path) {
  ContentHash hash;
  hash.addNumber(path.size());
  hash.add(path);
  return hash.value();
}

Bytes encodedCopyRecord(const std::string& path) {
  Bytes bytes(copyRecordMark.begin(), copyRecordMark.end());
  appendJournalNumber(bytes, path.size());
  bytes.insert(bytes.end(), path.begin(), path.end());
  appendJournalNumber(bytes, copyRecordHash(bytesOf(path)));
  return bytes;
}

// The copy the bytes after the journal's new bytes record, or none.
std::filesystem::path decodedCopyRecord(std::span<const std::uint8_t> bytes) {
  const std::size_t start = copyRecordMark.size() + 8;
  if (bytes.size() < start + 8 || !std::equal(copyRecordMark.begin(), copyRecordMark.end(), bytes.begin())) return {};
  const std::uint64_t size = journalNumberAt(bytes, copyRecordMark.size());
  if (size != bytes.size() - start - 8) return {};
  const std::span<const std::uint8_t> path = bytes.subspan(start, static_cast<std::size_t>(size));
  if (copyRecordHash(path) != journalNumberAt(bytes, start + path.size())) return {};
  std::filesystem::path copy = std::string(path.begin(), path.end());
  if (!copy.is_absolute() || std::find(path.begin(), path.end(), 0) != path.end()) return {};
  return copy;
}

// The journal at the name in the user's folder. Only a regular file with one name, the user's,
// whose length is the one its header states (and at most a record of its copy more), is read at
// all; then it is checked in pieces.
OpenedJournal openJournal(int folder, const std::string& name) {
  OpenedJournal opened;
  Journal& journal = opened.journal;
  journal.file.reset(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (journal.file.get() < 0) {
    opened.check = errno == ENOENT ? JournalCheck::absent : JournalCheck::damaged;
    return opened;
  }
  opened.check = JournalCheck::damaged;
  const int file = journal.file.get();
  struct stat status {};
  if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 || status.st_uid != ::geteuid())
    return opened;
  const auto length = static_cast<std::uint64_t>(status.st_size);
  std::array<std::uint8_t, journalHeaderSize> bytes{};
  if (length < previousJournalHeaderSize ||
      !readAt(file, bytes.data(), static_cast<std::size_t>(std::min<std::uint64_t>(length, bytes.size())), 0))
    return opened;
  journal.previousFormat = std::equal(previousJournalMark.begin(), previousJournalMark.end(), bytes.begin());
  if (!journal.previousFormat && !std::equal(journalMark.begin(), journalMark.end(), bytes.begin())) return opened;
  const std::uint64_t headerSize = journal.headerSize();
  if (length < headerSize) return opened;
  JournalHeader& header = journal.header;
  header.fileSystem = journalNumberAt(bytes, 16);
  header.inode = journalNumberAt(bytes, 24);
  // The previous format's sizes follow its inode; it knew no birth.
  const std::size_t sizesAt = journal.previousFormat ? 32 : 48;
  if (!journal.previousFormat) {
    header.birthSeconds = journalNumberAt(bytes, 32);
    header.birthNanoseconds = journalNumberAt(bytes, 40);
  }
  header.pathSize = journalNumberAt(bytes, sizesAt);
  header.oldSize = journalNumberAt(bytes, sizesAt + 8);
  header.newSize = journalNumberAt(bytes, sizesAt + 16);
  const std::uint64_t checksum = journalNumberAt(bytes, sizesAt + 24);
  std::uint64_t stated = headerSize;
  if (header.pathSize > maximumRecordedPathSize || __builtin_add_overflow(stated, header.pathSize, &stated) ||
      __builtin_add_overflow(stated, header.oldSize, &stated) ||
      __builtin_add_overflow(stated, header.newSize, &stated) || stated > length ||
      length - stated > maximumCopyRecordSize)
    return opened;
  ContentHash hash = startedJournalHash(header, journal.previousFormat);
  if (!forEachPiece(file, headerSize, stated - headerSize, [&](std::span<const std::uint8_t> piece, std::uint64_t) {
        hash.add(piece);
        return true;
      }))
    return opened;
  if (hash.value() != checksum) return opened;
  std::optional<Bytes> path = readRange(file, headerSize, header.pathSize);
  if (!path) return opened;
  if (length > stated) {
    std::optional<Bytes> record = readRange(file, stated, length - stated);
    if (!record) return opened;
    journal.copy = decodedCopyRecord(*record);
  }
  journal.savedThrough = std::string(path->begin(), path->end());
  // The writer records an absolute path: anything else would be opened wherever this runs.
  if (!journal.savedThrough.is_absolute() || std::find(path->begin(), path->end(), 0) != path->end()) return opened;
  opened.check = JournalCheck::whole;
  return opened;
}

// Whether the file's first `size` bytes are the journal's `size` bytes at `offset`; false also
// when either cannot be read.
bool fileStartsWithJournalBytes(int file, const Journal& journal, std::uint64_t offset, std::uint64_t size) {
  std::array<std::uint8_t, pieceSize> ours;
  return forEachPiece(file, 0, size, [&](std::span<const std::uint8_t> piece, std::uint64_t done) {
    return readAt(journal.file.get(), ours.data(), piece.size(), offset + done) &&
           std::equal(piece.begin(), piece.end(), ours.begin());
  });
}

// What the file (open, its status just read) holds, against what the journal says it held and
// was to hold.
InterruptedWriteState classified(int file, const struct stat& status, const Journal& journal) {
  const auto size = static_cast<std::uint64_t>(status.st_size);
  const JournalHeader& header = journal.header;
  const bool startsAsOld = size <= header.oldSize && fileStartsWithJournalBytes(file, journal, journal.oldOffset(), size);
  if (startsAsOld && size == header.oldSize) return InterruptedWriteState::fileHoldsOldBytes;
  const bool startsAsNew = size <= header.newSize && fileStartsWithJournalBytes(file, journal, journal.newOffset(), size);
  if (startsAsNew && size == header.newSize) return InterruptedWriteState::fileHoldsNewBytes;
  if (startsAsOld || startsAsNew) return InterruptedWriteState::fileCut;
  return InterruptedWriteState::fileChangedSince;
}

// --- Putting right

// Cuts the file and writes the journal's old bytes into it from its start, synced. 0 or the
// error number.
int rollBack(int file, const Journal& journal, const FileWriteOptions& options) {
  if (options.calls.truncate(file, 0) != 0) return errno;
  if (::lseek(file, 0, SEEK_SET) < 0) return errno;
  int failed = 0;
  const bool copied = forEachPiece(journal.file.get(), journal.oldOffset(), journal.header.oldSize,
                                   [&](std::span<const std::uint8_t> piece, std::uint64_t) {
                                     failed = file_writing::writeAll(file, piece, options);
                                     return failed == 0;
                                   });
  if (!copied) return failed != 0 ? failed : EIO;
  if (options.calls.sync(file) != 0) return errno;
  return 0;
}

// Gives a copy of a file's old bytes the file's owner and group where the user may, else the
// file's group alone; only with the file's group does it get the file's mode and attributes (its
// access control list among them), always readable by its owner: so it is no more readable than
// the file. Whatever the folder gave the copy on its own and the file lacks goes. Where the group
// or an attribute cannot be given, or there is no file, only its maker may read it.
int giveCopyTheFilesAccess(int copy, int file, const struct stat* status, const FileWriteCalls& calls) {
  auto onlyItsMaker = [copy] {
    if (file_writing::removeAttributesOtherThan(copy, {}) != 0 && errno != ENOTSUP) return errno;
    return ::fchmod(copy, 0600) == 0 ? 0 : errno;
  };
  if (file < 0 || !status) return onlyItsMaker();
  struct stat made {};
  if (::fstat(copy, &made) != 0) return errno;
  if (made.st_uid != status->st_uid || made.st_gid != status->st_gid) {
    if (calls.changeOwner(copy, status->st_uid, status->st_gid) != 0 && made.st_gid != status->st_gid)
      (void)calls.changeOwner(copy, static_cast<uid_t>(-1), status->st_gid);
    if (::fstat(copy, &made) != 0) return errno;
  }
  if (made.st_gid != status->st_gid) return onlyItsMaker();
  std::optional<std::vector<file_writing::FileAttribute>> attributes = file_writing::readAttributes(file);
  if (!attributes) return onlyItsMaker();
  for (const file_writing::FileAttribute& attribute : *attributes)
    if (calls.setAttribute(copy, attribute.name.c_str(), attribute.value.data(), attribute.value.size()) != 0)
      return onlyItsMaker();
  if (file_writing::removeAttributesOtherThan(copy, *attributes) != 0) return onlyItsMaker();
  if (::fchmod(copy, (status->st_mode & 0777) | 0400) != 0) return errno;
  return 0;
}

// Gives the complete file `temporaryName` the name `wanted`, replacing what is there only when
// `replace`. 0 or the error number; the temporary name is gone either way.
int nameCompleteFile(int folder, const std::string& temporaryName, const std::string& wanted, bool replace) {
  int result = 0;
  if (replace) {
    result = ::renameat(folder, temporaryName.c_str(), folder, wanted.c_str()) == 0 ? 0 : errno;
  } else if (::renameat2(folder, temporaryName.c_str(), folder, wanted.c_str(), RENAME_NOREPLACE) == 0) {
    result = 0;
  } else if (errno == EINVAL || errno == ENOSYS) {
    // A file system that cannot refuse to replace in a rename: a link cannot replace.
    result = ::linkat(folder, temporaryName.c_str(), folder, wanted.c_str(), 0) == 0 ? 0 : errno;
  } else {
    result = errno;
  }
  ::unlinkat(folder, temporaryName.c_str(), 0);
  return result;
}

// A copy of old bytes beside the file, and whether its name is on the disk.
struct KeptCopy {
  std::filesystem::path path;
  bool durable = false;
};

// The journal whose old bytes a copy keeps, at its name in the user's folder: it records the
// copy's path before the copy is named, so that a process killed before the journal goes leaves
// one copy, which the next one finds.
struct CopyRecord {
  const Journal& journal;
  const Target& folder;
  const std::string& name;
};

// Records the copy at the end of the journal, synced; false when it cannot be (the copy is then
// made unrecorded, as the old bytes must be kept).
bool recordCopy(const CopyRecord& record, const std::filesystem::path& copy, const FileWriteOptions& options) {
  Descriptor file(::openat(record.folder.folder.get(), record.name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
  struct stat written {}, read {};
  if (file.get() < 0 || ::fstat(file.get(), &written) != 0 || ::fstat(record.journal.file.get(), &read) != 0 ||
      written.st_dev != read.st_dev || written.st_ino != read.st_ino)
    return false;
  std::error_code ignored;
  const std::string path = std::filesystem::absolute(copy, ignored).native();
  // A longer one would make the journal read as damaged.
  if (path.size() > maximumRecordedPathSize) return false;
  const Bytes bytes = encodedCopyRecord(path);
  const auto end = static_cast<off_t>(record.journal.end());
  if (::ftruncate(file.get(), end) != 0) return false;
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = ::pwrite(file.get(), bytes.data() + done, bytes.size() - done, end + static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return options.calls.sync(file.get()) == 0;
}

// Whether the copy the journal records lies at its name (never through a link there), a regular
// file holding exactly the journal's old bytes: a process killed after naming it made it.
std::optional<KeptCopy> recordedCopy(const Journal& journal, int file, const FileWriteOptions& options) {
  if (journal.copy.empty()) return std::nullopt;
  std::expected<Target, FileWriteError> place = file_writing::openTarget(journal.copy, options.calls, false);
  if (!place || place->file.get() < 0 || !place->existing || !S_ISREG(place->existing->st_mode) ||
      static_cast<std::uint64_t>(place->existing->st_size) != journal.header.oldSize ||
      !fileStartsWithJournalBytes(place->file.get(), journal, journal.oldOffset(), journal.header.oldSize))
    return std::nullopt;
  return KeptCopy{journal.copy, place->syncFolder(options, file >= 0 ? file : place->file.get()) == 0};
}

// A plain copy of the old bytes for the user in the folder the file was opened from (`place`,
// never looked up by its path again), under the first of "<name>~", "<name>~2" … "<name>~9" that
// is free, recorded in the journal first; or the one the journal recorded, when it is there.
// Without a journal (`record` none), made unrecorded. Where it lies, or none.
std::optional<KeptCopy> keepOldBytesBesideTheFile(const Target& place, std::span<const std::uint8_t> oldBytes,
                                                  int file, const struct stat* status, const CopyRecord* record,
                                                  const FileWriteOptions& options) {
  if (record)
    if (std::optional<KeptCopy> kept = recordedCopy(record->journal, file, options)) return kept;
  auto made = file_writing::makeFileBeside(
      place, oldBytes, 0600,
      [file, status, &options](int copy) { return giveCopyTheFilesAccess(copy, file, status, options.calls); }, options,
      true);
  if (!made) return std::nullopt;
  for (int number = 1; number <= 9; ++number) {
    const std::string wanted = place.name + "~" + (number == 1 ? std::string() : std::to_string(number));
    if (wanted.size() > NAME_MAX) break;
    struct stat there {};
    if (::fstatat(place.folder.get(), wanted.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (record) (void)recordCopy(*record, place.folderPath / wanted, options);
    if (nameCompleteFile(place.folder.get(), *made, wanted, false) == 0)
      return KeptCopy{place.folderPath / wanted, place.syncFolder(options, file) == 0};
    // Named meanwhile, or the file system refused: the temporary copy is gone either way.
    return std::nullopt;
  }
  ::unlinkat(place.folder.get(), made->c_str(), 0);
  return std::nullopt;
}

void removeJournal(const Target& folder, const std::string& name, const FileWriteOptions& options) {
  options.calls.remove(folder.folder.get(), name.c_str());
  folder.syncFolder();
}

int identify(int descriptor, FileIdentity& identity, const FileWriteCalls& calls) {
  return calls.identify ? calls.identify(descriptor, identity) : file_writing::identityOf(descriptor, identity);
}

// A file opened to be put right, by its name in the folder it was found in, never through a link
// at that name: for writing where the user may, else for reading, which still tells whether it
// needs its old bytes back. Never a special file.
struct OpenedFile {
  Target place;
  Descriptor file;
  bool writable = false;
  struct stat status {};
  FileIdentity identity;
};

OpenedFile openFileToPutRight(Target place, const FileWriteOptions& options) {
  OpenedFile opened;
  opened.place = std::move(place);
  const int folder = opened.place.folder.get();
  const char* name = opened.place.name.c_str();
  constexpr int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  opened.file.reset(::openat(folder, name, O_RDWR | flags));
  opened.writable = opened.file.get() >= 0;
  if (!opened.writable && errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
    opened.file.reset(::openat(folder, name, O_RDONLY | flags));
  if (opened.file.get() < 0) return opened;
  if (::fstat(opened.file.get(), &opened.status) != 0 || !S_ISREG(opened.status.st_mode) ||
      identify(opened.file.get(), opened.identity, options.calls) != 0) {
    opened.file.reset(-1);
    return opened;
  }
  // A regular file needs no more waiting than any other.
  ::fcntl(opened.file.get(), F_SETFL, ::fcntl(opened.file.get(), F_GETFL) & ~O_NONBLOCK);
  return opened;
}

// Whether the file (its identity, its status) is the one the journal was made for: the same file
// system and inode, and the same birth; where the file system keeps no birth time, the same
// generation of the inode, as an inode may have been given to another file since. Where it gives
// neither, the path the write went through must still name the file; so too for a journal of the
// previous format, which knew its file by device and inode alone.
bool isTheRecordedFile(const Journal& journal, const FileIdentity& file, const struct stat& status,
                       const FileWriteOptions& options) {
  const FileIdentity recorded = journal.header.identity();
  if (journal.previousFormat) {
    if (recorded.fileSystem != static_cast<std::uint64_t>(status.st_dev) || recorded.inode != status.st_ino) return false;
    std::expected<Target, FileWriteError> place = file_writing::openTarget(journal.savedThrough, options.calls, false);
    return place && place->existing && place->existing->st_dev == status.st_dev &&
           place->existing->st_ino == status.st_ino;
  }
  if (recorded.fileSystem != file.fileSystem || recorded.inode != file.inode) return false;
  if (recorded.hasBirthTime || file.hasBirthTime)
    return recorded.hasBirthTime == file.hasBirthTime && recorded.birthSeconds == file.birthSeconds &&
           recorded.birthNanoseconds == file.birthNanoseconds;
  if (recorded.hasGeneration) return file.hasGeneration && recorded.generation == file.generation;
  std::expected<Target, FileWriteError> place = file_writing::openTarget(journal.savedThrough, options.calls, false);
  FileIdentity there;
  return place && place->file.get() >= 0 && identify(place->file.get(), there, options.calls) == 0 &&
         there.fileSystem == file.fileSystem && there.inode == file.inode;
}

// Keeps the journal's old bytes apart from the file the write went into: a plain copy beside it,
// else the bytes themselves for the caller (the journal stays until it has them). The journal
// goes once they are kept and on the disk.
void keepOldBytesApart(InterruptedWriteRecovery& recovery, const Journal& journal, const Target& folder,
                       const std::string& name, const OpenedFile& file, const FileWriteOptions& options) {
  std::optional<Bytes> old = readRange(journal.file.get(), journal.oldOffset(), journal.header.oldSize);
  if (!old) {
    recovery.outcome = Outcome::failed;
    recovery.copy = recovery.journal;
    if (recovery.reason.empty()) recovery.reason = std::strerror(errno ? errno : EIO);
    return;
  }
  const int descriptor = file.file.get();
  const CopyRecord record{journal, folder, name};
  if (std::optional<KeptCopy> copy = keepOldBytesBesideTheFile(
          file.place, *old, descriptor, descriptor >= 0 ? &file.status : nullptr, &record, options)) {
    recovery.copy = std::move(copy->path);
    if (copy->durable) removeJournal(folder, name, options);
    return;
  }
  recovery.oldBytes = std::move(*old);
}

// A damaged journal is set aside under another name, so that it is told once.
InterruptedWriteRecovery setAsideDamagedJournal(const Target& folder, const std::string& key,
                                                const std::filesystem::path& file) {
  const std::string name = journalName(key);
  const std::string aside = key + std::string(damagedSuffix);
  InterruptedWriteRecovery recovery{Outcome::failed, file, folder.folderPath / name, std::nullopt,
                                    folder.folderPath / name, "the copy of its last saved version is damaged"};
  if (::renameat(folder.folder.get(), name.c_str(), folder.folder.get(), aside.c_str()) == 0) {
    folder.syncFolder();
    recovery.copy = recovery.journal = folder.folderPath / aside;
  }
  return recovery;
}

// Puts right what the journal records through the file's descriptor, the journal's own file:
// only that descriptor is read and written, and a copy goes only into the folder it was opened from.
InterruptedWriteRecovery putRight(const Journal& journal, OpenedFile& file, const std::filesystem::path& path,
                                  const Target& folder, const std::string& key, const FileWriteOptions& options) {
  const std::string name = journalName(key);
  InterruptedWriteRecovery recovery{Outcome::leftChangedFile, path, {}, std::nullopt, folder.folderPath / name, {}};
  const InterruptedWriteState state = classified(file.file.get(), file.status, journal);
  switch (state) {
    case InterruptedWriteState::fileHoldsOldBytes:
    case InterruptedWriteState::fileHoldsNewBytes:
      removeJournal(folder, name, options);
      recovery.outcome =
          state == InterruptedWriteState::fileHoldsOldBytes ? Outcome::keptOldBytes : Outcome::keptNewBytes;
      return recovery;
    case InterruptedWriteState::fileCut: {
      int failed = file.writable ? rollBack(file.file.get(), journal, options) : EACCES;
      if (failed == 0) failed = file.file.close();
      if (failed == 0) {
        removeJournal(folder, name, options);
        recovery.outcome = Outcome::rolledBack;
        return recovery;
      }
      recovery.outcome = Outcome::failed;
      recovery.reason = std::strerror(failed);
      break;
    }
    case InterruptedWriteState::fileChangedSince:
    case InterruptedWriteState::journalDamaged: break;
  }
  // Someone's work is in the file, or it could not be put back: it stays as it is, and the old
  // bytes go where the user can open them.
  keepOldBytesApart(recovery, journal, folder, name, file, options);
  return recovery;
}

// The key of the file's journal in the folder: the one its identity names, or else, where a
// journal of the previous format lies under them, the file's device and inode.
std::string keyOfTheFilesJournal(int folder, const FileIdentity& identity, const struct stat& status) {
  const std::string key = journalKey(identity);
  const std::string previous = journalKey(static_cast<std::uint64_t>(status.st_dev), status.st_ino);
  struct stat there {};
  if (previous != key && ::fstatat(folder, journalName(key).c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 &&
      ::fstatat(folder, journalName(previous).c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
    return previous;
  return key;
}

}  // namespace

std::filesystem::path defaultInPlaceWriteJournalFolder() {
  const std::filesystem::path plexa = plexaStateFolder();
  return plexa.empty() ? plexa : plexa / "journals";
}

std::optional<InterruptedWrite> findInterruptedWrite(const std::filesystem::path& path,
                                                     const std::filesystem::path& journalFolder) {
  FileWriteOptions options;
  options.journalFolder = journalFolder;
  std::expected<Target, FileWriteError> folder = openJournalFolder(options, false);
  if (!folder) return std::nullopt;
  // Opened first and checked on what was opened: a device swapped in at the name is never opened.
  std::expected<FileToRead, FileWriteError> read = openFileToRead(path);
  if (!read) return std::nullopt;
  const FileToRead& file = *read;
  const struct stat& status = file.status();
  FileIdentity identity;
  if (identify(file.descriptor(), identity, options.calls) != 0) return std::nullopt;
  const std::string key = keyOfTheFilesJournal(folder->folder.get(), identity, status);
  if (JournalLock::isHeld(folder->folder.get(), key)) return std::nullopt;
  const std::string name = journalName(key);
  OpenedJournal opened = openJournal(folder->folder.get(), name);
  if (opened.check == JournalCheck::absent) return std::nullopt;
  InterruptedWrite found{folder->folderPath / name, {}, InterruptedWriteState::journalDamaged};
  if (opened.check == JournalCheck::damaged) return found;
  // Another file that has the inode now is not the one the journal puts right.
  if (!isTheRecordedFile(opened.journal, identity, status, options)) return std::nullopt;
  found.savedThrough = opened.journal.savedThrough;
  found.state = classified(file.descriptor(), status, opened.journal);
  return found;
}

std::optional<InterruptedWriteRecovery> recoverInterruptedWrite(const std::filesystem::path& path,
                                                                const FileWriteOptions& options) {
  std::expected<Target, FileWriteError> folder = openJournalFolder(options, false);
  if (!folder) return std::nullopt;
  std::expected<Target, FileWriteError> place = file_writing::openTarget(path, options.calls);
  if (!place) return std::nullopt;
  OpenedFile file = openFileToPutRight(std::move(*place), options);
  if (file.file.get() < 0) return std::nullopt;
  const std::string key = keyOfTheFilesJournal(folder->folder.get(), file.identity, file.status);
  const std::string name = journalName(key);
  // Most files have none: no lock is taken for them, unless a write that died left its lock.
  struct stat there {};
  if (::fstatat(folder->folder.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
    if (::fstatat(folder->folder.get(), (key + std::string(lockSuffix)).c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
      (void)JournalLock::take(folder->folder.get(), key, std::chrono::milliseconds(0));
    return std::nullopt;
  }
  std::expected<JournalLock, int> lock = JournalLock::take(folder->folder.get(), key, std::chrono::milliseconds(0));
  if (!lock) return std::nullopt;
  OpenedJournal opened = openJournal(folder->folder.get(), name);
  if (opened.check == JournalCheck::absent) return std::nullopt;
  if (opened.check == JournalCheck::damaged) return setAsideDamagedJournal(*folder, key, path);
  // Another file that has the inode now: the journal stays for its own file, and this one is left.
  if (!isTheRecordedFile(opened.journal, file.identity, file.status, options)) return std::nullopt;
  return putRight(opened.journal, file, path, *folder, key, options);
}

std::vector<InterruptedWriteRecovery> recoverEveryInterruptedWrite(const FileWriteOptions& options) {
  std::vector<InterruptedWriteRecovery> recoveries;
  std::expected<Target, FileWriteError> folder = openJournalFolder(options, false);
  if (!folder) return recoveries;
  std::vector<std::string> keys;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder->folderPath, error)) {
    const std::string name = entry.path().filename().string();
    // The locks of writes that died go too.
    for (std::string_view suffix : {journalSuffix, lockSuffix})
      if (name.size() > suffix.size() && name.ends_with(suffix)) keys.push_back(name.substr(0, name.size() - suffix.size()));
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const std::string& key : keys) {
    std::expected<JournalLock, int> lock = JournalLock::take(folder->folder.get(), key, std::chrono::milliseconds(0));
    if (!lock) continue;
    OpenedJournal opened = openJournal(folder->folder.get(), journalName(key));
    if (opened.check == JournalCheck::absent) continue;
    if (opened.check == JournalCheck::damaged) {
      recoveries.push_back(setAsideDamagedJournal(*folder, key, {}));
      continue;
    }
    const Journal& journal = opened.journal;
    // Only the name the write went through, in its folder opened once, and never through a link
    // there. A file moved away, gone, or another file at that name: the journal stays for the
    // file, to be put right when it is opened by whatever name it has, and nothing is written.
    std::expected<Target, FileWriteError> place = file_writing::openTarget(journal.savedThrough, options.calls, false);
    if (!place) continue;
    OpenedFile file = openFileToPutRight(std::move(*place), options);
    if (file.file.get() < 0 || !isTheRecordedFile(journal, file.identity, file.status, options)) continue;
    recoveries.push_back(putRight(journal, file, journal.savedThrough, *folder, key, options));
  }
  return recoveries;
}

void discardInterruptedWriteJournal(const std::filesystem::path& journal) {
  std::error_code ignored;
  std::filesystem::remove(journal, ignored);
}

namespace file_writing {

namespace {

FileWriteError writeErrorSaying(int code, std::string reason) {
  FileWriteError error = errorOf(code);
  error.reason = std::move(reason);
  return error;
}

// An earlier write of the same file that did not finish: put right before its journal gives way,
// so that a journal never records a cut file as the old bytes. 0, or why the write cannot go on.
// Where the version before that write went beside the file, in `copyPath`.
std::expected<void, FileWriteError> putRightEarlierWrite(int file, const struct stat& status,
                                                         const FileIdentity& identity, const Target& target,
                                                         const Target& folder, const std::string& name,
                                                         const FileWriteOptions& options,
                                                         std::filesystem::path& copyPath) {
  OpenedJournal earlier = openJournal(folder.folder.get(), name);
  // A damaged journal tells nothing any more that the file's bytes would need, nor one of another file.
  if (earlier.check != JournalCheck::whole || !isTheRecordedFile(earlier.journal, identity, status, options)) return {};
  switch (classified(file, status, earlier.journal)) {
    case InterruptedWriteState::fileHoldsOldBytes:
    case InterruptedWriteState::fileHoldsNewBytes:
    case InterruptedWriteState::journalDamaged: return {};
    case InterruptedWriteState::fileCut:
      if (int failed = rollBack(file, earlier.journal, options); failed != 0)
        return std::unexpected(writeErrorSaying(
            failed, std::string("an earlier save of it was interrupted, and its last saved version could not be put back: ") +
                        std::strerror(failed)));
      return {};
    case InterruptedWriteState::fileChangedSince: {
      // Changed by someone since that save: the version before it goes beside the file.
      std::optional<Bytes> old = readRange(earlier.journal.file.get(), earlier.journal.oldOffset(), earlier.journal.header.oldSize);
      std::optional<KeptCopy> copy;
      const CopyRecord record{earlier.journal, folder, name};
      if (old) copy = keepOldBytesBesideTheFile(target, *old, file, &status, &record, options);
      if (copy && copy->durable) {
        copyPath = copy->path;
        return {};
      }
      return std::unexpected(writeErrorSaying(
          EEXIST, "an earlier save of it was interrupted, and its version before that save could not be kept beside it"));
    }
  }
  return {};
}

// The write into the file itself without a journal: no lock of the user's other processes either
// (it lives with the journals), only the check of the version, and the old bytes put back when
// the new ones fail. Where they cannot be, the file is left cut: its old bytes go beside it as
// "<name>~" where they can (never more readable than the file), and the error says both.
std::expected<void, FileWriteError> writeInPlaceWithoutJournal(const Target& target, Descriptor& file,
                                                               std::span<const std::uint8_t> bytes,
                                                               const FileWriteOptions& options, struct stat* written) {
  if (options.isStillTheVersionChecked && !options.isStillTheVersionChecked(file.get()))
    return std::unexpected(changedOnDisk());
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return std::unexpected(errorOf(errno));
  std::optional<Bytes> old = readRange(file.get(), 0, static_cast<std::uint64_t>(status.st_size));
  if (!old) return std::unexpected(errorOf(errno ? errno : EIO));
  if (int failed = rewrite(file.get(), bytes, options); failed != 0) {
    if (rewrite(file.get(), *old, options) == 0) return std::unexpected(errorOf(failed));
    FileWriteError error = errorOf(failed);
    error.fileLeftCut = true;
    if (std::optional<KeptCopy> copy = keepOldBytesBesideTheFile(target, *old, file.get(), &status, nullptr, options))
      error.oldBytesCopy = copy->path;
    return std::unexpected(std::move(error));
  }
  if (written && ::fstat(file.get(), written) != 0) *written = status;
  if (int closed = file.close(); closed != 0) return std::unexpected(errorOf(closed));
  return {};
}

}  // namespace

std::expected<void, FileWriteError> writeInPlace(const Target& target, std::span<const std::uint8_t> bytes,
                                                 const FileWriteOptions& options, WrittenFile* written) {
  // Opened once by its name in the folder the choice was made in, never through a link there, and
  // only when it is still the file chosen: nothing after looks it up by its name again.
  Descriptor file(::openat(target.folder.get(), target.name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (file.get() < 0) return std::unexpected(errno == ELOOP || errno == ENOENT ? changedWhileSaving() : errorOf(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return std::unexpected(errorOf(errno));
  // Asked again of the file chosen, which stays that file: opened for writing on a layered file
  // system, a file of a lower layer is copied up first, and both then show its new identity.
  std::optional<struct stat> chosen = target.existing;
  if (struct stat again {}; chosen && target.file.get() >= 0 && ::fstat(target.file.get(), &again) == 0) chosen = again;
  if (!chosen || !S_ISREG(status.st_mode) || status.st_dev != chosen->st_dev || status.st_ino != chosen->st_ino)
    return std::unexpected(changedWhileSaving());
  ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  FileIdentity identity;
  if (identify(file.get(), identity, options.calls) != 0) return std::unexpected(errorOf(errno));

  std::expected<Target, FileWriteError> folder = openJournalFolder(options, true);
  if (!folder && options.writesInPlaceWithoutJournal)
    return writeInPlaceWithoutJournal(target, file, bytes, options, written ? &written->status : nullptr);
  if (!folder) {
    folder.error().journalRefused = true;
    return std::unexpected(std::move(folder.error()));
  }
  const std::string key = journalKey(identity);
  const std::string name = journalName(key);
  std::expected<JournalLock, int> lock = JournalLock::take(folder->folder.get(), key, options.sameFileWriteWait);
  if (!lock && lock.error() == EWOULDBLOCK)
    return std::unexpected(writeErrorSaying(
        EBUSY, "Another Plexa of yours is saving the same file right now. Try again once it is done."));
  if (!lock) return std::unexpected(errorOf(lock.error()));

  std::filesystem::path repairCopy;
  if (auto earlier = putRightEarlierWrite(file.get(), status, identity, target, *folder, name, options, repairCopy);
      !earlier)
    return std::unexpected(std::move(earlier.error()));
  if (written) written->repairCopy = repairCopy;
  // Another process's save may have finished while this one waited for the lock.
  if (options.isStillTheVersionChecked && !options.isStillTheVersionChecked(file.get()))
    return std::unexpected(changedOnDisk());
  if (::fstat(file.get(), &status) != 0) return std::unexpected(errorOf(errno));
  std::optional<Bytes> old = readRange(file.get(), 0, static_cast<std::uint64_t>(status.st_size));
  if (!old) return std::unexpected(errorOf(errno ? errno : EIO));

  std::error_code ignored;
  const std::filesystem::path through = std::filesystem::absolute(target.path(), ignored);
  auto made = makeFileBeside(*folder, encodedJournal(identity, through.native(), *old, bytes), 0600, nullptr, options, true);
  if (!made) {
    // The document's disk may have room; the user's own one has none.
    if (made.error().code == ENOSPC || made.error().code == EDQUOT)
      return std::unexpected(journalFolderRefused(made.error().code, folder->folderPath, "has no room left"));
    return std::unexpected(errorOf(*folder, made.error()));
  }
  if (int named = nameCompleteFile(folder->folder.get(), *made, name, true); named != 0)
    return std::unexpected(errorOf(named));
  // The journal's name on the disk before the file is cut; without it the file is not touched.
  if (options.calls.sync(folder->folder.get()) != 0) {
    const int failed = errno;
    ::unlinkat(folder->folder.get(), name.c_str(), 0);
    return std::unexpected(errorOf(failed));
  }
  // Another program may have written the file while the journal went to the disk (a slow one):
  // the journal keeps the bytes read before, and what that program wrote is never cut unasked.
  struct stat now {};
  if (::fstat(file.get(), &now) != 0 || now.st_size != status.st_size || now.st_mtim.tv_sec != status.st_mtim.tv_sec ||
      now.st_mtim.tv_nsec != status.st_mtim.tv_nsec ||
      (options.isStillTheVersionChecked && !options.isStillTheVersionChecked(file.get()))) {
    removeJournal(*folder, name, options);
    return std::unexpected(changedOnDisk());
  }

  // The new bytes are synced whatever the options say: the journal may go only once they are on the disk.
  if (int failed = rewrite(file.get(), bytes, options); failed != 0) {
    if (rewrite(file.get(), *old, options) == 0) removeJournal(*folder, name, options);
    return std::unexpected(errorOf(failed));
  }
  if (written && ::fstat(file.get(), &written->status) != 0) written->status = status;
  // A network file system may report a lost write only now: the journal then stays.
  if (int closed = file.close(); closed != 0) return std::unexpected(errorOf(closed));
  removeJournal(*folder, name, options);
  return {};
}

}  // namespace file_writing

}  // namespace basewerk
