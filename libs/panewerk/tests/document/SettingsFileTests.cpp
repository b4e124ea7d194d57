#include "panewerk/document/SettingsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "basewerk/UserStateFolder.h"
#include "panewerk/document/SettingsWriter.h"

namespace {

std::set<std::string> everythingIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) names.insert(entry.path());
  return names;
}

// Qt's own settings of the process (its panels' history), sent where the place says; answers
// what they hold once synced. The process's default comes back after.
QString writtenByQtsOwnSettings(const panewerk::SettingsFilePlace& place, const QString& value) {
  panewerk::placeOtherSettingsOfTheProcess(place);
  QString read;
  {
    QSettings qts(QSettings::UserScope, QStringLiteral("QtProject"));
    qts.setValue("history", value);
    qts.sync();
    read = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).value("history").toString();
  }
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  return read;
}

// Settings in a folder that is not the user's own all the way down, or without a home, are kept
// for the process only, said why: nothing is written there, nor under where the program runs,
// by the application's settings or by their writer.
TEST(SettingsFile, aSettingsFolderThatIsNotTheUsersOwnKeepsTheSettingsInMemoryAndSaysWhy) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const std::filesystem::path tree = temporary.path().toStdString();
  const std::filesystem::path theirs = tree / "theirs";
  const std::filesystem::path victim = tree / "victim";
  const std::filesystem::path working = tree / "working";
  struct Case {
    const char* name;
    // Makes the tree; answers the settings folder.
    std::function<std::filesystem::path()> make;
    std::string why;
  };
  struct stat given {};
  const Case cases[] = {
      {"in another user's home",
       [&] {
         std::filesystem::create_directories(theirs / ".config");
         ::stat(theirs.c_str(), &given);
         return theirs / ".config";
       },
       "The folder “" + theirs.string() + "” is not yours."},
      {"the application's folder a link",
       [&] {
         std::filesystem::create_directories(tree / "mine" / ".config");
         std::filesystem::create_directory_symlink(victim, tree / "mine" / ".config" / "Plexa");
         return tree / "mine" / ".config";
       },
       "The folder “" + (tree / "mine" / ".config" / "Plexa").string() + "” is a symbolic link, not a folder."},
      {"no home", [] { return std::filesystem::path(); }, "There is no home folder."},
  };
  const std::filesystem::path before = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(theirs);
    std::filesystem::remove_all(tree / "mine");
    std::filesystem::create_directories(victim);
    // Where a name among Qt's resources would lead, were it taken for a path on the disk.
    std::filesystem::create_directories(working / ":" / "settings-kept-in-memory" / "Plexa");
    given = {};
    basewerk::setFolderOwnerOfForTesting([&given](const struct stat& status) {
      return status.st_ino == given.st_ino && status.st_dev == given.st_dev ? 4242u : status.st_uid;
    });
    const std::filesystem::path settingsFolder = c.make();
    const std::set<std::string> made = everythingIn(tree);
    std::filesystem::current_path(working);
    const panewerk::SettingsFilePlace place = panewerk::settingsFilePlace(settingsFolder, "Plexa", "Plexa");
    basewerk::setFolderOwnerOfForTesting({});
    EXPECT_EQ(place.refusal, "The settings are kept only until Plexa quits. " + c.why);
    // The application holds its settings for its life; other settings of the process by that
    // name, the writer's among them, see the same values.
    std::shared_ptr<QSettings> settings = panewerk::openSettings(place);
    const QString value = QString::fromStdString(std::string("/home/u/") + c.name + ".plexa");
    settings->setValue("recentDocuments", value);
    settings->sync();
    EXPECT_EQ(panewerk::openSettings(place)->value("recentDocuments").toString(), value);
    EXPECT_EQ(settings->value("recentDocuments").toString(), value);
    {
      panewerk::SettingsWriter writer(place.fileName, settings->format());
      writer.write("openDocuments", [value](QSettings& written) { written.setValue("openDocuments", value); });
      writer.finish();
    }
    EXPECT_EQ(settings->value("openDocuments").toString(), value);
    // Nor do Qt's own settings of the process go there.
    EXPECT_EQ(writtenByQtsOwnSettings(place, value), value);
    settings.reset();
    std::filesystem::current_path(before);
    EXPECT_EQ(everythingIn(tree), made);
  }
}

// A folder of the user's own keeps the file where it always was, made only the user may enter.
TEST(SettingsFile, theUsersOwnSettingsFolderKeepsTheFileThere) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const std::filesystem::path config = std::filesystem::path(temporary.path().toStdString()) / ".config";
  const panewerk::SettingsFilePlace place = panewerk::settingsFilePlace(config, "Plexa", "Plexa");
  EXPECT_EQ(place.refusal, "");
  EXPECT_EQ(place.fileName.toStdString(), (config / "Plexa" / "Plexa.conf").string());
  struct stat status {};
  ASSERT_EQ(::stat((config / "Plexa").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0700u);
  {
    std::shared_ptr<QSettings> settings = panewerk::openSettings(place);
    settings->setValue("recentDocuments", QStringLiteral("/home/u/kept.plexa"));
    settings->sync();
    EXPECT_EQ(settings->status(), QSettings::NoError);
  }
  std::ifstream file(config / "Plexa" / "Plexa.conf");
  const std::string text(std::istreambuf_iterator<char>(file), {});
  EXPECT_NE(text.find("/home/u/kept.plexa"), std::string::npos);
  // Qt's own settings of the process go to the same folder, as they would by default.
  EXPECT_EQ(writtenByQtsOwnSettings(place, QStringLiteral("/home/u/visited")), QStringLiteral("/home/u/visited"));
  std::ifstream qts(config / "QtProject.conf");
  const std::string qtsText(std::istreambuf_iterator<char>(qts), {});
  EXPECT_NE(qtsText.find("/home/u/visited"), std::string::npos);
}

// A settings folder others may write in, though sticky (a shared one the user's XDG_CONFIG_HOME
// names): the application's settings go to its own folder in it, but Qt's own file, which would
// sit straight in the shared folder, where anyone could have put a link at its name, is kept in
// memory: the file a link there leads to is never written.
TEST(SettingsFile, qtsOwnSettingsGoOnlyIntoAFolderNobodyElseCanWriteIn) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const std::filesystem::path shared = std::filesystem::path(temporary.path().toStdString()) / "shared";
  std::filesystem::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::filesystem::path victim = std::filesystem::path(temporary.path().toStdString()) / "victim.conf";
  std::ofstream(victim) << "[General]\nkept=1\n";
  std::filesystem::create_symlink(victim, shared / "QtProject.conf");
  const panewerk::SettingsFilePlace place = panewerk::settingsFilePlace(shared, "Plexa", "Plexa");
  EXPECT_EQ(place.refusal, "");
  EXPECT_EQ(place.fileName.toStdString(), (shared / "Plexa" / "Plexa.conf").string());
  EXPECT_EQ(writtenByQtsOwnSettings(place, QStringLiteral("/home/u/visited")), QStringLiteral("/home/u/visited"));
  std::ifstream kept(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "[General]\nkept=1\n");
  EXPECT_TRUE(std::filesystem::is_symlink(shared / "QtProject.conf"));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(shared)) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"Plexa", "QtProject.conf"}));
}

}  // namespace
