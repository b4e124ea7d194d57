#include "plexa_core/preferences/PreferencesRepository.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logging/test_support/RecordingLogHandler.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "records/values/PropertyListValue.h"
#include "toolwerk/Version.h"

namespace plexa_core {
namespace {

namespace keys = preference_keys;
using records::PropertyListNumber;
using records::PropertyListValue;

const std::string preferencesLogLabel = "app.plexa.PlexaCore.preferences";

// A repository over an empty store in memory, recording the announced keys and the log.
class RepositoryFixture : public ::testing::Test {
 protected:
  RepositoryFixture() {
    announcements_ = repository->didUpdateValueForKeySignal().observe(
        [this](const std::string& key) { announced.push_back(key); });
  }
  ~RepositoryFixture() override { announcements_.dispose(); }

  std::vector<logging::test_support::RecordedLogEntry> warnings() const {
    std::vector<logging::test_support::RecordedLogEntry> found;
    for (const auto& entry : logs.record().entries())
      if (entry.label == preferencesLogLabel && entry.level == logging::LogLevel::warning) found.push_back(entry);
    return found;
  }

  logging::test_support::RecordingLogHandlerFactoryScope logs;  // before the store: its logger records
  std::shared_ptr<DictionaryPreferencesStore> store = std::make_shared<DictionaryPreferencesStore>();
  std::shared_ptr<PreferencesRepository> repository = std::make_shared<PreferencesRepository>(store);
  std::vector<std::string> announced;

 private:
  reactive::Disposable announcements_;
};

TEST_F(RepositoryFixture, NothingStoredReadsEveryKeysDefault) {
  EXPECT_EQ(repository->value(keys::exportSheetSelectedPaneIndex()), 0);
  EXPECT_EQ(repository->value(keys::exportSheetPDFPaneState()), ExportSheetPDFPaneState{false});
  EXPECT_EQ(repository->value(keys::exportSheetImagePaneState()), (ExportSheetImagePaneState{false, true}));
  EXPECT_EQ(repository->value(keys::reviewDialogTriggerData()), (ReviewDialogTriggerData{0, {0, 0}}));
  EXPECT_EQ(repository->value(keys::paletteEditorSelectedTabIndex()), std::nullopt);
  EXPECT_EQ(repository->value(keys::productNewsLastRecordedVersion()), std::nullopt);
  EXPECT_EQ(repository->value(keys::onboardingCompleted()), std::nullopt);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(RepositoryFixture, ValuesAreStoredAsThePropertyListFormOfTheirRecords) {
  repository->setValue(keys::reviewDialogTriggerData(), ReviewDialogTriggerData{2, {3, 4}});
  repository->setValue(keys::productNewsLastRecordedVersion(), toolwerk::Version{1, 12, 0});
  repository->setValue(keys::exportSheetImagePaneState(), ExportSheetImagePaneState{true, false});
  auto object = [this](const std::string& key) { return store->object(key).value().value(); };
  EXPECT_EQ(object("PlexaReviewDialogTriggerData"),
            PropertyListValue(PropertyListValue::Dictionary{
                {"triggerCount", PropertyListNumber::signedInteger(2)},
                {"eventCounts", PropertyListValue::Dictionary{{"documentSaveCount", PropertyListNumber::signedInteger(3)},
                                                              {"documentExportCount",
                                                               PropertyListNumber::signedInteger(4)}}}}));
  EXPECT_EQ(object("PlexaProductNewsLastRecordedVersion"), PropertyListValue(std::string("1.12.0")));
  EXPECT_EQ(object("PlexaExportSheetImagePaneState"),
            PropertyListValue(PropertyListValue::Dictionary{{"showGrid", PropertyListNumber::boolean(true)},
                                                            {"transparentBackground", PropertyListNumber::boolean(false)}}));
  EXPECT_EQ(repository->value(keys::reviewDialogTriggerData()), (ReviewDialogTriggerData{2, {3, 4}}));
  EXPECT_EQ(announced, (std::vector<std::string>{"PlexaReviewDialogTriggerData", "PlexaProductNewsLastRecordedVersion",
                                                 "PlexaExportSheetImagePaneState"}));
}

TEST_F(RepositoryFixture, WritingNothingToAnOptionalKeyRemovesItsEntry) {
  repository->setValue(keys::paletteEditorSelectedTabIndex(), std::int64_t{3});
  EXPECT_EQ(repository->value(keys::paletteEditorSelectedTabIndex()), 3);
  repository->setValue(keys::paletteEditorSelectedTabIndex(), std::nullopt);
  EXPECT_FALSE(store->object("PlexaPaletteEditorSelectedTabIndex").has_value());
  EXPECT_EQ(repository->value(keys::paletteEditorSelectedTabIndex()), std::nullopt);
  // With a present default, the removed key reads as that default.
  const PreferenceKey<std::optional<std::int64_t>> withDefault("TestOptionalWithDefault", 7);
  repository->setValue(withDefault, std::nullopt);
  EXPECT_EQ(repository->value(withDefault), 7);
  EXPECT_EQ(announced.size(), 3u);
}

// Stored objects that do not read as the key's type: each read gives the default and one
// warning, and the object stays until the key is written.
TEST_F(RepositoryFixture, UnreadableValuesReadAsTheDefaultWithOneWarningPerRead) {
  struct Case {
    std::string key;
    PropertyListValue stored;
    std::string expectedError;
  };
  const std::vector<Case> cases = {
      {"PlexaProductNewsLastRecordedVersion", std::string("abc"), "Invalid record encountered while decoding a version"},
      {"PlexaExportSheetSelectedPaneIndex", PropertyListNumber::boolean(true), "typeMismatch"},
      {"PlexaOnboardingCompleted", PropertyListNumber::signedInteger(1), "typeMismatch"},
      {"PlexaReviewDialogTriggerData",
       PropertyListValue::Dictionary{{"triggerCount", PropertyListNumber::signedInteger(1)}}, "eventCounts"},
      {"PlexaExportSheetPDFPaneState", PropertyListNumber::unsignedInteger(1), "unsupportedNumberTypeEncoding"},
      {"PlexaExportSheetImagePaneState", PropertyListValue::Data{1, 2}, "malformedPropertyList"},
  };
  for (const Case& testCase : cases) {
    logs.record().clear();
    store->setObject(testCase.stored, testCase.key);
    auto readOnce = [&] {
      if (testCase.key == "PlexaProductNewsLastRecordedVersion")
        EXPECT_EQ(repository->value(keys::productNewsLastRecordedVersion()), std::nullopt);
      else if (testCase.key == "PlexaExportSheetSelectedPaneIndex")
        EXPECT_EQ(repository->value(keys::exportSheetSelectedPaneIndex()), 0);
      else if (testCase.key == "PlexaOnboardingCompleted")
        EXPECT_EQ(repository->value(keys::onboardingCompleted()), std::nullopt);
      else if (testCase.key == "PlexaReviewDialogTriggerData")
        EXPECT_EQ(repository->value(keys::reviewDialogTriggerData()), ReviewDialogTriggerData{});
      else if (testCase.key == "PlexaExportSheetPDFPaneState")
        EXPECT_EQ(repository->value(keys::exportSheetPDFPaneState()), ExportSheetPDFPaneState{});
      else
        EXPECT_EQ(repository->value(keys::exportSheetImagePaneState()), ExportSheetImagePaneState{});
    };
    readOnce();
    readOnce();
    std::vector<logging::test_support::RecordedLogEntry> found = warnings();
    ASSERT_EQ(found.size(), 2u) << testCase.key;
    EXPECT_EQ(found[0].message, "Ignoring invalid preference value for key in UserDefaultsPreferencesStore.");
    ASSERT_TRUE(found[0].metadata.has_value());
    EXPECT_EQ(found[0].metadata->at("key").string(), testCase.key);
    EXPECT_EQ(found[0].metadata->at("value").string(), testCase.stored.debugDescription());
    EXPECT_NE(found[0].metadata->at("error").string().find(testCase.expectedError), std::string::npos)
        << found[0].metadata->at("error").string();
    EXPECT_EQ(store->object(testCase.key).value().value(), testCase.stored) << testCase.key;
  }
  EXPECT_TRUE(announced.empty());
  // The next write replaces the bad object.
  repository->setValue(keys::productNewsLastRecordedVersion(), toolwerk::Version{1, 0, 0});
  EXPECT_EQ(repository->value(keys::productNewsLastRecordedVersion()), (toolwerk::Version{1, 0, 0}));
}

TEST_F(RepositoryFixture, AnUnreadableObjectOfTheStoreItselfWarnsWithItsText) {
  class UnreadableStore final : public PreferencesStore {
   public:
    std::optional<PreferencesStoredObject> object(const std::string&) const override {
      return PreferencesStoredObject(std::unexpected(PreferencesUnreadableObject{"true", "Not a property list"}));
    }
    void setObject(records::PropertyListValue, const std::string&) override {}
    void removeObject(const std::string&) override {}
  };
  PreferencesRepository unreadable(std::make_shared<UnreadableStore>());
  EXPECT_EQ(unreadable.value(keys::exportSheetSelectedPaneIndex()), 0);
  std::vector<logging::test_support::RecordedLogEntry> found = warnings();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].metadata->at("value").string(), "true");
  EXPECT_EQ(found[0].metadata->at("error").string(), "Not a property list");
}

TEST_F(RepositoryFixture, EveryWriteAnnouncesAndUpdatesCarryTheStoredValue) {
  std::vector<std::int64_t> updates;
  reactive::Disposable observation = repository->valueUpdates(keys::exportSheetSelectedPaneIndex())
                                         .observe([&](const std::int64_t& index) { updates.push_back(index); });
  std::vector<std::optional<std::int64_t>> optionalUpdates;
  reactive::Disposable optionalObservation =
      repository->valueUpdates(keys::paletteEditorSelectedTabIndex())
          .observe([&](const std::optional<std::int64_t>& index) { optionalUpdates.push_back(index); });
  repository->setValue(keys::exportSheetSelectedPaneIndex(), 1);
  repository->setValue(keys::exportSheetSelectedPaneIndex(), 1);
  repository->setValue(keys::paletteEditorSelectedTabIndex(), std::int64_t{4});
  repository->setValue(keys::paletteEditorSelectedTabIndex(), std::nullopt);
  repository->modifyValue(keys::exportSheetImagePaneState(), [](ExportSheetImagePaneState&) {});
  // Written behind the repository's back: seen by a read, by no signal.
  store->setValue(std::int64_t{5}, "PlexaExportSheetSelectedPaneIndex");
  EXPECT_EQ(repository->value(keys::exportSheetSelectedPaneIndex()), 5);
  EXPECT_EQ(updates, (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(optionalUpdates, (std::vector<std::optional<std::int64_t>>{4, std::nullopt}));
  EXPECT_EQ(announced,
            (std::vector<std::string>{"PlexaExportSheetSelectedPaneIndex", "PlexaExportSheetSelectedPaneIndex",
                                      "PlexaPaletteEditorSelectedTabIndex", "PlexaPaletteEditorSelectedTabIndex",
                                      "PlexaExportSheetImagePaneState"}));
  // An in-place change of an unstored value writes the default out.
  EXPECT_EQ(store->object("PlexaExportSheetImagePaneState").value().value(),
            records::makeRecord(ExportSheetImagePaneState{}).propertyList().value());
  observation.dispose();
  optionalObservation.dispose();
}

TEST_F(RepositoryFixture, AssigningTheStoredValueToAFreshPropertyWritesNothing) {
  PreferenceMutableProperty<std::int64_t> property = repository->mutableProperty(keys::exportSheetSelectedPaneIndex());
  std::vector<std::int64_t> changes;
  property.signal().observe([&](const std::int64_t& value) { changes.push_back(value); });
  EXPECT_EQ(property.value(), 0);
  property.setValue(0);
  EXPECT_FALSE(store->object("PlexaExportSheetSelectedPaneIndex").has_value());
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(changes.empty());
  property.setValue(1);
  EXPECT_EQ(repository->value(keys::exportSheetSelectedPaneIndex()), 1);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(changes, (std::vector<std::int64_t>{1}));
}

TEST_F(RepositoryFixture, ABoundPropertyChangesOnceForTheSameValueWrittenTwice) {
  PreferenceMutableProperty<std::int64_t> property = repository->mutableProperty(keys::exportSheetSelectedPaneIndex());
  std::vector<std::int64_t> changes;
  property.signal().observe([&](const std::int64_t& value) { changes.push_back(value); });
  repository->setValue(keys::exportSheetSelectedPaneIndex(), 1);
  repository->setValue(keys::exportSheetSelectedPaneIndex(), 1);
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_EQ(changes, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(property.value(), 1);
  // Another property of the key follows this one's writes.
  PreferenceMutableProperty<std::int64_t> other = repository->mutableProperty(keys::exportSheetSelectedPaneIndex());
  other.setValue(0);
  EXPECT_EQ(property.value(), 0);
  EXPECT_EQ(changes, (std::vector<std::int64_t>{1, 0}));
}

TEST_F(RepositoryFixture, AnOptionalPropertyGivenNothingFallsBackToThePresentDefault) {
  const PreferenceKey<std::optional<std::int64_t>> key("TestOptionalWithDefault", 7);
  PreferenceMutableProperty<std::optional<std::int64_t>> property = repository->mutableProperty(key);
  EXPECT_EQ(property.value(), 7);
  property.setValue(3);
  EXPECT_EQ(property.value(), 3);
  property.setValue(std::nullopt);
  EXPECT_FALSE(store->object("TestOptionalWithDefault").has_value());
  EXPECT_EQ(property.value(), 7);
}

TEST_F(RepositoryFixture, AFieldPropertyStoresTheWholeRecordAndLeavesTheOtherFieldSilent) {
  const auto& key = keys::exportSheetImagePaneState();
  auto showGrid = repository->mutableProperty(key, &ExportSheetImagePaneState::showGrid);
  auto transparent = repository->mutableProperty(key, &ExportSheetImagePaneState::transparentBackground);
  auto whole = repository->mutableProperty(key);
  int transparentChanges = 0;
  std::vector<ExportSheetImagePaneState> wholeChanges;
  transparent.signal().observe([&](const bool&) { ++transparentChanges; });
  whole.signal().observe([&](const ExportSheetImagePaneState& state) { wholeChanges.push_back(state); });
  EXPECT_FALSE(showGrid.value());
  EXPECT_TRUE(transparent.value());
  showGrid.setValue(true);
  EXPECT_EQ(repository->value(key), (ExportSheetImagePaneState{true, true}));
  EXPECT_EQ(store->object("PlexaExportSheetImagePaneState").value().value(),
            records::makeRecord(ExportSheetImagePaneState{true, true}).propertyList().value());
  EXPECT_TRUE(showGrid.value());
  EXPECT_TRUE(transparent.value());
  EXPECT_EQ(transparentChanges, 0);
  EXPECT_EQ(wholeChanges, (std::vector<ExportSheetImagePaneState>{{true, true}}));
  // A field assigned the value it has writes nothing.
  transparent.setValue(true);
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(RepositoryFixture, PropertiesLetGoWithTheirRepository) {
  auto property = repository->mutableProperty(keys::exportSheetSelectedPaneIndex());
  repository.reset();
  property.setValue(1);  // nothing left to write to
  EXPECT_FALSE(store->object("PlexaExportSheetSelectedPaneIndex").has_value());
}

}  // namespace
}  // namespace plexa_core
