#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <functional>
#include <string>

namespace basewerk {

// The one place that names the user's folder for what the programs keep between runs (the
// journals of saves, the recovery copies of documents, the log), "plexa" in it being theirs:
// $XDG_STATE_HOME when it is absolute, else $HOME/.local/state when HOME is absolute, else the
// same under the home in the user's entry in the system's list of users. Never a shared folder,
// never one relative to wherever a program runs: empty when no home can be found.
std::filesystem::path userStateFolder();

// The user's folder for settings, by the same rule: $XDG_CONFIG_HOME when absolute, else
// ".config" in the home found as above; empty when no home can be found.
std::filesystem::path userSettingsFolder();

// "plexa" in userStateFolder(): Plexa's own folder; empty when there is none.
std::filesystem::path plexaStateFolder();

// A folder of the user's own, opened once: its descriptor (closed with it) and its path.
class OwnFolder {
 public:
  OwnFolder(int descriptor, std::filesystem::path path) : descriptor_(descriptor), path_(std::move(path)) {}
  ~OwnFolder();
  OwnFolder(OwnFolder&& other) noexcept : descriptor_(other.descriptor_), path_(std::move(other.path_)) {
    other.descriptor_ = -1;
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
  OwnFolder& operator=(OwnFolder&&) = delete;

  int descriptor() const { return descriptor_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  int descriptor_;
  std::filesystem::path path_;
};

// Why a folder of the user's own is not used: the error number, the folder, and what is wrong
// with it in words that follow its name ("is not yours", "is a symbolic link, not a folder").
struct OwnFolderRefusal {
  int code = 0;
  std::filesystem::path folder;
  std::string what;

  // The refusal said as a sentence: "The folder “…” is not yours." ("There is no home folder."
  // where none could be named).
  std::string sentence() const;
};

// Opens the folder at `path` as one the user keeps things of their own in, made when `create`
// with every folder missing above it (only the user may enter those, each synced into its parent,
// so that it is still there after a crash). Never through a link at its name; refused when it is
// not a folder or not the user's, never used then; where it is the user's, closed to the writes
// (or to everything) in `closedTo`. Every folder from `/` down to it is the user's or the
// system's (root's), and one that others may write in is sticky; a symbolic link on the way is
// followed only where the user or the system made it, and where it leads is held to the same.
// A folder above that breaks this is refused and named.
std::expected<OwnFolder, OwnFolderRefusal> openOwnFolder(const std::filesystem::path& path, bool create,
                                                         mode_t closedTo);

// The folder `name` in one of the user's own, the same way.
std::expected<OwnFolder, OwnFolderRefusal> openOwnFolderIn(const OwnFolder& parent, const std::string& name,
                                                           bool create, mode_t closedTo);

// Who owns a folder, as the checks above see it (its st_uid unless a test says otherwise).
using FolderOwnerOf = std::function<uid_t(const struct stat& status)>;
// Tests only: gives folders to other users without being root. Empty: st_uid again.
void setFolderOwnerOfForTesting(FolderOwnerOf owner);

// Plexa's own folder (plexaStateFolder() unless another is given), where the journals, the
// recovery copies and the log go: the user's, never a link, closed to others' writes. Everything
// Plexa keeps goes through it; a refused one keeps nothing.
std::expected<OwnFolder, OwnFolderRefusal> openPlexaStateFolder(bool create,
                                                                const std::filesystem::path& folder = plexaStateFolder());

}  // namespace basewerk
