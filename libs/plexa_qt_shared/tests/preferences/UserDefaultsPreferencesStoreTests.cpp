#include "plexa_qt_shared/preferences/UserDefaultsPreferencesStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logging/test_support/RecordingLogHandler.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "toolwerk/Version.h"

namespace plexa_qt_shared {
namespace {

using plexa_core::PreferenceKey;
using plexa_core::PreferencesRepository;
namespace keys = plexa_core::preference_keys;

const std::string preferencesLogLabel = "app.plexa.PlexaCore.preferences";

// A settings file in a folder of its own, opened anew by every store made from it.
class SettingsFileFixture : public ::testing::Test {
 protected:
  std::shared_ptr<QSettings> openSettings() const {
    return std::make_shared<QSettings>(folder_.filePath(QStringLiteral("plexa.conf")), QSettings::IniFormat);
  }
  std::shared_ptr<PreferencesRepository> openRepository() const {
    return std::make_shared<PreferencesRepository>(std::make_shared<UserDefaultsPreferencesStore>(openSettings()));
  }
  // Writes the text as a hand editor would, behind every store's back.
  void writeByHand(const std::string& key, const std::string& text) const {
    QSettings settings(folder_.filePath(QStringLiteral("plexa.conf")), QSettings::IniFormat);
    settings.setValue(QString::fromStdString(key), QString::fromStdString(text));
  }

  QTemporaryDir folder_;
};

const PreferenceKey<bool> booleanKey("TestBoolean", false);
const PreferenceKey<std::int64_t> integerKey("TestInteger", 0);
const PreferenceKey<double> doubleKey("TestDouble", 0.0);
const PreferenceKey<std::string> stringKey("TestString", "");
const PreferenceKey<std::vector<std::int64_t>> arrayKey("TestArray", {});

TEST_F(SettingsFileFixture, EveryKindWrittenByOneStoreReadsBackThroughANewOne) {
  const plexa_core::ReviewDialogTriggerData review{3, {7, 2}};
  const plexa_core::ExportSheetPDFPaneState pdf{true};
  const plexa_core::ExportSheetImagePaneState image{true, false};
  {
    auto repository = openRepository();
    repository->setValue(booleanKey, true);
    repository->setValue(integerKey, std::int64_t{-42});
    repository->setValue(doubleKey, 0.1);
    repository->setValue(stringKey, std::string("a \"quoted\", text; with = and ✓"));
    repository->setValue(arrayKey, std::vector<std::int64_t>{1, 2, 3});
    repository->setValue(keys::productNewsLastRecordedVersion(), std::optional(toolwerk::Version{2, 10, 1}));
    repository->setValue(keys::reviewDialogTriggerData(), review);
    repository->setValue(keys::exportSheetPDFPaneState(), pdf);
    repository->setValue(keys::exportSheetImagePaneState(), image);
  }
  logging::test_support::RecordingLogHandlerFactoryScope logs;
  auto repository = openRepository();
  EXPECT_TRUE(repository->value(booleanKey));
  EXPECT_EQ(repository->value(integerKey), -42);
  EXPECT_EQ(repository->value(doubleKey), 0.1);
  EXPECT_EQ(repository->value(stringKey), "a \"quoted\", text; with = and ✓");
  EXPECT_EQ(repository->value(arrayKey), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(repository->value(keys::productNewsLastRecordedVersion()), (toolwerk::Version{2, 10, 1}));
  EXPECT_EQ(repository->value(keys::reviewDialogTriggerData()), review);
  EXPECT_EQ(repository->value(keys::exportSheetPDFPaneState()), pdf);
  EXPECT_EQ(repository->value(keys::exportSheetImagePaneState()), image);
  EXPECT_TRUE(logs.record().entries().empty());
}

TEST_F(SettingsFileFixture, KindsStayApartInTheFile) {
  {
    auto repository = openRepository();
    repository->setValue(booleanKey, true);
    repository->setValue(integerKey, std::int64_t{1});
    repository->setValue(doubleKey, 1.0);
    repository->setValue(stringKey, std::string("one"));
  }
  logging::test_support::RecordingLogHandlerFactoryScope logs;
  auto repository = openRepository();
  // Each stored under the others' keys would read as the default.
  EXPECT_EQ(repository->value(PreferenceKey<std::int64_t>("TestBoolean", 9)), 9);
  EXPECT_EQ(repository->value(PreferenceKey<bool>("TestInteger", false)), false);
  EXPECT_EQ(repository->value(PreferenceKey<std::int64_t>("TestDouble", 9)), 9);
  EXPECT_EQ(repository->value(PreferenceKey<std::int64_t>("TestString", 9)), 9);
  EXPECT_EQ(logs.record().messages(preferencesLogLabel).size(), 4u);
  // A whole real stays a real.
  EXPECT_EQ(repository->value(doubleKey), 1.0);
}

TEST_F(SettingsFileFixture, RemovingAnOptionalKeyTakesItOutOfTheFile) {
  auto settings = openSettings();
  PreferencesRepository repository(std::make_shared<UserDefaultsPreferencesStore>(settings));
  repository.setValue(keys::paletteEditorSelectedTabIndex(), std::optional<std::int64_t>(2));
  settings->sync();
  EXPECT_TRUE(openSettings()->contains(QStringLiteral("PlexaPaletteEditorSelectedTabIndex")));
  repository.setValue(keys::paletteEditorSelectedTabIndex(), std::optional<std::int64_t>());
  settings->sync();
  EXPECT_FALSE(openSettings()->contains(QStringLiteral("PlexaPaletteEditorSelectedTabIndex")));
  EXPECT_EQ(repository.value(keys::paletteEditorSelectedTabIndex()), std::nullopt);
}

// The file as a text editor shows it.
class PlainSettingsFileFixture : public SettingsFileFixture {
 protected:
  std::string fileText() const {
    QFile file(folder_.filePath(QStringLiteral("plexa.conf")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
  }
};

TEST_F(PlainSettingsFileFixture, ValuesAreWrittenAsTheFileShowsThemWithoutXml) {
  {
    auto repository = openRepository();
    repository->setValue(booleanKey, true);
    repository->setValue(integerKey, std::int64_t{-42});
    repository->setValue(doubleKey, 2.0);
    repository->setValue(stringKey, std::string("plain text"));
    repository->setValue(PreferenceKey<std::vector<std::string>>("TestStrings", {}), {"a", "b"});
    repository->setValue(keys::productNewsLastRecordedVersion(), std::optional(toolwerk::Version{2, 10, 1}));
    repository->setValue(keys::reviewDialogTriggerData(), plexa_core::ReviewDialogTriggerData{3, {7, 2}});
  }
  const std::string text = fileText();
  for (const std::string line :
       {"TestBoolean=true\n", "TestInteger=-42\n", "TestDouble=2.0\n", "TestString=plain text\n", "TestStrings=a, b\n",
        "PlexaProductNewsLastRecordedVersion=2.10.1\n", "[PlexaReviewDialogTriggerData]\n", "triggerCount=3\n",
        "eventCounts\\documentSaveCount=7\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
}

TEST_F(PlainSettingsFileFixture, ListsOfEveryLengthReadBackAsLists) {
  const PreferenceKey<std::vector<std::string>> stringsKey("TestStrings", {"default"});
  const std::vector<std::vector<std::int64_t>> integerLists{{}, {7}, {1, 2}};
  const std::vector<std::vector<std::string>> stringLists{{}, {"only"}, {"a, b", "c"}};
  for (std::size_t index = 0; index < integerLists.size(); ++index) {
    openRepository()->setValue(arrayKey, integerLists[index]);
    openRepository()->setValue(stringsKey, stringLists[index]);
    auto repository = openRepository();
    EXPECT_EQ(repository->value(arrayKey), integerLists[index]) << index;
    EXPECT_EQ(repository->value(stringsKey), stringLists[index]) << index;
  }
}

TEST_F(PlainSettingsFileFixture, AFileWrittenTheOldWayIsReadAndRewrittenWhenTheStoreIsMade) {
  writeByHand("PlexaExportSheetImagePaneState",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n"
              "<key>showGrid</key><true/>\n<key>transparentBackground</key><false/>\n</dict>\n</plist>\n");
  writeByHand("PlexaExportSheetSelectedPaneIndex", "<plist version=\"1.0\"><integer>1</integer></plist>");
  writeByHand("PlexaShowDebugMenu", "<plist version=\"1.0\"><true/></plist>");
  ASSERT_NE(fileText().find("plist"), std::string::npos);
  // Made and gone without reading a key: every old value is rewritten all the same.
  openRepository();
  const std::string text = fileText();
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
  EXPECT_NE(text.find("PlexaShowDebugMenu=true\n"), std::string::npos) << text;
  EXPECT_NE(text.find("PlexaExportSheetSelectedPaneIndex=1\n"), std::string::npos) << text;
  auto repository = openRepository();
  EXPECT_EQ(repository->value(keys::exportSheetImagePaneState()), (plexa_core::ExportSheetImagePaneState{true, false}));
  EXPECT_EQ(repository->value(keys::exportSheetSelectedPaneIndex()), 1);
  EXPECT_TRUE(repository->value(PreferenceKey<bool>("PlexaShowDebugMenu", false)));
}

TEST_F(SettingsFileFixture, AValueWrittenByHandInThePropertyListFormReads) {
  writeByHand("PlexaExportSheetImagePaneState",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              "<key>showGrid</key><true/>\n<key>transparentBackground</key><false/>\n</dict>\n</plist>\n");
  writeByHand("PlexaExportSheetSelectedPaneIndex", "<plist version=\"1.0\"><integer>1</integer></plist>");
  auto repository = openRepository();
  EXPECT_EQ(repository->value(keys::exportSheetImagePaneState()), (plexa_core::ExportSheetImagePaneState{true, false}));
  EXPECT_EQ(repository->value(keys::exportSheetSelectedPaneIndex()), 1);
}

TEST_F(SettingsFileFixture, AMalformedValueReadsAsTheDefaultWithOneWarningAndStays) {
  const std::vector<std::string> texts = {"true", "<plist version=\"1.0\"><dict><key>showGrid</key>", "1, 2",
                                          "<plist version=\"1.0\"><integer>1</integer></plist>"};
  for (const std::string& text : texts) {
    writeByHand("PlexaExportSheetPDFPaneState", text);
    logging::test_support::RecordingLogHandlerFactoryScope logs;
    auto repository = openRepository();
    EXPECT_EQ(repository->value(keys::exportSheetPDFPaneState()), plexa_core::ExportSheetPDFPaneState{}) << text;
    std::vector<logging::test_support::RecordedLogEntry> entries = logs.record().entries();
    ASSERT_EQ(entries.size(), 1u) << text;
    EXPECT_EQ(entries[0].label, preferencesLogLabel);
    EXPECT_EQ(entries[0].level, logging::LogLevel::warning);
    EXPECT_EQ(entries[0].message, "Ignoring invalid preference value for key in UserDefaultsPreferencesStore.");
    ASSERT_TRUE(entries[0].metadata.has_value());
    EXPECT_EQ(entries[0].metadata->at("key").string(), "PlexaExportSheetPDFPaneState");
    EXPECT_TRUE(openSettings()->contains(QStringLiteral("PlexaExportSheetPDFPaneState"))) << text;
  }
}

TEST_F(SettingsFileFixture, AValueWithoutAPlainFormKeepsWhatWasStored) {
  logging::test_support::RecordingLogHandlerFactoryScope logs;
  auto repository = openRepository();
  repository->setValue(stringKey, std::string("kept"));
  repository->setValue(stringKey, std::string("bad \xff"));
  EXPECT_EQ(repository->value(stringKey), "kept");
  EXPECT_EQ(logs.record().messages(preferencesLogLabel).size(), 1u);
}

}  // namespace
}  // namespace plexa_qt_shared
