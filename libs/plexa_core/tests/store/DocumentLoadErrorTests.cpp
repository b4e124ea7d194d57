#include "plexa_core/store/DocumentLoadError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace plexa_core {
namespace {

using records::RecordTreeDeserializationError;
using records::RecordTreeUnderlyingError;

TEST(DocumentLoadErrorTests, EachDeserializationErrorHasItsLoadError) {
  RecordTreeUnderlyingError migrationFailure = RecordTreeUnderlyingError::of(std::runtime_error("step 7"));
  struct Case {
    RecordTreeDeserializationError source;
    DocumentLoadError expected;
  };
  const Case cases[] = {
      {RecordTreeDeserializationError::corruptedData(RecordTreeUnderlyingError::of(std::runtime_error("bytes"))),
       DocumentLoadError::corruptedData()},
      {RecordTreeDeserializationError::migrationError(migrationFailure),
       DocumentLoadError::upgradeFailed(migrationFailure)},
      {RecordTreeDeserializationError::outdatedSourceSchemaVersion(), DocumentLoadError::upgradeNotPossible()},
      {RecordTreeDeserializationError::outdatedTargetSchemaVersion(), DocumentLoadError::createdWithNewerAppVersion()},
      {RecordTreeDeserializationError::migrationCancelled(), DocumentLoadError::upgradeCancelled()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.debugDescription());
    EXPECT_EQ(DocumentLoadError::fromDeserializationError(c.source), c.expected);
    EXPECT_EQ(DocumentLoadError::fromDeserializationError(plexa_model::DocumentDeserializationError{c.source}),
              c.expected);
  }
  // The failed step's own error travels along.
  DocumentLoadError upgradeFailed =
      DocumentLoadError::fromDeserializationError(RecordTreeDeserializationError::migrationError(migrationFailure));
  EXPECT_EQ(upgradeFailed.as<DocumentLoadErrorUpgradeFailed>().error.as<std::runtime_error>()->what(),
            std::string("step 7"));
}

TEST(DocumentLoadErrorTests, AlertTextsAndRecovery) {
  std::optional<DocumentLoadErrorTexts> corrupted = DocumentLoadError::corruptedData().texts();
  ASSERT_TRUE(corrupted.has_value());
  EXPECT_EQ(corrupted->message.key, "document.loadError.corruptedData.message");
  EXPECT_EQ(fillingFileNamePlaceholder(corrupted->message.englishText, "a.plexa"),
            "\xE2\x80\x9C"
            "a.plexa\xE2\x80\x9D couldn\xE2\x80\x99t be opened because it isn\xE2\x80\x99t in the correct format.");
  EXPECT_EQ(corrupted->informativeText.englishText,
            "The document might be corrupted, truncated, or in an unexpected format.");

  EXPECT_EQ(DocumentLoadError::createdWithNewerAppVersion().texts()->message.key,
            "document.loadError.createdWithNewerAppVersion.message");
  EXPECT_EQ(DocumentLoadError::upgradeNotPossible().texts()->informativeText.key,
            "document.loadError.upgradeNotPossible.informativeText");
  EXPECT_EQ(DocumentLoadError::upgradeFailed(RecordTreeUnderlyingError::of(1)).texts()->message.englishText,
            "An unexpected error occurred while upgrading the document.");
  EXPECT_EQ(DocumentLoadError::upgradeCancelled().texts(), std::nullopt);

  EXPECT_TRUE(DocumentLoadError::upgradeFailed(RecordTreeUnderlyingError::of(1)).offersRecovery());
  EXPECT_FALSE(DocumentLoadError::corruptedData().offersRecovery());
}

TEST(DocumentLoadErrorTests, ThePlaceholderIsFilledInOnePass) {
  EXPECT_EQ(fillingFileNamePlaceholder("%@ and %@", "x"), "x and x");
  // A file name holding the placeholder is not filled again.
  EXPECT_EQ(fillingFileNamePlaceholder("open %@?", "%@.plexa"), "open %@.plexa?");
  EXPECT_EQ(fillingFileNamePlaceholder("no placeholder", "x"), "no placeholder");
}

}  // namespace
}  // namespace plexa_core
