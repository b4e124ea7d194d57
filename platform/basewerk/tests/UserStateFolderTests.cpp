#include "basewerk/UserStateFolder.h"

#include "basewerk/InPlaceWriteJournal.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr uid_t someoneElse = 4242;

// A temporary tree whose folders can be given to other users (or to the system) without being
// root: the checks see the owners set here.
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
  }
  void TearDown() override {
    basewerk::setFolderOwnerOfForTesting({});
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

  std::filesystem::path tree;
  std::map<std::pair<dev_t, ino_t>, uid_t> owners;
};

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
      {"a folder the group may write in, not sticky",
       [&] {
         folder(tree / "group", 0775);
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
       home / ".local", "is a symbolic link, not a folder"},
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
    for (const auto& entry : std::filesystem::directory_iterator(tree)) std::filesystem::remove_all(entry.path());
    owners.clear();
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
    for (const auto& entry : std::filesystem::directory_iterator(tree)) std::filesystem::remove_all(entry.path());
    owners.clear();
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

// One rule names the user's state and settings folders: the variable when absolute, else in the
// home when absolute, else in the home of the user's entry; never one relative to where a
// program runs.
TEST(UserFolders, areAnAbsoluteVariableOrInTheHomeElseInTheHomeOfTheUsersEntry) {
  const struct passwd* entry = ::getpwuid(::geteuid());
  ASSERT_TRUE(entry && entry->pw_dir[0] == '/');
  const std::filesystem::path ofTheEntry = entry->pw_dir;
  struct Case {
    const char* stateHome;
    const char* configHome;
    const char* home;
    std::filesystem::path state;
    std::filesystem::path settings;
  };
  const Case cases[] = {
      {"/state/of/the/user", "/settings/of/the/user", "/home/someone", "/state/of/the/user", "/settings/of/the/user"},
      {"relative/state", "relative/settings", "/home/someone", "/home/someone/.local/state", "/home/someone/.config"},
      {nullptr, nullptr, "/home/someone", "/home/someone/.local/state", "/home/someone/.config"},
      {nullptr, nullptr, nullptr, ofTheEntry / ".local/state", ofTheEntry / ".config"},
      {nullptr, nullptr, "relative/home", ofTheEntry / ".local/state", ofTheEntry / ".config"},
      {"", "", "", ofTheEntry / ".local/state", ofTheEntry / ".config"},
  };
  std::map<std::string, std::optional<std::string>> before;
  for (const char* name : {"XDG_STATE_HOME", "XDG_CONFIG_HOME", "HOME"})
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
    set("HOME", c.home);
    EXPECT_EQ(basewerk::userStateFolder(), c.state);
    EXPECT_EQ(basewerk::defaultInPlaceWriteJournalFolder(), c.state / "plexa" / "journals");
    EXPECT_EQ(basewerk::userSettingsFolder(), c.settings);
  }
  for (const char* name : {"XDG_STATE_HOME", "XDG_CONFIG_HOME", "HOME"})
    set(name, before[name] ? before[name]->c_str() : nullptr);
}

}  // namespace
