#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logging/Logger.h"
#include "logging/LoggingSystem.h"
#include "logging/CustomLogHandler.h"
#include "logging/test_support/RecordingLogHandler.h"

namespace {

using logging::Logger;
using logging::LogLevel;
using logging::test_support::RecordingLogHandlerFactoryScope;

TEST(LoggerTests, MessageIsBuiltOnlyWhenTheLevelAdmitsIt) {
  struct Case {
    LogLevel threshold;
    LogLevel message;
    bool built;
  };
  const std::vector<Case> cases = {
      {LogLevel::error, LogLevel::debug, false},    {LogLevel::error, LogLevel::warning, false},
      {LogLevel::error, LogLevel::error, true},     {LogLevel::error, LogLevel::critical, true},
      {LogLevel::trace, LogLevel::trace, true},     {LogLevel::critical, LogLevel::error, false},
  };
  for (const Case& testCase : cases) {
    RecordingLogHandlerFactoryScope scope(testCase.threshold);
    Logger logger("test.lazy");
    int builds = 0;
    logger.log(testCase.message, [&] {
      ++builds;
      return std::string("built");
    });
    EXPECT_EQ(builds, testCase.built ? 1 : 0) << logging::toString(testCase.threshold) << " / "
                                              << logging::toString(testCase.message);
    EXPECT_EQ(scope.record().messages("test.lazy").size(), testCase.built ? 1u : 0u);
  }
}

TEST(LoggerTests, RecordsLabelLevelMessageAndMetadata) {
  RecordingLogHandlerFactoryScope scope;
  Logger logger(logging::makeLabel(".Test.topic"));
  logger.debug("plain");
  logger.log(LogLevel::warning, "with metadata", logging::Metadata{{"k", "v"}});

  auto entries = scope.record().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].label, "app.plexa.Test.topic");
  EXPECT_EQ(entries[0].level, LogLevel::debug);
  EXPECT_EQ(entries[0].message, "plain");
  EXPECT_FALSE(entries[0].metadata.has_value());
  EXPECT_NE(entries[0].function.find("TestBody"), std::string::npos);
  EXPECT_EQ(entries[1].level, LogLevel::warning);
  ASSERT_TRUE(entries[1].metadata.has_value());
  EXPECT_EQ(entries[1].metadata->at("k").string(), "v");
}

TEST(LoggerTests, CopyHasItsOwnLevelAndMetadata) {
  RecordingLogHandlerFactoryScope scope(LogLevel::error);
  Logger original("test.copy");
  original.setMetadataValue("a", logging::MetadataValue("1"));
  Logger copy = original;
  copy.setLogLevel(LogLevel::debug);
  copy.setMetadataValue("a", std::nullopt);

  EXPECT_EQ(original.logLevel(), LogLevel::error);
  EXPECT_EQ(copy.logLevel(), LogLevel::debug);
  EXPECT_EQ(original.metadataValue("a"), logging::MetadataValue("1"));
  EXPECT_FALSE(copy.metadataValue("a").has_value());
  EXPECT_EQ(copy.label(), "test.copy");
}

TEST(LoggerTests, FactoryServesLoggersMadeWhileInstalledAndIsRestored) {
  struct LineCollector final : logging::LogSink {
    std::vector<std::string> lines;
    void write(std::string_view line) override { lines.emplace_back(line); }
  };
  auto collector = std::make_shared<LineCollector>();
  const std::vector<std::string>& beforeLines = collector->lines;
  Logger before("test.before", std::make_unique<logging::CustomLogHandler>("test.before", collector));
  {
    RecordingLogHandlerFactoryScope scope;
    Logger during("test.during");
    during.debug("recorded");
    before.critical("kept by the handler it was made with");
    EXPECT_EQ(scope.record().entries().size(), 1u);
    EXPECT_EQ(beforeLines.size(), 1u);
  }
  Logger after("test.after");
  EXPECT_EQ(after.logLevel(), LogLevel::error);  // the default factory again
  EXPECT_FALSE(after.admits(LogLevel::warning));
  EXPECT_TRUE(after.admits(LogLevel::error));
}

TEST(LoggerTests, DefaultFactoryMakesACustomHandlerAtError) {
  auto handler = logging::defaultLogHandlerFactory()("test.default");
  auto* standardError = dynamic_cast<logging::CustomLogHandler*>(handler.get());
  ASSERT_NE(standardError, nullptr);
  EXPECT_EQ(standardError->label(), "test.default");
  EXPECT_EQ(standardError->logLevel(), LogLevel::error);
  EXPECT_TRUE(standardError->metadata().empty());
}

TEST(MetadataTests, RendersNestedValuesAndJoinsEntries) {
  logging::Metadata metadata{
      {"list", logging::MetadataValue::List{"a", "b"}},
      {"map", logging::Metadata{{"x", "1"}, {"y", logging::MetadataValue::List{}}}},
      {"text", "plain"},
  };
  EXPECT_EQ(logging::renderMetadata(metadata), "list=[a, b], map=[x: 1, y: []], text=plain");
  EXPECT_EQ(logging::renderMetadata({}), "");
}

}  // namespace
