#include "panewerk/document/RecoveryFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QUuid>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "basewerk/ContentHash.h"
#include "basewerk/FileWriting.h"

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

// Whether a noted location reads as the absolute path of a file. A relative one would be written
// in whatever folder the application runs in.
bool isFileLocation(const std::filesystem::path& path) {
  if (!path.is_absolute() || path.native().find('\0') != std::string::npos) return false;
  const std::filesystem::path name = path.filename();
  return !name.empty() && name != "." && name != "..";
}

// A note of a copy's document begins with this word, the length of the path and a hash of the
// version and the path, so that a note cut or damaged anywhere, also inside the path, is told
// from a whole one.
constexpr std::string_view recoveryNoteMark = "plexa-note ";

std::uint64_t recoveryNoteChecksum(std::string_view version, std::string_view path) {
  basewerk::ContentHash hash;
  hash.add({reinterpret_cast<const std::uint8_t*>(version.data()), version.size()});
  hash.addNumber(path.size());
  hash.add({reinterpret_cast<const std::uint8_t*>(path.data()), path.size()});
  return hash.value();
}

std::string recoveryNoteText(const std::filesystem::path& document, const std::optional<DocumentFileStamp>& version) {
  const std::string versionText = version ? version->encoded() : std::string();
  const std::string& path = document.native();
  return std::string(recoveryNoteMark) + std::to_string(path.size()) + " " +
         std::to_string(recoveryNoteChecksum(versionText, path)) + (versionText.empty() ? "" : " " + versionText) + "\n" +
         path;
}

// The first number of `text` and the rest after one space; none when it does not start so.
std::optional<std::pair<std::uint64_t, std::string_view>> recoveryNoteNumber(std::string_view text) {
  std::uint64_t number = 0;
  auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) return std::nullopt;
  std::string_view rest = text.substr(static_cast<std::size_t>(next - text.data()));
  if (!rest.empty()) {
    if (rest.front() != ' ') return std::nullopt;
    rest.remove_prefix(1);
  }
  return std::pair(number, rest);
}

// A note in the marked form: none when it does not add up.
std::optional<std::pair<std::filesystem::path, std::optional<DocumentFileStamp>>> readMarkedRecoveryNote(
    std::string_view text) {
  const std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos) return std::nullopt;
  const std::string_view path = text.substr(lineEnd + 1);
  auto length = recoveryNoteNumber(text.substr(recoveryNoteMark.size(), lineEnd - recoveryNoteMark.size()));
  if (!length) return std::nullopt;
  auto checksum = recoveryNoteNumber(length->second);
  if (!checksum || length->first != path.size()) return std::nullopt;
  const std::string_view versionText = checksum->second;
  if (checksum->first != recoveryNoteChecksum(versionText, path)) return std::nullopt;
  std::optional<DocumentFileStamp> version;
  if (!versionText.empty()) {
    version = DocumentFileStamp::decoded(versionText);
    if (!version) return std::nullopt;
  }
  return std::pair(std::filesystem::path(std::string(path)), version);
}

// The document and version noted beside a copy. The path comes last and runs to the end, since it
// may hold line breaks. Notes written before they were marked hold an optional version line and
// the path, or the path alone.
RecoveredCopy readRecoveredCopy(const std::filesystem::path& copy) {
  RecoveredCopy recovered{copy, std::nullopt, std::nullopt};
  std::ifstream in(RecoveryFolders::locationFile(copy), std::ios::binary);
  if (!in) return recovered;
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (text.starts_with(recoveryNoteMark)) {
    auto note = readMarkedRecoveryNote(text);
    if (note && isFileLocation(note->first)) {
      recovered.document = std::move(note->first);
      recovered.documentVersion = note->second;
    } else {
      recovered.hasDamagedLocation = true;
    }
    return recovered;
  }
  if (const std::size_t lineEnd = text.find('\n'); lineEnd != std::string::npos) {
    if (auto version = DocumentFileStamp::decoded(std::string_view(text).substr(0, lineEnd))) {
      recovered.documentVersion = version;
      text.erase(0, lineEnd + 1);
    }
  }
  if (std::filesystem::path document(text); isFileLocation(document))
    recovered.document = std::move(document);
  else
    recovered.hasDamagedLocation = true;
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

RecoveryFolders::RecoveryFolders(std::filesystem::path base) : base_(std::move(base)) {
  std::error_code error;
  std::filesystem::create_directories(base_, error);
  std::filesystem::permissions(base_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
  // Made under a name nobody looks at, locked, then renamed: another process never sees the
  // folder without its lock held.
  const std::string identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  const std::filesystem::path making = base_ / (".new-" + identifier);
  if (::mkdir(making.c_str(), 0700) != 0) return;
  int descriptor = ::open((making / lockFileName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (descriptor >= 0) ::close(descriptor);
    std::filesystem::remove_all(making, error);
    return;
  }
  const std::filesystem::path own = base_ / ("process-" + identifier);
  if (::rename(making.c_str(), own.c_str()) != 0) {
    ::close(descriptor);
    std::filesystem::remove_all(making, error);
    return;
  }
  lockDescriptor_ = descriptor;
  ownFolder_ = own;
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
