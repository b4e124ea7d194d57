#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QFontDatabase>
#include <QGuiApplication>

#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "plexa_qt_shared/resources/ResourceFolder.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "vellox_qt/text/FontRegistry.h"

namespace {

namespace fs = std::filesystem;

class TemporaryFolder {
 public:
  TemporaryFolder() {
    path_ = fs::temp_directory_path() / ("plexa_qt_shared_tests_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(counter_++));
    fs::create_directories(path_);
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

void writeFile(const fs::path& path, std::string_view contents) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

TEST(ResourceFolder, IsFoundFromTheExecutableInBuildAndInstallTrees) {
  TemporaryFolder root;
  writeFile(root.path() / "install/share/plexa/Fonts/.keep", "");
  writeFile(root.path() / "build/share/plexa/Strings/.keep", "");
  EXPECT_EQ(plexa_qt_shared::resourceFolderForExecutable(root.path() / "install/bin/plexa"),
            root.path() / "install/share/plexa");
  EXPECT_EQ(plexa_qt_shared::resourceFolderForExecutable(root.path() / "build/libs/some_library/some_tests"),
            root.path() / "build/share/plexa");
  EXPECT_EQ(plexa_qt_shared::resourceFolderForExecutable(root.path() / "elsewhere/bin/tool"), std::nullopt);
}

TEST(ResourceFolder, OfThisTestIsTheBuildTreesWithTheFonts) {
  auto folder = plexa_qt_shared::resourceFolder();
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(fs::exists(*folder / "Fonts" / "FiraSans-Regular.ttf"));
}

TEST(StringTable, ParsesEntriesEscapesAndComments) {
  auto table = plexa_qt_shared::StringTable::parse(
      "/* Object strings */\n"
      "\"document.objects.element.captionPlaceholder\" = \"Élément sans titre\";\n"
      "// a comment\n"
      "\"quoted\" = \"say \\\"hi\\\"\\nthen \\\\ go\";\n"
      "\"broken\" = \"no semicolon\"\n"
      "\"after\"=\"ok\";\n");
  EXPECT_EQ(table.lookup("document.objects.element.captionPlaceholder"), "Élément sans titre");
  EXPECT_EQ(table.lookup("quoted"), "say \"hi\"\nthen \\ go");
  EXPECT_EQ(table.lookup("broken"), std::nullopt);
  EXPECT_EQ(table.lookup("after"), "ok");
  EXPECT_EQ(table.lookup("missing"), std::nullopt);
}

TEST(StringTable, LoadsFilesAndRefusesMissingOnes) {
  TemporaryFolder folder;
  writeFile(folder.path() / "Localizable.strings", "\"a.b\" = \"c\";");
  auto table = plexa_qt_shared::StringTable::load(folder.path() / "Localizable.strings");
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->lookup("a.b"), "c");
  EXPECT_FALSE(plexa_qt_shared::StringTable::load(folder.path() / "Missing.strings").has_value());
}

TEST(LocalizedString, FallsBackToTheEnglishDefaultAndReadsTheTableOnce) {
  EXPECT_EQ(plexa_qt_shared::localizedString("no.such.key", "English"), "English");
  EXPECT_EQ(plexa_qt_shared::localizedString("no.other.key", "Other"), "Other");
  EXPECT_EQ(plexa_qt_shared::mainStringTableLoadCount(), 1);
}

void ensureApplication() {
  static int argc = 1;
  static char programName[] = "plexa_qt_shared_tests";
  static char* argv[] = {programName, nullptr};
  // Other tests of this executable may have made the application already.
  static QCoreApplication* application =
      QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QGuiApplication(argc, argv);
  (void)application;
}

TEST(PlexaFonts, RegistersEveryFontOfTheResourceFolderOnce) {
  ensureApplication();
  std::size_t registered = plexa_qt_shared::PlexaFonts::register_();
  EXPECT_EQ(registered, 6u);
  for (const char* name : {"FiraSans-Regular", "FiraSans-Bold", "FiraSans-Italic", "FiraSans-BoldItalic",
                           "FiraCode-Regular", "FiraCode-Bold"}) {
    EXPECT_TRUE(vellox_qt::FontRegistry::shared().registeredFace(QString::fromLatin1(name)).has_value()) << name;
  }
  int families = QFontDatabase::families().size();
  EXPECT_EQ(plexa_qt_shared::PlexaFonts::register_(), 6u);
  EXPECT_EQ(QFontDatabase::families().size(), families);
}

TEST(PlexaFonts, IgnoresOtherFilesAndDamagedFonts) {
  ensureApplication();
  TemporaryFolder folder;
  writeFile(folder.path() / "Readme.txt", "not a font");
  writeFile(folder.path() / "Broken.ttf", "not a font either");
  std::size_t before = vellox_qt::FontRegistry::shared().registeredFileCount();
  EXPECT_EQ(plexa_qt_shared::PlexaFonts::registerFolder(folder.path()), before);
  EXPECT_EQ(plexa_qt_shared::PlexaFonts::registerFolder(folder.path() / "Missing"), before);
}

}  // namespace

#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"

namespace {

TEST(LocalizedObjectStrings, UseTheTableAndFallBackToEnglish) {
  using Texts = plexa_core::ObjectStrings;
  EXPECT_EQ(plexa_qt_shared::localizedObjectStrings(plexa_qt_shared::StringTable()),
            (Texts{"Untitled Element", "Caption", "Label"}));
  auto table = plexa_qt_shared::StringTable::parse("\"document.objects.element.captionPreview\" = \"Légende\";");
  EXPECT_EQ(plexa_qt_shared::localizedObjectStrings(table), (Texts{"Untitled Element", "Légende", "Label"}));
  // The build tree has no string table: the process's texts are the English ones, read once.
  EXPECT_EQ(plexa_qt_shared::localizedObjectStrings(), (Texts{"Untitled Element", "Caption", "Label"}));
  EXPECT_EQ(&plexa_qt_shared::localizedObjectStrings(), &plexa_qt_shared::localizedObjectStrings());
  EXPECT_EQ(plexa_qt_shared::mainStringTableLoadCount(), 1);
}

}  // namespace
