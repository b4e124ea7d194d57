#include "panewerk/document/RecoveryFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "basewerk/FileWriting.h"
#include "basewerk/UserStateFolder.h"
#include "panewerk/document/RecoveryNote.h"

namespace panewerk {

namespace {

std::filesystem::path recoveryCanonicalPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path.lexically_normal() : canonical;
}

// The lock of a process's folder, taken without waiting; -1 while its process runs (or when the
// folder has no lock file).
int takeFolderLock(const std::filesystem::path& folder) {
  int descriptor = ::open((folder / RecoveryFolders::lockFileName).c_str(), O_RDWR | O_CLOEXEC);
  if (descriptor < 0) return -1;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

bool isCopyFile(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  const std::string name = entry.path().filename().string();
  return name != RecoveryFolders::lockFileName && !name.ends_with(RecoveryFolders::locationSuffix);
}

// The document and version noted beside a copy (RecoveryNote.h).
RecoveredCopy readRecoveredCopy(const std::filesystem::path& copy) {
  RecoveredCopy recovered{copy, std::nullopt, std::nullopt};
  std::ifstream in(RecoveryFolders::locationFile(copy), std::ios::binary);
  if (!in) return recovered;
  const std::string text(std::istreambuf_iterator<char>(in), {});
  RecoveredNote note = readRecoveryNote(text);
  recovered.document = std::move(note.document);
  recovered.documentVersion = std::move(note.documentVersion);
  recovered.hasDamagedLocation = note.damaged;
  return recovered;
}

std::error_code moveCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) return error;
  std::error_code ignored;
  if (std::filesystem::exists(RecoveryFolders::locationFile(from), ignored))
    std::filesystem::rename(RecoveryFolders::locationFile(from), RecoveryFolders::locationFile(to), ignored);
  return {};
}

}  // namespace

RecoveryFolders::RecoveryFolders(std::filesystem::path base) : base_(std::move(base)) { open(); }

bool RecoveryFolders::tryAgain() {
  if (ownFolder_.empty()) open();
  return !ownFolder_.empty();
}

void RecoveryFolders::open() {
  refusal_.clear();
  // The folder lies in Plexa's own, which must be the user's: never made or used through a link,
  // nor where someone else may put one.
  std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> recovery = [&] {
    auto plexa = basewerk::openPlexaStateFolder(true, base_.parent_path());
    if (!plexa) return decltype(plexa)(std::unexpected(std::move(plexa.error())));
    return basewerk::openOwnFolderIn(*plexa, base_.filename().string(), true, 077);
  }();
  if (!recovery) {
    refusal_ = recovery.error().sentence();
    return;
  }
  const int folder = recovery->descriptor();
  // Made under a name nobody looks at, locked, then renamed: another process never sees the
  // folder without its lock held.
  const std::string identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  const std::string making = ".new-" + identifier;
  std::error_code error;
  if (::mkdirat(folder, making.c_str(), 0700) != 0) return;
  const std::string lock = making + "/" + lockFileName;
  int descriptor = ::openat(folder, lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (descriptor >= 0) ::close(descriptor);
    std::filesystem::remove_all(base_ / making, error);
    return;
  }
  const std::string own = "process-" + identifier;
  if (::renameat(folder, making.c_str(), folder, own.c_str()) != 0) {
    ::close(descriptor);
    std::filesystem::remove_all(base_ / making, error);
    return;
  }
  lockDescriptor_ = descriptor;
  ownFolder_ = base_ / own;
}

RecoveryFolders::~RecoveryFolders() {
  if (lockDescriptor_ < 0) return;
  std::error_code error;
  bool holdsCopies = false;
  for (const auto& entry : std::filesystem::directory_iterator(ownFolder_, error))
    if (entry.path().filename() != lockFileName) holdsCopies = true;
  if (!holdsCopies) {
    std::filesystem::remove(ownFolder_ / lockFileName, error);
    std::filesystem::remove(ownFolder_, error);
  }
  ::close(lockDescriptor_);
}

void RecoveryFolders::restoreOrphanedCopies(const std::optional<std::filesystem::path>& document,
                                            const std::function<bool(const RecoveredCopy&)>& restore) {
  // A refused folder is someone else's to change: nothing in it is read, moved or removed.
  if (!refusal_.empty()) return;
  const std::optional<std::filesystem::path> wanted =
      document ? std::optional(recoveryCanonicalPath(*document)) : std::nullopt;
  std::error_code error;
  std::vector<std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::directory_iterator(base_, error))
    if (entry.is_directory(error) && entry.path() != ownFolder_ && entry.path().filename() != unreadableFolderName)
      folders.push_back(entry.path());
  bool taken = false;
  for (const std::filesystem::path& folder : folders) {
    if (taken) break;
    const int lock = takeFolderLock(folder);
    if (lock < 0) continue;
    struct Found {
      RecoveredCopy copy;
      std::filesystem::file_time_type time;
    };
    std::vector<Found> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (!isCopyFile(entry)) continue;
      RecoveredCopy copy = readRecoveredCopy(entry.path());
      if (wanted && (!copy.document || recoveryCanonicalPath(*copy.document) != *wanted)) continue;
      found.push_back({std::move(copy), entry.last_write_time(error)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time > b.time; });
    for (const Found& each : found) {
      RecoveredCopy offered = each.copy;
      // Offered where it lies when it cannot be moved.
      if (!ownFolder_.empty() && !moveCopy(each.copy.copy, ownFolder_ / each.copy.copy.filename()))
        offered.copy = ownFolder_ / each.copy.copy.filename();
      if (restore(offered)) {
        if (wanted) {
          taken = true;
          break;
        }
      } else if (offered.copy != each.copy.copy) {
        moveCopy(offered.copy, each.copy.copy);
      }
    }
    bool holdsCopies = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      if (isCopyFile(entry)) holdsCopies = true;
    if (!holdsCopies) std::filesystem::remove_all(folder, error);
    ::close(lock);
  }
}

bool RecoveryFolders::anotherProcessHoldsAFolder() const {
  if (!refusal_.empty()) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base_, error)) {
    if (!entry.is_directory(error) || entry.path() == ownFolder_) continue;
    if (!std::filesystem::exists(entry.path() / lockFileName, error)) continue;
    const int lock = takeFolderLock(entry.path());
    if (lock < 0) return true;
    ::close(lock);
  }
  return false;
}

std::filesystem::path RecoveryFolders::locationFile(const std::filesystem::path& copy) {
  std::filesystem::path file = copy;
  file += locationSuffix;
  return file;
}

std::expected<std::filesystem::path, basewerk::FileWriteError> RecoveryFolders::setAside(
    const std::filesystem::path& copy) const {
  const std::filesystem::path folder = base_ / unreadableFolderName;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return std::unexpected(basewerk::FileWriteError{errno, std::strerror(errno), {}});
  const std::filesystem::path aside = folder / copy.filename();
  if (std::error_code error = moveCopy(copy, aside))
    return std::unexpected(basewerk::FileWriteError{error.value(), error.message(), {}});
  return aside;
}

std::expected<void, basewerk::FileWriteError> RecoveryFolders::noteDocumentLocation(
    const std::filesystem::path& copy, const std::optional<std::filesystem::path>& document,
    const std::optional<DocumentFileStamp>& version, const basewerk::FileWriteCalls& calls) {
  if (!document) {
    std::error_code error;
    std::filesystem::remove(locationFile(copy), error);
    return {};
  }
  basewerk::FileWriteOptions options;
  options.newFileMode = 0600;
  options.calls = calls;
  return basewerk::writeFileAtomically(locationFile(copy), std::string_view(recoveryNoteText(*document, version)), options);
}

void RecoveryFolders::removeCopy(const std::filesystem::path& copy) {
  std::error_code error;
  std::filesystem::remove(copy, error);
  std::filesystem::remove(locationFile(copy), error);
}

}  // namespace panewerk
