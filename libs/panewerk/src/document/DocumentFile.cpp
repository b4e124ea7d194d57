#include "panewerk/document/DocumentFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <span>
#include <utility>

namespace panewerk {

namespace {

DocumentFile::ReadFailure readFailureOf(const basewerk::FileWriteError& error) {
  return DocumentFile::ReadFailure{error.reason, error.notAFile || error.code == EISDIR, error.code == ESTALE,
                                   error.tooLarge, error.code};
}

// What stands at the name is not what the open chose: it changed while it was being opened.
DocumentFile::ReadFailure changedWhileOpened() { return DocumentFile::ReadFailure{{}, false, true, false, ESTALE}; }

// The process's umask, read without changing it (another thread may be making a file); the usual
// one where the system does not say.
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  return 022;
}

// What a new file in the place of the one read is given: its owner, group, mode and attributes.
basewerk::FileOwnership ownershipOf(const basewerk::FileToRead& file) {
  const struct stat& status = file.status();
  return {status.st_uid, status.st_gid, status.st_mode, status.st_dev, status.st_ino, file.attributes()};
}

}  // namespace

std::expected<DocumentFile::Contents, DocumentFile::ReadFailure> DocumentFile::read(const std::filesystem::path& path,
                                                                                    bool isOwnFile, bool isResolved,
                                                                                    const basewerk::FileWriteCalls& calls,
                                                                                    std::size_t maximumSize) const {
  // An open takes the way the name shows now, and takes it again once, through the same links,
  // when the name changed before the file could be opened (another program's save replaced the
  // file): a link put there meanwhile is never followed. A revert has only the way it had.
  // A resolved path showed no link when it was resolved: the window is titled by it, so no link
  // is taken on the way to the file.
  static const std::vector<basewerk::FileLink> noLinks;
  std::optional<std::vector<basewerk::FileLink>> firstLinks;
  if (isResolved && !isOwnFile) firstLinks = noLinks;
  for (int attempt = 0;; ++attempt) {
    if (!isOwnFile && attempt == 0 && calls.choosingPlaceForReading) calls.choosingPlaceForReading(path);
    std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> place =
        isOwnFile ? placeFor(path) : basewerk::chooseFileWritePlace(path, firstLinks ? &*firstLinks : nullptr);
    const bool metALink = place ? place->entry == basewerk::FileWritePlace::Entry::link : place.error().code == ESTALE;
    if (isResolved && !isOwnFile && attempt == 0 && metALink) {
      // A link that leads nowhere, or to no file, was there when the path was resolved too (a
      // resolution keeps it): it fails as it would had it been followed. Any other was put there since.
      std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> followed = basewerk::chooseFileWritePlace(path);
      if (!followed) return std::unexpected(readFailureOf(followed.error()));
      if (followed->entry != basewerk::FileWritePlace::Entry::none) return std::unexpected(changedWhileOpened());
      place = std::move(followed);
    }
    if (place && !firstLinks) firstLinks = place->links;
    if (isOwnFile && changedAt(path, place, std::nullopt)) return std::unexpected(changedWhileOpened());
    if (!place) return std::unexpected(readFailureOf(place.error()));
    if (calls.placeChosenForReading) calls.placeChosenForReading(*place);
    std::expected<basewerk::FileToRead, basewerk::FileWriteError> file = basewerk::openFileAtPlace(*place);
    if (!file && file.error().code == ESTALE && !isOwnFile && attempt == 0) continue;
    if (!file) return std::unexpected(readFailureOf(file.error()));
    std::expected<Bytes, basewerk::FileWriteError> bytes = file->readAll(maximumSize);
    if (!bytes) return std::unexpected(readFailureOf(bytes.error()));
    const struct stat& status = file->status();
    Contents contents{std::move(*bytes), {}, std::move(*place), ownershipOf(*file)};
    contents.stamp = DocumentFileStamp::of(status, contents.bytes);
    return contents;
  }
}

void DocumentFile::took(Contents contents) {
  place_ = std::move(contents.place);
  ownership_ = contents.ownership;
}

std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> DocumentFile::placeFor(
    const std::filesystem::path& path) const {
  if (place_ && place_->path == path) return basewerk::chooseFileWritePlace(path, &place_->links);
  // Nothing tells how the document reached its file (its contents came from a recovery copy, or
  // it is a new name chosen in the Save panel): only links the user or root made count as its
  // way. One that someone else put at the name is a change, or is replaced; one of theirs on the
  // way is never followed.
  std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> place = basewerk::chooseFileWritePlace(path);
  if (!place) return place;
  std::vector<basewerk::FileLink> trusted;
  for (const basewerk::FileLink& link : place->links) {
    struct stat status {};
    if (::lstat(link.at.c_str(), &status) == 0 && S_ISLNK(status.st_mode) &&
        (status.st_uid == ::geteuid() || status.st_uid == 0))
      trusted.push_back(link);
  }
  if (trusted.size() == place->links.size()) return place;
  return basewerk::chooseFileWritePlace(path, &trusted);
}

bool DocumentFile::changedAt(const std::filesystem::path& path,
                             const std::expected<basewerk::FileWritePlace, basewerk::FileWriteError>& place,
                             const std::optional<DocumentFileStamp>& stamp) const {
  // A folder where the file was is another file too.
  if (!place) return place.error().code == ESTALE || (stamp && place.error().code == EISDIR);
  const bool hasRecord = place_ && place_->path == path;
  if (hasRecord ? place->leadsElsewhereThan(*place_) : place->entry == basewerk::FileWritePlace::Entry::link) return true;
  // A file that is not there holds no other version.
  if (!stamp || place->entry != basewerk::FileWritePlace::Entry::file) return false;
  std::expected<basewerk::FileToRead, basewerk::FileWriteError> file = basewerk::openFileAtPlace(*place);
  if (!file) return file.error().code != ENOENT;
  return stamp->isOutdatedBy(file->descriptor());
}

std::optional<basewerk::FileOwnership> DocumentFile::ownershipFor(const std::filesystem::path& path) const {
  if (place_ && place_->path == path) return ownership_;
  if (recoveredFile_ && recoveredFile_->path == path) return recoveredFile_->ownership;
  return std::nullopt;
}

bool DocumentFile::ownershipIsTheSaversFor(const std::filesystem::path& path) const {
  return !(place_ && place_->path == path) && recoveredFile_ && recoveredFile_->path == path &&
         recoveredFile_->isTheSavers;
}

void DocumentFile::noteRecoveredFile(const std::filesystem::path& path, const std::optional<DocumentFileStamp>& version) {
  recoveredFile_.reset();
  // By the document's way as a save would take it: a link someone else put at the name is no
  // file of the document's, nor another file than the one the edits were made on.
  std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> place = placeFor(path);
  if (place && place->entry == basewerk::FileWritePlace::Entry::file &&
      (!version || version->inode == 0 || version->inode == place->entryInode)) {
    if (std::expected<basewerk::FileToRead, basewerk::FileWriteError> file = basewerk::openFileAtPlace(*place)) {
      recoveredFile_ = RecoveredFile{path, ownershipOf(*file)};
      return;
    }
  }
  // A new file as any the saver makes; taken from no file (inode 0), so that anything at the
  // name is replaced.
  recoveredFile_ = RecoveredFile{path, {::geteuid(), ::getegid(), static_cast<mode_t>(0666 & ~currentUmask()), 0, 0, {}}, true};
}

void DocumentFile::wrote(const basewerk::WrittenFile& written) {
  place_ = written.place;
  ownership_ = basewerk::FileOwnership{written.status.st_uid, written.status.st_gid, written.status.st_mode,
                                       written.status.st_dev, written.status.st_ino, written.attributes};
  recoveredFile_.reset();
}

}  // namespace panewerk
