#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The user's folder for data, by the same rule: $XDG_DATA_HOME when absolute, else
// ".local/share" in the home found as above; empty when no home can be found.
std::filesystem::path userDataFolder();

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
// with it in words that follow its name ("is not yours", "is a symbolic link another user made").
struct OwnFolderRefusal {
  int code = 0;
  std::filesystem::path folder;
  std::string what;

  // The refusal said as a sentence: "The folder “…” is not yours." ("There is no home folder."
  // where none could be named).
  std::string sentence() const;
};

// Whether this process has not yet said the refusal (its folder and what is wrong with it):
// true once for each, so that one folder refused for every use of it is said in one line.
bool isFirstToSay(const OwnFolderRefusal& refusal);

// Opens the folder at `path` as one the user keeps things of their own in, made when `create`
// with every folder missing above it (only the user may enter those, each synced into its parent,
// so that it is still there after a crash). Never through a link at its name; refused when it is
// not a folder or not the user's, never used then; where it is the user's, closed to the writes
// (or to everything) in `closedTo`. Every folder from `/` down to it is the user's or the
// system's (root's), and nobody else can write in it: one that others may write in is sticky,
// unless the only others are its group and that group has no member but the user (the user is
// in it, no other user has it as primary group, its list of members holds at most the user),
// and no entry of its access control list lets another user or group write (root aside). A
// symbolic link on the way is followed only where the user or the system made it, and where it
// leads is held to the same.
// A folder above that breaks this is refused and named.
std::expected<OwnFolder, OwnFolderRefusal> openOwnFolder(const std::filesystem::path& path, bool create,
                                                         mode_t closedTo);

// The folder at `path` where it could be one of Plexa's own as it is: opened as openOwnFolder does,
// nothing made or changed, and refused unless nobody but the user can write in it (a sticky
// folder others may write in is refused too: they could put a link at any name not yet there).
std::expected<OwnFolder, OwnFolderRefusal> openFolderOnlyTheUserWrites(const std::filesystem::path& path);

// The folder `name` in one of the user's own, the same way.
std::expected<OwnFolder, OwnFolderRefusal> openOwnFolderIn(const OwnFolder& parent, const std::string& name,
                                                           bool create, mode_t closedTo);

// Who owns a folder, as the checks above see it (its st_uid unless a test says otherwise).
using FolderOwnerOf = std::function<uid_t(const struct stat& status)>;
// Tests only: gives folders to other users without being root. Empty: st_uid again.
void setFolderOwnerOfForTesting(FolderOwnerOf owner);

// What the checks above read of users, groups and folders, so that a test can give a folder's
// group members, and an access control list, without real users. Each unset one is the system's.
struct FolderAccessReading {
  // The names in the list of the group's members (empty where the system has no entry for the
  // group); none where they cannot be read, and the group is then taken for one with others in it.
  std::function<std::optional<std::vector<std::string>>(gid_t group)> groupMembers;
  // Whether a user other than `user` has `group` as their primary group.
  std::function<bool(gid_t group, uid_t user)> isAnotherUsersPrimaryGroup;
  // The user's name, as lists of group members hold it; none where the user has no entry.
  std::function<std::optional<std::string>(uid_t user)> nameOfUser;
  // The folder's access control list as the system keeps it (the attribute
  // "system.posix_acl_access"): none without one, else its bytes, or the error number where it
  // cannot be read.
  std::function<std::expected<std::optional<std::vector<std::uint8_t>>, int>(int descriptor)> accessControlList;
};
// Tests only: reads these instead of the system's. Empty: the system's again.
void setFolderAccessReadingForTesting(FolderAccessReading reading);

// Plexa's own folder (plexaStateFolder() unless another is given), where the journals, the
// recovery copies and the log go: the user's, never a link, closed to others' writes. Everything
// Plexa keeps goes through it; a refused one keeps nothing.
std::expected<OwnFolder, OwnFolderRefusal> openPlexaStateFolder(bool create,
                                                                const std::filesystem::path& folder = plexaStateFolder());

}  // namespace basewerk
