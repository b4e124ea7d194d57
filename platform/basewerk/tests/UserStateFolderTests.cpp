#include "basewerk/UserStateFolder.h"

#include "basewerk/InPlaceWriteJournal.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr uid_t someoneElse = 4242;
constexpr const char* theUsersName = "the-user";

// One entry of a POSIX access control list: its tag, permissions and id.
struct AccessEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;
};
constexpr std::uint16_t userOwnerTag = 0x01, namedUserTag = 0x02, groupOwnerTag = 0x04, namedGroupTag = 0x08,
                        maskTag = 0x10, othersTag = 0x20;

// The list as the kernel keeps it in "system.posix_acl_access": version 2, then little-endian entries.
std::vector<std::uint8_t> accessListBytes(const std::vector<AccessEntry>& entries) {
  std::vector<std::uint8_t> bytes;
  auto add = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  add(2, 4);
  for (const AccessEntry& entry : entries) {
    add(entry.tag, 2);
    add(entry.permissions, 2);
    add(entry.id, 4);
  }
  return bytes;
}

// A temporary tree whose folders can be given to other users (or to the system), and whose
// groups can be given members and folders access control lists, without being root or making
// users: the checks see the owners, members and lists set here.
class OwnFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && temporary[0] == '/' ? temporary : "/tmp") + "/basewerk-own-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    tree = pattern;
    basewerk::setFolderOwnerOfForTesting([this](const struct stat& status) {
      auto given = owners.find({status.st_dev, status.st_ino});
      return given == owners.end() ? status.st_uid : given->second;
    });
    basewerk::FolderAccessReading reading;
    reading.groupMembers = [this](gid_t group) -> std::optional<std::vector<std::string>> {
      if (unreadableGroups.contains(group)) return std::nullopt;
      auto found = members.find(group);
      if (found == members.end()) return std::vector<std::string>{};
      return found->second;
    };
    reading.isAnotherUsersPrimaryGroup = [this](gid_t group, uid_t user) {
      EXPECT_EQ(user, ::geteuid());
      return primaryOfOthers.contains(group);
    };
    reading.nameOfUser = [](uid_t user) -> std::optional<std::string> {
      if (user == ::geteuid()) return theUsersName;
      return std::nullopt;
    };
    reading.accessControlList = [this](int descriptor) -> std::expected<std::optional<std::vector<std::uint8_t>>, int> {
      struct stat status {};
      if (::fstat(descriptor, &status) != 0) return std::unexpected(errno);
      auto found = accessLists.find({status.st_dev, status.st_ino});
      if (found == accessLists.end()) return std::nullopt;
      return found->second;
    };
    basewerk::setFolderAccessReadingForTesting(std::move(reading));
  }
  void TearDown() override {
    basewerk::setFolderOwnerOfForTesting({});
    basewerk::setFolderAccessReadingForTesting({});
    std::error_code ignored;
    std::filesystem::remove_all(tree, ignored);
  }

  // The folder made, with these permissions.
  std::filesystem::path folder(const std::filesystem::path& path, mode_t mode = 0755) {
    std::filesystem::create_directories(path);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }
  void giveTo(const std::filesystem::path& path, uid_t owner) {
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    owners[{status.st_dev, status.st_ino}] = owner;
  }
  static std::vector<std::string> entries(const std::filesystem::path& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
    return names;
  }

  void giveAccessList(const std::filesystem::path& path, std::expected<std::optional<std::vector<std::uint8_t>>, int> list) {
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    accessLists.insert_or_assign(std::pair{status.st_dev, status.st_ino}, std::move(list));
  }
  static gid_t groupOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    return status.st_gid;
  }
  void clear() {
    for (const auto& entry : std::filesystem::directory_iterator(tree)) std::filesystem::remove_all(entry.path());
    owners.clear();
    members.clear();
    primaryOfOthers.clear();
    unreadableGroups.clear();
    accessLists.clear();
  }

  std::filesystem::path tree;
  std::map<std::pair<dev_t, ino_t>, uid_t> owners;
  std::map<gid_t, std::vector<std::string>> members;
  std::set<gid_t> primaryOfOthers;
  // Groups whose members the system cannot say.
  std::set<gid_t> unreadableGroups;
  std::map<std::pair<dev_t, ino_t>, std::expected<std::optional<std::vector<std::uint8_t>>, int>> accessLists;
};

// Who may write in the home, above Plexa's own folder: accepted where nobody but the user (or the
// system) can, whatever the modes say of the user's private group; refused, with the sentence,
// where another user or a group with someone else in it can, and nothing is made there.
TEST_F(OwnFolderTest, aFolderAboveIsAcceptedWhereNobodyElseCanWriteInIt) {
  constexpr gid_t sharedGroup = 4343;
  constexpr gid_t privateGroup = 4344;
  // Nobody is listed in it, nobody has it as primary group, and this process does not run with it.
  constexpr gid_t groupOfNobody = 4345;
  constexpr gid_t unreadableGroup = 4346;
  enum class Primary { nobodyElse, anotherUser };
  struct Case {
    const char* name;
    uid_t owner;
    mode_t mode;
    // The members of the home's own group, and whether another user has it as primary group.
    std::vector<std::string> groupMembers;
    Primary primary;
    // The home's access control list, when it has one, or the error reading it gives.
    std::optional<std::expected<std::vector<AccessEntry>, int>> accessList;
    // Empty: accepted.
    std::string refused;
  };
  const uid_t me = ::geteuid();
  const std::vector<AccessEntry> base{{userOwnerTag, 07, 0}, {groupOwnerTag, 05, 0}, {othersTag, 05, 0}};
  auto with = [&base](std::vector<AccessEntry> more) {
    std::vector<AccessEntry> entries = base;
    entries.insert(entries.end(), more.begin(), more.end());
    return std::optional<std::expected<std::vector<AccessEntry>, int>>(std::move(entries));
  };
  const std::string changeable = "can be changed by others";
  const Case cases[] = {
      {"0700", me, 0700, {}, Primary::nobodyElse, std::nullopt, ""},
      {"0750", me, 0750, {"someone"}, Primary::anotherUser, std::nullopt, ""},
      {"0755", me, 0755, {}, Primary::nobodyElse, std::nullopt, ""},
      {"0775 in the user's private group", me, 0775, {}, Primary::nobodyElse, std::nullopt, ""},
      {"0775 in a group that lists only the user", me, 0775, {theUsersName}, Primary::nobodyElse, std::nullopt, ""},
      {"0775 in a group with another member", me, 0775, {theUsersName, "someone"}, Primary::nobodyElse, std::nullopt,
       changeable},
      {"0775 in another user's primary group", me, 0775, {}, Primary::anotherUser, std::nullopt, changeable},
      {"0770 in a group with another member", me, 0770, {"someone"}, Primary::nobodyElse, std::nullopt, changeable},
      {"0757", me, 0757, {}, Primary::nobodyElse, std::nullopt, changeable},
      {"0777", me, 0777, {}, Primary::nobodyElse, std::nullopt, changeable},
      {"the system's, sticky and open to all", 0, 01777, {"someone"}, Primary::anotherUser, std::nullopt, ""},
      {"the system's, 0775 in a group with another member", 0, 0775, {"someone"}, Primary::nobodyElse, std::nullopt,
       changeable},
      {"another user's, 0700", someoneElse, 0700, {}, Primary::nobodyElse, std::nullopt, "is not yours"},
      {"a list letting others read", me, 0755, {}, Primary::nobodyElse,
       with({{namedUserTag, 05, someoneElse}, {namedGroupTag, 05, sharedGroup}, {maskTag, 05, 0}}), ""},
      {"a list letting another user write", me, 0775, {}, Primary::nobodyElse,
       with({{namedUserTag, 07, someoneElse}, {maskTag, 07, 0}}), changeable},
      {"a list letting another user write, masked", me, 0755, {}, Primary::nobodyElse,
       with({{namedUserTag, 07, someoneElse}, {maskTag, 05, 0}}), ""},
      {"a list letting the user write by name", me, 0775, {}, Primary::nobodyElse,
       with({{namedUserTag, 07, me}, {maskTag, 07, 0}}), ""},
      {"a list letting a shared group write", me, 0775, {}, Primary::nobodyElse,
       with({{namedGroupTag, 07, sharedGroup}, {maskTag, 07, 0}}), changeable},
      {"a list letting the user's private group write", me, 0775, {}, Primary::nobodyElse,
       with({{namedGroupTag, 07, privateGroup}, {maskTag, 07, 0}}), ""},
      {"a list letting a group the user is not in write, though nobody is listed in it", me, 0775, {},
       Primary::nobodyElse, with({{namedGroupTag, 07, groupOfNobody}, {maskTag, 07, 0}}), changeable},
      {"a list letting a group whose members cannot be read write", me, 0775, {}, Primary::nobodyElse,
       with({{namedGroupTag, 07, unreadableGroup}, {maskTag, 07, 0}}), changeable},
      {"a list letting root write by name", me, 0775, {}, Primary::nobodyElse,
       with({{namedUserTag, 07, 0}, {maskTag, 07, 0}}), ""},
      {"a list letting the folder's shared group write", me, 0775, {"someone"}, Primary::nobodyElse,
       std::optional<std::expected<std::vector<AccessEntry>, int>>(std::vector<AccessEntry>{
           {userOwnerTag, 07, 0}, {groupOwnerTag, 07, 0}, {maskTag, 07, 0}, {othersTag, 05, 0}}),
       changeable},
      {"a list that cannot be read", me, 0755, {}, Primary::nobodyElse,
       std::optional<std::expected<std::vector<AccessEntry>, int>>(std::unexpected(EIO)),
       std::string("cannot be used: ") + std::strerror(EIO)},
  };
  const std::filesystem::path home = tree / "home";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    folder(home, c.mode);
    giveTo(home, c.owner);
    members[groupOf(home)] = c.groupMembers;
    members[sharedGroup] = {theUsersName, "someone"};
    members[privateGroup] = {theUsersName};
    unreadableGroups.insert(unreadableGroup);
    if (c.primary == Primary::anotherUser) primaryOfOthers.insert(groupOf(home));
    if (c.accessList) {
      if (*c.accessList)
        giveAccessList(home, accessListBytes(**c.accessList));
      else
        giveAccessList(home, std::unexpected(c.accessList->error()));
    }
    auto opened = basewerk::openPlexaStateFolder(true, home / ".local" / "state" / "plexa");
    if (c.refused.empty()) {
      ASSERT_TRUE(opened) << opened.error().sentence();
      EXPECT_TRUE(std::filesystem::is_directory(home / ".local" / "state" / "plexa"));
    } else {
      ASSERT_FALSE(opened);
      EXPECT_EQ(opened.error().folder, home);
      EXPECT_EQ(opened.error().sentence(), "The folder “" + home.string() + "” " + c.refused + ".");
      EXPECT_EQ(entries(home), std::vector<std::string>{});
    }
  }
  // A list the system would not have written is never taken for one that lets nobody write.
  clear();
  folder(home, 0755);
  std::vector<std::uint8_t> damaged = accessListBytes(base);
  damaged.pop_back();
  giveAccessList(home, damaged);
  auto opened = basewerk::openPlexaStateFolder(true, home / ".local" / "state" / "plexa");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().sentence(),
            "The folder “" + home.string() + "” cannot be used: its access control list cannot be read.");
  EXPECT_EQ(entries(home), std::vector<std::string>{});
}

// The system's reading of a real access control list, where the temporary folder's file system
// keeps them: one that lets another user write refuses the folder.
TEST_F(OwnFolderTest, theSystemsAccessControlListIsRead) {
  basewerk::setFolderAccessReadingForTesting({});
  const std::filesystem::path home = folder(tree / "home", 0755);
  const std::vector<std::uint8_t> list = accessListBytes(
      {{userOwnerTag, 07, 0}, {namedUserTag, 07, someoneElse}, {groupOwnerTag, 05, 0}, {maskTag, 07, 0}, {othersTag, 05, 0}});
  if (::setxattr(home.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
    GTEST_SKIP() << "the temporary folder's file system keeps no access control lists: " << std::strerror(errno);
  auto opened = basewerk::openPlexaStateFolder(true, home / "state" / "plexa");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().sentence(), "The folder “" + home.string() + "” can be changed by others.");
  EXPECT_EQ(entries(home), std::vector<std::string>{});
}

// A folder above Plexa's own that someone else could change refuses it, named, and nothing is
// made in it or wherever a link there leads.
TEST_F(OwnFolderTest, aFolderAboveThatOthersCouldChangeRefusesPlexasOwnAndNothingIsMadeThere) {
  struct Case {
    const char* name;
    // Makes the tree; answers the folder of the user's state and the folder that must stay empty.
    std::function<std::pair<std::filesystem::path, std::filesystem::path>()> make;
    // The folder refused and why.
    std::filesystem::path refused;
    std::string what;
  };
  const std::filesystem::path theirs = tree / "theirs";
  const std::filesystem::path home = tree / "home";
  const std::filesystem::path elsewhere = tree / "elsewhere";
  const Case cases[] = {
      {"another user's home",
       [&] {
         giveTo(folder(theirs), someoneElse);
         return std::pair(theirs / ".local" / "state", theirs);
       },
       theirs, "is not yours"},
      {"another user's folder in a sticky one open to all",
       [&] {
         giveTo(folder(tree / "shared", 01777), 0);
         giveTo(folder(tree / "shared" / "theirs"), someoneElse);
         return std::pair(tree / "shared" / "theirs" / "state", tree / "shared" / "theirs");
       },
       tree / "shared" / "theirs", "is not yours"},
      {"a folder a shared group may write in, not sticky",
       [&] {
         folder(tree / "group", 0775);
         members[groupOf(tree / "group")] = {"someone"};
         return std::pair(tree / "group" / "state", tree / "group");
       },
       tree / "group", "can be changed by others"},
      {"a folder anyone may write in, not sticky",
       [&] {
         giveTo(folder(tree / "open", 0777), 0);
         return std::pair(tree / "open" / "state", tree / "open");
       },
       tree / "open", "can be changed by others"},
      {"a link another user made",
       [&] {
         folder(home);
         folder(elsewhere);
         std::filesystem::create_directory_symlink(elsewhere, home / ".local");
         giveTo(home / ".local", someoneElse);
         return std::pair(home / ".local" / "state", elsewhere);
       },
       home / ".local", "is a symbolic link another user made"},
      {"the user's link to another user's folder",
       [&] {
         folder(home);
         giveTo(folder(theirs), someoneElse);
         std::filesystem::create_directory_symlink("../theirs", home / ".local");
         return std::pair(home / ".local" / "state", theirs);
       },
       theirs, "is not yours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    const auto [state, untouched] = c.make();
    for (bool create : {false, true}) {
      auto opened = basewerk::openPlexaStateFolder(create, state / "plexa");
      ASSERT_FALSE(opened);
      EXPECT_EQ(opened.error().folder, c.refused);
      EXPECT_EQ(opened.error().what, c.what);
      EXPECT_EQ(opened.error().sentence(), "The folder “" + c.refused.string() + "” " + c.what + ".");
      EXPECT_EQ(entries(untouched), std::vector<std::string>{});
    }
  }
  // Without a home there is no folder to name.
  auto none = basewerk::openPlexaStateFolder(true, {});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().sentence(), "There is no home folder.");
}

// Where every folder above is the user's or the system's, and one open to all is sticky, Plexa's
// own is made (through a link the user or the system made, too), only the user may enter what
// was made, and it is found again.
TEST_F(OwnFolderTest, aFolderUnderTheUsersAndTheSystemsOwnIsMadeAndOpened) {
  struct Case {
    const char* name;
    // Makes the tree; answers the folder of the user's state and where Plexa's own is made.
    std::function<std::pair<std::filesystem::path, std::filesystem::path>()> make;
  };
  const Case cases[] = {
      {"under a sticky folder of the system's open to all",
       [&] {
         giveTo(folder(tree / "tmp", 01777), 0);
         return std::pair(tree / "tmp" / "user" / "state", tree / "tmp" / "user" / "state");
       }},
      {"through the user's link",
       [&] {
         folder(tree / "home");
         folder(tree / "real");
         std::filesystem::create_directory_symlink(tree / "real", tree / "home" / ".local");
         return std::pair(tree / "home" / ".local" / "state", tree / "real" / "state");
       }},
      {"through the system's link in a sticky folder",
       [&] {
         giveTo(folder(tree / "tmp", 01777), 0);
         folder(tree / "real");
         std::filesystem::create_directory_symlink("../real", tree / "tmp" / "link");
         giveTo(tree / "tmp" / "link", 0);
         return std::pair(tree / "tmp" / "link" / "state", tree / "real" / "state");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    const auto [state, made] = c.make();
    auto opened = basewerk::openPlexaStateFolder(true, state / "plexa");
    ASSERT_TRUE(opened) << opened.error().sentence();
    EXPECT_EQ(opened->path(), state / "plexa");
    struct stat status {};
    ASSERT_EQ(::fstat(opened->descriptor(), &status), 0);
    struct stat there {};
    ASSERT_EQ(::stat((made / "plexa").c_str(), &there), 0);
    EXPECT_EQ(status.st_ino, there.st_ino);
    EXPECT_EQ(there.st_mode & 07777, 0700u);
    EXPECT_EQ(::stat(made.c_str(), &there), 0);
    EXPECT_EQ(there.st_mode & 07777, 0700u);
    EXPECT_TRUE(basewerk::openPlexaStateFolder(false, state / "plexa"));
  }
}

// One rule names the user's state, settings and data folders: the variable when absolute, else in the
// home when absolute, else in the home of the user's entry; never one relative to where a
// program runs.
TEST(UserFolders, areAnAbsoluteVariableOrInTheHomeElseInTheHomeOfTheUsersEntry) {
  const struct passwd* entry = ::getpwuid(::geteuid());
  ASSERT_TRUE(entry && entry->pw_dir[0] == '/');
  const std::filesystem::path ofTheEntry = entry->pw_dir;
  struct Case {
    const char* stateHome;
    const char* configHome;
    const char* dataHome;
    const char* home;
    std::filesystem::path state;
    std::filesystem::path settings;
    std::filesystem::path data;
  };
  const Case cases[] = {
      {"/state/of/the/user", "/settings/of/the/user", "/data/of/the/user", "/home/someone", "/state/of/the/user",
       "/settings/of/the/user", "/data/of/the/user"},
      {"relative/state", "relative/settings", "relative/data", "/home/someone", "/home/someone/.local/state",
       "/home/someone/.config", "/home/someone/.local/share"},
      {nullptr, nullptr, nullptr, "/home/someone", "/home/someone/.local/state", "/home/someone/.config",
       "/home/someone/.local/share"},
      {nullptr, nullptr, nullptr, nullptr, ofTheEntry / ".local/state", ofTheEntry / ".config", ofTheEntry / ".local/share"},
      {nullptr, nullptr, nullptr, "relative/home", ofTheEntry / ".local/state", ofTheEntry / ".config",
       ofTheEntry / ".local/share"},
      {"", "", "", "", ofTheEntry / ".local/state", ofTheEntry / ".config", ofTheEntry / ".local/share"},
  };
  std::map<std::string, std::optional<std::string>> before;
  for (const char* name : {"XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"})
    if (const char* value = std::getenv(name)) before[name] = value;
  auto set = [](const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stateHome ? c.stateHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    set("XDG_STATE_HOME", c.stateHome);
    set("XDG_CONFIG_HOME", c.configHome);
    set("XDG_DATA_HOME", c.dataHome);
    set("HOME", c.home);
    EXPECT_EQ(basewerk::userStateFolder(), c.state);
    EXPECT_EQ(basewerk::defaultInPlaceWriteJournalFolder(), c.state / "plexa" / "journals");
    EXPECT_EQ(basewerk::userSettingsFolder(), c.settings);
    EXPECT_EQ(basewerk::userDataFolder(), c.data);
  }
  for (const char* name : {"XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"})
    set(name, before[name] ? before[name]->c_str() : nullptr);
}

}  // namespace
