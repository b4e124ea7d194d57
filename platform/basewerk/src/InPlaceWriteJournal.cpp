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
#include <cstring>
#include <utility>
#include <vector>

#include "FileWritingSteps.h"
#include "basewerk/ContentHash.h"

namespace basewerk {

namespace {

// The journal: this mark, the sizes of the old and the new bytes and a hash of all that follows
// (each eight bytes, least significant first), then the old bytes and the new ones.
constexpr std::string_view journalMark = "plexa-journal-1\n";
constexpr std::size_t journalHeaderSize = 16 + 3 * 8;
constexpr std::string_view journalSuffix = "~journal";

using Bytes = std::vector<std::uint8_t>;

struct JournalContent {
  Bytes oldBytes;
  Bytes newBytes;
};

std::uint64_t journalChecksum(std::span<const std::uint8_t> oldBytes, std::span<const std::uint8_t> newBytes) {
  ContentHash hash;
  hash.addNumber(oldBytes.size());
  hash.addNumber(newBytes.size());
  hash.add(oldBytes);
  hash.add(newBytes);
  return hash.value();
}

void appendJournalNumber(Bytes& bytes, std::uint64_t number) {
  for (int index = 0; index < 8; ++index) bytes.push_back(static_cast<std::uint8_t>(number >> (8 * index)));
}

std::uint64_t journalNumberAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t number = 0;
  for (int index = 7; index >= 0; --index) number = (number << 8) | bytes[offset + static_cast<std::size_t>(index)];
  return number;
}

Bytes encodedJournal(std::span<const std::uint8_t> oldBytes, std::span<const std::uint8_t> newBytes) {
  Bytes bytes;
  bytes.reserve(journalHeaderSize + oldBytes.size() + newBytes.size());
  bytes.insert(bytes.end(), journalMark.begin(), journalMark.end());
  appendJournalNumber(bytes, oldBytes.size());
  appendJournalNumber(bytes, newBytes.size());
  appendJournalNumber(bytes, journalChecksum(oldBytes, newBytes));
  bytes.insert(bytes.end(), oldBytes.begin(), oldBytes.end());
  bytes.insert(bytes.end(), newBytes.begin(), newBytes.end());
  return bytes;
}

// What lies at the journal's name: nothing, a file that is not a journal (the user's), a
// journal that carries the mark but does not add up, or one whole.
struct JournalRead {
  enum class Kind { absent, foreign, damaged, whole };
  Kind kind = Kind::absent;
  JournalContent content;
  struct stat status {};
};

JournalRead readJournal(int folder, const std::string& name) {
  file_writing::Descriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return {errno == ENOENT ? JournalRead::Kind::absent : JournalRead::Kind::foreign, {}};
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {JournalRead::Kind::foreign, {}, {}};
  std::array<std::uint8_t, journalHeaderSize> header{};
  std::size_t got = 0;
  while (got < header.size()) {
    const ssize_t count = ::read(file.get(), header.data() + got, header.size() - got);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    got += static_cast<std::size_t>(count);
  }
  if (got < journalMark.size() || !std::equal(journalMark.begin(), journalMark.end(), header.begin()))
    return {JournalRead::Kind::foreign, {}, status};
  if (got < header.size()) return {JournalRead::Kind::damaged, {}, status};
  const std::uint64_t oldSize = journalNumberAt(header, 16);
  const std::uint64_t newSize = journalNumberAt(header, 24);
  const std::uint64_t checksum = journalNumberAt(header, 32);
  const auto payload = static_cast<std::uint64_t>(status.st_size) - journalHeaderSize;
  if (static_cast<std::uint64_t>(status.st_size) < journalHeaderSize || oldSize > payload || newSize != payload - oldSize)
    return {JournalRead::Kind::damaged, {}, status};
  std::optional<Bytes> rest = file_writing::readAll(file.get());
  if (!rest || rest->size() != payload) return {JournalRead::Kind::damaged, {}, status};
  JournalContent content;
  content.oldBytes.assign(rest->begin(), rest->begin() + static_cast<std::ptrdiff_t>(oldSize));
  content.newBytes.assign(rest->begin() + static_cast<std::ptrdiff_t>(oldSize), rest->end());
  if (journalChecksum(content.oldBytes, content.newBytes) != checksum) return {JournalRead::Kind::damaged, {}, status};
  return {JournalRead::Kind::whole, std::move(content), status};
}

// Whether the journal was made by someone who may write the file: its owner, root, a member of
// its group where the group may write it (a user gives a file only a group of their own), anyone
// where anyone may. A journal anyone else put beside the file is never acted on: putting it
// right would write its bytes into the file.
bool journalMayActOnFile(const struct stat& journal, const struct stat& file) {
  return journal.st_uid == 0 || journal.st_uid == file.st_uid ||
         (journal.st_gid == file.st_gid && (file.st_mode & S_IWGRP) != 0) || (file.st_mode & S_IWOTH) != 0;
}

// A journal of the writer's beside the file that may act on it, or none.
JournalRead readTrustedJournal(const file_writing::Target& target, const std::string& journalName) {
  JournalRead journal = readJournal(target.folder.get(), journalName);
  if (journal.kind == JournalRead::Kind::absent || journal.kind == JournalRead::Kind::foreign) return {};
  // A file not there has nothing to lose.
  struct stat file {};
  if (::fstatat(target.folder.get(), target.name.c_str(), &file, 0) == 0 && !journalMayActOnFile(journal.status, file))
    return {};
  return journal;
}

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return prefix.size() <= bytes.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

InterruptedWriteState classified(const std::optional<Bytes>& file, const JournalContent& journal) {
  if (!file) return InterruptedWriteState::fileChangedSince;
  if (*file == journal.oldBytes) return InterruptedWriteState::fileHoldsOldBytes;
  if (*file == journal.newBytes) return InterruptedWriteState::fileHoldsNewBytes;
  if (startsWith(journal.newBytes, *file) || startsWith(journal.oldBytes, *file)) return InterruptedWriteState::fileCut;
  return InterruptedWriteState::fileChangedSince;
}

// Waits for the lock that says a write into the file runs, or takes it only when free.
bool lockFileForWriting(int file, bool wait) {
  while (::flock(file, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks: nothing else would honour them either.
    return errno != EWOULDBLOCK;
  }
  return true;
}

// Gives a copy of the file's bytes the file's owner and group where the user may (else its
// group alone, else neither), then its mode, always readable by its owner.
int giveCopyTheFilesOwnership(int copy, const struct stat& file, const FileWriteCalls& calls) {
  struct stat made {};
  if (::fstat(copy, &made) != 0) return errno;
  if (made.st_uid != file.st_uid || made.st_gid != file.st_gid) {
    if (calls.changeOwner(copy, file.st_uid, file.st_gid) != 0 && made.st_gid != file.st_gid)
      (void)calls.changeOwner(copy, static_cast<uid_t>(-1), file.st_gid);
  }
  if (::fchmod(copy, (file.st_mode & 0777) | 0400) != 0) return errno;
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

// A plain copy of the old bytes for the user, beside the file, under the first of "<name>~",
// "<name>~2" … that is free. Where it lies, or none.
std::optional<std::filesystem::path> keepOldBytesForTheUser(const file_writing::Target& target,
                                                            std::span<const std::uint8_t> oldBytes,
                                                            const struct stat* file, const FileWriteOptions& options) {
  file_writing::PrepareNewFile prepare;
  if (file) prepare = [file, &options](int copy) { return giveCopyTheFilesOwnership(copy, *file, options.calls); };
  auto made = file_writing::makeFileBeside(target, oldBytes, 0600, prepare, options, true);
  if (!made) return std::nullopt;
  for (int number = 1; number <= 9; ++number) {
    const std::string wanted = target.name + "~" + (number == 1 ? std::string() : std::to_string(number));
    if (wanted.size() > NAME_MAX) break;
    struct stat there {};
    if (::fstatat(target.folder.get(), wanted.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (nameCompleteFile(target.folder.get(), *made, wanted, false) == 0) {
      target.syncFolder();
      return target.folderPath / wanted;
    }
    // Named meanwhile, or the file system refused: the temporary copy is gone either way.
    return std::nullopt;
  }
  ::unlinkat(target.folder.get(), made->c_str(), 0);
  return std::nullopt;
}

}  // namespace

std::string inPlaceWriteJournalName(const std::string& fileName) {
  std::string name = "." + fileName + std::string(journalSuffix);
  if (name.size() <= NAME_MAX) return name;
  // The start of the name and a hash of the whole, so that two long names stay apart.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(
                    ContentHash::of({reinterpret_cast<const std::uint8_t*>(fileName.data()), fileName.size()})));
  const std::size_t kept = NAME_MAX - 1 - 1 - 16 - journalSuffix.size();
  return "." + fileName.substr(0, kept) + "-" + hash + std::string(journalSuffix);
}

std::optional<InterruptedWrite> findInterruptedWrite(const std::filesystem::path& path) {
  std::expected<file_writing::Target, FileWriteError> target = file_writing::openTarget(path);
  if (!target) return std::nullopt;
  const std::string journalName = inPlaceWriteJournalName(target->name);
  JournalRead journal = readTrustedJournal(*target, journalName);
  if (journal.kind == JournalRead::Kind::absent) return std::nullopt;
  InterruptedWrite found{target->folderPath / journalName, InterruptedWriteState::journalDamaged};
  if (journal.kind == JournalRead::Kind::damaged) return found;
  file_writing::Descriptor file(::openat(target->folder.get(), target->name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  std::optional<Bytes> bytes;
  if (file.get() >= 0) {
    if (::flock(file.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) return std::nullopt;
    bytes = file_writing::readAll(file.get());
  }
  found.state = classified(bytes, journal.content);
  return found;
}

std::optional<InterruptedWriteRecovery> recoverInterruptedWrite(const std::filesystem::path& path,
                                                                const FileWriteCalls& calls) {
  std::expected<file_writing::Target, FileWriteError> opened = file_writing::openTarget(path);
  if (!opened) return std::nullopt;
  const file_writing::Target& target = *opened;
  const int folder = target.folder.get();
  const std::string journalName = inPlaceWriteJournalName(target.name);
  JournalRead journal = readTrustedJournal(target, journalName);
  if (journal.kind == JournalRead::Kind::absent) return std::nullopt;
  const std::filesystem::path journalPath = target.folderPath / journalName;
  using Outcome = InterruptedWriteRecovery::Outcome;
  if (journal.kind == JournalRead::Kind::damaged)
    return InterruptedWriteRecovery{Outcome::failed, journalPath, "the copy of its old version is damaged"};

  FileWriteOptions options;
  options.calls = calls;
  auto removeJournal = [&] {
    options.calls.remove(folder, journalName.c_str());
    target.syncFolder();
  };
  file_writing::Descriptor file(::openat(folder, target.name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
  const int openError = file.get() < 0 ? errno : 0;
  std::optional<Bytes> bytes;
  std::optional<struct stat> status;
  if (file.get() < 0 && openError != ENOENT) {
    // Read only to this user: what it holds still tells whether it needs its old bytes back.
    file.reset(::openat(folder, target.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  }
  if (file.get() >= 0) {
    if (struct stat each {}; ::fstat(file.get(), &each) == 0) status = each;
    if (openError == 0 && !lockFileForWriting(file.get(), false)) return std::nullopt;
    bytes = file_writing::readAll(file.get());
  }

  switch (classified(bytes, journal.content)) {
    case InterruptedWriteState::fileHoldsOldBytes:
      removeJournal();
      return InterruptedWriteRecovery{Outcome::keptOldBytes, {}, {}};
    case InterruptedWriteState::fileHoldsNewBytes:
      removeJournal();
      return InterruptedWriteRecovery{Outcome::keptNewBytes, {}, {}};
    case InterruptedWriteState::fileCut: {
      if (openError != 0) return InterruptedWriteRecovery{Outcome::failed, journalPath, std::strerror(openError)};
      if (int failed = file_writing::rewrite(file.get(), journal.content.oldBytes, options); failed != 0)
        return InterruptedWriteRecovery{Outcome::failed, journalPath, std::strerror(failed)};
      if (int failed = file.close(); failed != 0)
        return InterruptedWriteRecovery{Outcome::failed, journalPath, std::strerror(failed)};
      removeJournal();
      return InterruptedWriteRecovery{Outcome::rolledBack, {}, {}};
    }
    case InterruptedWriteState::fileChangedSince:
    case InterruptedWriteState::journalDamaged: break;
  }
  // Someone's work is in the file: it stays, and the old bytes go where the user can open them.
  std::optional<std::filesystem::path> copy =
      keepOldBytesForTheUser(target, journal.content.oldBytes, status ? &*status : nullptr, options);
  if (!copy) return InterruptedWriteRecovery{Outcome::leftChangedFile, journalPath, {}};
  removeJournal();
  return InterruptedWriteRecovery{Outcome::leftChangedFile, *copy, {}};
}

namespace file_writing {

std::expected<void, FileWriteError> writeInPlace(const Target& target, std::span<const std::uint8_t> bytes,
                                                 const FileWriteOptions& options) {
  const int folder = target.folder.get();
  Descriptor file(::openat(folder, target.name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return std::unexpected(errorOf(errno));
  // One write into the file at a time; putting an interrupted one right waits for none that runs.
  lockFileForWriting(file.get(), true);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return std::unexpected(errorOf(errno));
  std::optional<Bytes> old = readAll(file.get());
  if (!old) return std::unexpected(errorOf(errno));

  // A journal left by an earlier write gives way (one per file); a file of the user's that has
  // its name never does.
  const std::string journalName = inPlaceWriteJournalName(target.name);
  const JournalRead::Kind there = readJournal(folder, journalName).kind;
  if (there == JournalRead::Kind::foreign) {
    FileWriteError error = errorOf(EEXIST);
    error.reason = "“" + journalName + "”, which is not Plexa’s, is in the way of the copy of its old version";
    return std::unexpected(std::move(error));
  }
  auto made = makeFileBeside(
      target, encodedJournal(*old, bytes), 0600,
      [&status, &options](int copy) { return giveCopyTheFilesOwnership(copy, status, options.calls); }, options, true);
  if (!made) return std::unexpected(errorOf(target, made.error()));
  if (int named = nameCompleteFile(folder, *made, journalName, there != JournalRead::Kind::absent); named != 0)
    return std::unexpected(errorOf(named));
  // The journal's name on the disk before the file is cut.
  target.syncFolder();

  // The new bytes are synced whatever the options say: the journal may go only once they are on the disk.
  if (int failed = rewrite(file.get(), bytes, options); failed != 0) {
    if (rewrite(file.get(), *old, options) == 0) options.calls.remove(folder, journalName.c_str());
    return std::unexpected(errorOf(failed));
  }
  // A network file system may report a lost write only now: the journal then stays.
  if (int closed = file.close(); closed != 0) return std::unexpected(errorOf(closed));
  options.calls.remove(folder, journalName.c_str());
  return {};
}

}  // namespace file_writing

}  // namespace basewerk
