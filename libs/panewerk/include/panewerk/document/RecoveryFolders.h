#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "basewerk/FileWriting.h"
#include "panewerk/document/DocumentFileStamp.h"

namespace panewerk {

// A recovery copy found in the folder of a process that no longer runs: where it is now, the file
// of its document (none for an untitled one) and the version of that file its edits were made on
// (none when the copy did not say). A note of the file that does not read as the absolute path
// of a file (cut short, damaged) is not trusted: the copy has no document, and says so.
struct RecoveredCopy {
  std::filesystem::path copy;
  std::optional<std::filesystem::path> document;
  std::optional<DocumentFileStamp> documentVersion;
  bool hasDamagedLocation = false;

  bool operator==(const RecoveredCopy&) const = default;
};

// The recovery folder shared by every running application of the user, with one folder inside it
// per process. A process holds an exclusive lock (flock) on the file "lock" in its own folder for
// as long as it runs; the kernel drops the lock when the process ends, however it ends. So a folder
// whose lock can be taken belongs to nobody any more, and its copies are there to be restored; a
// folder whose lock is held is never read, changed or removed by another process.
//
// Beside each copy, "<copy>.location" holds the path of its document's file, after a first line
// with the path's length, a hash of the line and the path, and the version of the file the edits
// were made on; an untitled document's copy has none. A note that does not add up (cut short,
// also inside the path, or damaged) is not trusted; notes written before the first line had its
// length and hash still read.
// Copies that could not be read are set aside in the folder "unreadable", kept for the user and
// never offered again. Main thread only.
class RecoveryFolders {
 public:
  // Makes `base` (0700) and this process's folder in it, and takes the folder's lock. `base` lies
  // in a folder of Plexa's own (basewerk::openPlexaStateFolder): the user's, never a link, closed
  // to others' writes; `base` itself is never used through a link either. When that fails there
  // is no own folder and no copy is written, until `tryAgain` makes it.
  explicit RecoveryFolders(std::filesystem::path base);
  // Lets the lock go; the own folder is removed when no copy is left in it.
  ~RecoveryFolders();
  RecoveryFolders(const RecoveryFolders&) = delete;
  RecoveryFolders& operator=(const RecoveryFolders&) = delete;

  // Where this process writes its copies; empty when it could not be made.
  const std::filesystem::path& ownFolder() const { return ownFolder_; }
  // Where there is no own folder, makes it as the constructor does (the user may have mended the
  // folder refused since); answers whether there is one now.
  bool tryAgain();
  // Why no copy is kept, in words that name the folder refused ("The folder “…” is not yours.");
  // empty when the folders could be used.
  const std::string& refusal() const { return refusal_; }

  // Offers `restore` each copy that a process no longer running left, newest first (only those
  // of `document` when given, compared by canonical path), after moving it into this process's
  // folder. A copy that `restore` does not take (it answers false) goes back where it was; one it
  // took, or set aside, is dealt with (true), and the offers end there when `document` is given. A dead process's folder is
  // removed once it holds no copy.
  void restoreOrphanedCopies(const std::optional<std::filesystem::path>& document,
                             const std::function<bool(const RecoveredCopy&)>& restore);

  // Whether another running process holds a folder here.
  bool anotherProcessHoldsAFolder() const;

  // Moves a copy that cannot be read, with its location file, into the folder of unreadable
  // copies; answers where it lies now, or the reason it stayed.
  std::expected<std::filesystem::path, basewerk::FileWriteError> setAside(const std::filesystem::path& copy) const;

  // The location file of a copy: written with the document's file and its version, removed for
  // none.
  static std::expected<void, basewerk::FileWriteError> noteDocumentLocation(
      const std::filesystem::path& copy, const std::optional<std::filesystem::path>& document,
      const std::optional<DocumentFileStamp>& version, const basewerk::FileWriteCalls& calls = basewerk::FileWriteCalls::system());
  // Removes a copy and its location file.
  static void removeCopy(const std::filesystem::path& copy);
  static std::filesystem::path locationFile(const std::filesystem::path& copy);

  static constexpr const char* lockFileName = "lock";
  static constexpr const char* locationSuffix = ".location";
  static constexpr const char* unreadableFolderName = "unreadable";

 private:
  void open();

  std::filesystem::path base_;
  std::filesystem::path ownFolder_;
  std::string refusal_;
  int lockDescriptor_ = -1;
};

}  // namespace panewerk
