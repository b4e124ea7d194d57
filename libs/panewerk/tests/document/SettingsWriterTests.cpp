#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logging/test_support/RecordingLogHandler.h"
#include "panewerk/document/SettingsWriter.h"

namespace {

using namespace std::chrono_literals;

// A settings folder of the test's with "Plexa.conf" in it.
struct SettingsFolder {
  QTemporaryDir folder;
  QString fileName = folder.path() + "/Plexa.conf";
  std::filesystem::path path(const char* name) const { return std::filesystem::path(folder.path().toStdString()) / name; }
  QString valueOnDisk(const char* key) const { return QSettings(fileName, QSettings::IniFormat).value(key).toString(); }
  // Files left in the folder besides the settings file and the writers' lock.
  std::vector<std::string> leftBehind() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
      if (const std::string name = entry.path().filename().string(); name != "Plexa.conf" && name != "Plexa.conf.plexa-lock")
        names.push_back(name);
    return names;
  }
};

bool loggedWithoutTheLock(const logging::test_support::LogRecord& record) {
  for (const std::string& message : record.messages("panewerk.settings"))
    if (message.find("without the writers’ lock") != std::string::npos ||
        message.find("without the writers' lock") != std::string::npos)
      return true;
  return false;
}

// Locks that others can hold (Qt's own lock of the file, which a stopped Plexa keeps for as long
// as it is stopped; the settings folder, which another user may open where it is 0755) never keep
// a round waiting: the writer waits for neither, however long it would wait for its own lock, and
// its round is written under its own lock, the file's mode kept and nothing left beside it.
TEST(SettingsWriterTest, LocksOthersCanHoldNeverHoldARound) {
  struct Case {
    const char* name;
    std::function<std::function<void()>(const SettingsFolder&)> hold;  // returns the release
  };
  const std::vector<Case> cases{
      {"Qt's lock of the file",
       [](const SettingsFolder& settings) -> std::function<void()> {
         auto qtLock = std::make_shared<QLockFile>(settings.fileName + ".lock");
         qtLock->setStaleLockTime(0);
         EXPECT_TRUE(qtLock->tryLock());
         return [qtLock] {
           EXPECT_TRUE(qtLock->isLocked());
           qtLock->unlock();
         };
       }},
      {"the settings folder",
       [](const SettingsFolder& settings) -> std::function<void()> {
         const int folder = ::open(settings.folder.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
         EXPECT_GE(folder, 0);
         EXPECT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);
         return [folder] { ::close(folder); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsFolder settings;
    ASSERT_TRUE(settings.folder.isValid());
    {
      QSettings before(settings.fileName, QSettings::IniFormat);
      before.setValue("zoom", "2");
    }
    ::chmod(settings.fileName.toLocal8Bit().constData(), 0640);
    logging::test_support::RecordingLogHandlerFactoryScope logs;
    const std::function<void()> release = c.hold(settings);
    {
      // Hours: only a writer that never waits on these returns.
      panewerk::SettingsWriter writer(settings.fileName, QSettings::IniFormat, {}, std::chrono::hours(5));
      writer.setValue("theme", "light");
      writer.finish();
      EXPECT_TRUE(writer.isIdle());
    }
    release();
    EXPECT_EQ(settings.valueOnDisk("theme"), "light");
    EXPECT_EQ(settings.valueOnDisk("zoom"), "2");
    EXPECT_FALSE(loggedWithoutTheLock(logs.record()));
    struct stat status {};
    ASSERT_EQ(::stat(settings.fileName.toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(settings.leftBehind(), std::vector<std::string>{});
  }
}

// The writers' lock kept by another holder that never lets go (a Plexa stopped half way through
// its round): the writer does without it once its wait is over, says so in the log, naming what
// it wrote, and finish returns with the value on disk, instead of keeping the process from ending.
TEST(SettingsWriterTest, AWritersLockNeverLetGoIsDoneWithoutSaidInTheLogAndFinishReturns) {
  SettingsFolder settings;
  ASSERT_TRUE(settings.folder.isValid());
  const int holder = ::open(settings.path("Plexa.conf.plexa-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  logging::test_support::RecordingLogHandlerFactoryScope logs;
  {
    panewerk::SettingsWriter writer(settings.fileName, QSettings::IniFormat, {}, std::chrono::milliseconds(0));
    writer.setValue("theme", "light");
    writer.finish();
    EXPECT_TRUE(writer.isIdle());
    // The next round (the quit's) does not wait for that holder again.
    writer.setValue("zoom", "2");
    writer.finish();
  }
  EXPECT_EQ(settings.valueOnDisk("theme"), "light");
  EXPECT_EQ(settings.valueOnDisk("zoom"), "2");
  EXPECT_TRUE(loggedWithoutTheLock(logs.record()));
  const std::vector<std::string> messages = logs.record().messages("panewerk.settings");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("theme"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("held too long"), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("zoom"), std::string::npos) << messages[1];
  EXPECT_NE(messages[1].find("still holds"), std::string::npos) << messages[1];
  // Still the holder's: the writer never took it nor let it go.
  const int probe = ::open(settings.path("Plexa.conf.plexa-lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(probe, 0);
  EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
  ::close(probe);
  ::close(holder);
}

// The writers' lock is a file only the user may open: made 0600, closed again where it was left
// open to others, and never reached through a link put at its name (the round is then written
// without it, and said so).
TEST(SettingsWriterTest, TheWritersLockIsAFileOnlyTheUserMayOpen) {
  struct Case {
    const char* name;
    std::function<void(const SettingsFolder&)> before;
    mode_t mode;  // of the lock afterwards; 0: no lock file of the writer's
    bool withoutTheLock;
  };
  const std::vector<Case> cases{
      {"none yet", [](const SettingsFolder&) {}, 0600, false},
      {"left open to others",
       [](const SettingsFolder& settings) {
         const int lock = ::open(settings.path("Plexa.conf.plexa-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
         ASSERT_GE(lock, 0);
         ::fchmod(lock, 0666);
         ::close(lock);
       },
       0600, false},
      {"a link at its name",
       [](const SettingsFolder& settings) {
         ASSERT_EQ(::symlink(settings.path("elsewhere").c_str(), settings.path("Plexa.conf.plexa-lock").c_str()), 0);
       },
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsFolder settings;
    ASSERT_TRUE(settings.folder.isValid());
    c.before(settings);
    logging::test_support::RecordingLogHandlerFactoryScope logs;
    {
      panewerk::SettingsWriter writer(settings.fileName, QSettings::IniFormat);
      writer.setValue("theme", "light");
      writer.finish();
    }
    EXPECT_EQ(settings.valueOnDisk("theme"), "light");
    EXPECT_EQ(loggedWithoutTheLock(logs.record()), c.withoutTheLock);
    struct stat status {};
    ASSERT_EQ(::lstat(settings.path("Plexa.conf.plexa-lock").c_str(), &status), 0);
    if (c.mode != 0) {
      EXPECT_TRUE(S_ISREG(status.st_mode));
      EXPECT_EQ(status.st_mode & 07777, c.mode);
    } else {
      EXPECT_TRUE(S_ISLNK(status.st_mode));
      EXPECT_FALSE(std::filesystem::exists(settings.path("elsewhere")));
    }
  }
}

// Another writer that did without the lock replaces the file while a round is on its way (a
// stopped Plexa let go on again): the round is done again over the new version, so that both
// writers' keys are in the file.
TEST(SettingsWriterTest, AFileReplacedDuringARoundIsWrittenAgainOverTheNewVersion) {
  SettingsFolder settings;
  ASSERT_TRUE(settings.folder.isValid());
  int syncs = 0;
  {
    panewerk::SettingsWriter writer(settings.fileName, QSettings::IniFormat, [&](QSettings& own) {
      if (++syncs == 1) {
        QSettings other(settings.fileName, QSettings::IniFormat);
        other.setValue("recent", "other.plexa");
        other.sync();
      }
      own.sync();
    });
    writer.setValue("theme", "light");
    writer.finish();
  }
  EXPECT_EQ(syncs, 2);
  EXPECT_EQ(settings.valueOnDisk("theme"), "light");
  EXPECT_EQ(settings.valueOnDisk("recent"), "other.plexa");
  EXPECT_EQ(settings.leftBehind(), std::vector<std::string>{});
}

// A settings file kept in a folder of its own elsewhere (a dotfile manager's), "zoom" in it, that
// the settings folder's "Plexa.conf" is made a link to.
struct FileKeptElsewhere {
  QTemporaryDir kept;
  std::filesystem::path folder = std::filesystem::path(kept.path().toStdString()) / "dotfiles";
  std::filesystem::path file = folder / "Plexa.conf";
  FileKeptElsewhere() {
    EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0);
    QSettings before(QString::fromStdString(file.string()), QSettings::IniFormat);
    before.setValue("zoom", "2");
  }
  QVariant value(const char* key) const { return QSettings(QString::fromStdString(file.string()), QSettings::IniFormat).value(key); }
  std::vector<std::string> besideTheFile() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

void writeTheme(const SettingsFolder& settings) {
  panewerk::SettingsWriter writer(settings.fileName, QSettings::IniFormat);
  writer.setValue("theme", "light");
  writer.finish();
}

// A settings file kept elsewhere and linked to (a dotfile manager's link): the link of the user's
// own, in the user's settings folder, to a file of the user's own, is written through, its new
// version put in the file's place beside it, the link kept and the file's mode with it.
TEST(SettingsWriterTest, ALinkOfTheUsersOwnToAFileOfTheUsersOwnIsWrittenThrough) {
  struct Case {
    const char* name;
    bool relative;
    bool throughSecondLink;
  };
  const std::vector<Case> cases{{"absolute", false, false}, {"relative", true, false}, {"a link to a link", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsFolder settings;
    ASSERT_TRUE(settings.folder.isValid());
    FileKeptElsewhere elsewhere;
    const std::filesystem::path& file = elsewhere.file;
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    std::filesystem::path leadsTo = c.relative ? std::filesystem::relative(file, settings.path("")) : file;
    if (c.throughSecondLink) {
      ASSERT_EQ(::symlink("Plexa.conf", (elsewhere.folder / "Plexa.link").c_str()), 0);
      leadsTo = leadsTo.parent_path() / "Plexa.link";
    }
    ASSERT_EQ(::symlink(leadsTo.c_str(), settings.path("Plexa.conf").c_str()), 0);
    logging::test_support::RecordingLogHandlerFactoryScope logs;
    writeTheme(settings);
    EXPECT_EQ(logs.record().messages("panewerk.settings"), std::vector<std::string>{});
    struct stat status {};
    ASSERT_EQ(::lstat(settings.path("Plexa.conf").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::lstat(file.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(elsewhere.value("theme").toString(), "light");
    EXPECT_EQ(elsewhere.value("zoom").toString(), "2");
    EXPECT_EQ(settings.leftBehind(), std::vector<std::string>{});
    const std::vector<std::string> expected =
        c.throughSecondLink ? std::vector<std::string>{"Plexa.conf", "Plexa.link"} : std::vector<std::string>{"Plexa.conf"};
    EXPECT_EQ(elsewhere.besideTheFile(), expected);
  }
}

// A link another user could have planted (in a folder others may write in, or not the user's
// own), or one that leads to a file or a folder not the user's own, is never followed: nothing is
// written where it leads, the link stays, and the log says the settings could not be written.
TEST(SettingsWriterTest, ALinkAnotherUserCouldHavePlantedIsNeverFollowed) {
  struct Case {
    const char* name;
    bool needsRoot;  // to give a file to another user
    // Given the settings folder and the folder the link leads into, with the file in it.
    std::function<void(const std::filesystem::path& settingsFolder, const std::filesystem::path& elsewhere)> before;
  };
  const uid_t someoneElse = 65534;
  const std::vector<Case> cases{
      {"the settings folder open to others' writes", false,
       [](const std::filesystem::path& settingsFolder, const std::filesystem::path&) {
         ASSERT_EQ(::chmod(settingsFolder.c_str(), 0777), 0);
       }},
      {"a folder others may write in, where it leads", false,
       [](const std::filesystem::path&, const std::filesystem::path& elsewhere) {
         ASSERT_EQ(::chmod(elsewhere.c_str(), 0777), 0);
       }},
      {"a folder another user may write in by its access control list, where it leads", false,
       [someoneElse](const std::filesystem::path&, const std::filesystem::path& elsewhere) {
         // As the kernel keeps it: version 2, then little-endian entries of tag, permissions, id.
         std::vector<std::uint8_t> list;
         auto add = [&list](std::uint32_t value, int size) {
           for (int i = 0; i < size; ++i) list.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
         };
         add(2, 4);
         for (const auto& [tag, permissions, id] : std::vector<std::array<std::uint32_t, 3>>{
                  {0x01, 07, 0}, {0x02, 07, someoneElse}, {0x04, 0, 0}, {0x10, 07, 0}, {0x20, 0, 0}}) {
           add(tag, 2);
           add(permissions, 2);
           add(id, 4);
         }
         if (::setxattr(elsewhere.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
           GTEST_SKIP() << "the temporary folder's file system keeps no access control lists";
       }},
      {"a link of another user's", true,
       [someoneElse](const std::filesystem::path& settingsFolder, const std::filesystem::path&) {
         ASSERT_EQ(::lchown((settingsFolder / "Plexa.conf").c_str(), someoneElse, someoneElse), 0);
       }},
      {"a file of another user's", true,
       [someoneElse](const std::filesystem::path&, const std::filesystem::path& elsewhere) {
         ASSERT_EQ(::chown((elsewhere / "Plexa.conf").c_str(), someoneElse, someoneElse), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only root can give a file to someone else; the other rows still run.
    if (c.needsRoot && ::geteuid() != 0) continue;
    SettingsFolder settings;
    ASSERT_TRUE(settings.folder.isValid());
    FileKeptElsewhere elsewhere;
    const std::filesystem::path& file = elsewhere.file;
    ASSERT_EQ(::symlink(file.c_str(), settings.path("Plexa.conf").c_str()), 0);
    c.before(settings.path(""), elsewhere.folder);
    // A file system without access control lists: the rows before ran.
    if (::testing::Test::IsSkipped()) return;
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    logging::test_support::RecordingLogHandlerFactoryScope logs;
    writeTheme(settings);
    ::chmod(settings.path("").c_str(), 0700);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(elsewhere.value("theme"), QVariant());
    ASSERT_EQ(::lstat(settings.path("Plexa.conf").c_str(), &after), 0);
    EXPECT_TRUE(S_ISLNK(after.st_mode));
    bool told = false;
    for (const std::string& message : logs.record().messages("panewerk.settings"))
      told = told || message.find("could not be written") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(settings.leftBehind(), std::vector<std::string>{});
    EXPECT_EQ(elsewhere.besideTheFile(), std::vector<std::string>{"Plexa.conf"});
  }
}

}  // namespace
