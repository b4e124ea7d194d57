#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "logging/StandardErrorLogHandler.h"

namespace {

using logging::LogLevel;
using logging::Metadata;
using logging::MetadataValue;
using logging::StandardErrorLogHandler;

class StandardErrorLogHandlerTests : public ::testing::Test {
 protected:
  StandardErrorLogHandler makeHandler() {
    return StandardErrorLogHandler("app.plexa.Test", [this](std::string_view line) { lines.emplace_back(line); });
  }
  // The line without its timestamp, after checking the timestamp's shape and the line feed.
  std::string lastLineAfterTimestamp() const {
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return {};
    const std::string& line = lines.back();
    EXPECT_TRUE(std::regex_search(line, std::regex(R"(^\[\d\d:\d\d:\d\d\.\d\d\d\] )"))) << line;
    EXPECT_EQ(line.back(), '\n');
    return line.substr(15, line.size() - 16);
  }

  std::vector<std::string> lines;
};

TEST_F(StandardErrorLogHandlerTests, WritesOneLineWithLabelLevelAndMessage) {
  auto handler = makeHandler();
  handler.log(LogLevel::error, "it failed", nullptr, std::source_location::current());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lastLineAfterTimestamp(), "[app.plexa.Test] [error] it failed");
}

TEST_F(StandardErrorLogHandlerTests, MetadataPartFollowsMergedAndCachedMetadata) {
  struct Case {
    const char* name;
    Metadata own;
    std::optional<Metadata> call;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"none at all", {}, std::nullopt, "[app.plexa.Test] [critical] m"},
      {"empty call metadata and none of its own", {}, Metadata{}, "[app.plexa.Test] [critical] m"},
      {"own metadata only", {{"k", "v"}}, std::nullopt, "[app.plexa.Test] [critical] m (k=v)"},
      {"empty call metadata keeps its own", {{"k", "v"}}, Metadata{}, "[app.plexa.Test] [critical] m (k=v)"},
      {"the call's value wins", {{"a", "0"}, {"b", "2"}}, Metadata{{"a", "1"}},
       "[app.plexa.Test] [critical] m (a=1, b=2)"},
  };
  for (const Case& testCase : cases) {
    auto handler = makeHandler();
    handler.setMetadata(testCase.own);
    handler.log(LogLevel::critical, "m", testCase.call ? &*testCase.call : nullptr, std::source_location::current());
    EXPECT_EQ(lastLineAfterTimestamp(), testCase.expected) << testCase.name;
  }
}

TEST_F(StandardErrorLogHandlerTests, RemovingTheLastEntryDropsTheMetadataPart) {
  auto handler = makeHandler();
  handler.setMetadataValue("k", MetadataValue("v"));
  EXPECT_EQ(handler.metadataValue("k"), MetadataValue("v"));
  handler.log(LogLevel::error, "with", nullptr, std::source_location::current());
  EXPECT_EQ(lastLineAfterTimestamp(), "[app.plexa.Test] [error] with (k=v)");

  handler.setMetadataValue("k", std::nullopt);
  handler.log(LogLevel::error, "without", nullptr, std::source_location::current());
  EXPECT_EQ(lastLineAfterTimestamp(), "[app.plexa.Test] [error] without");
  EXPECT_FALSE(handler.metadataValue("k").has_value());
}

TEST_F(StandardErrorLogHandlerTests, CloneKeepsLevelAndMetadataThenChangesApart) {
  auto handler = makeHandler();
  handler.setLogLevel(LogLevel::warning);
  handler.setMetadataValue("k", MetadataValue("v"));
  auto clone = handler.clone();
  clone->setLogLevel(LogLevel::debug);
  clone->log(LogLevel::debug, "from clone", nullptr, std::source_location::current());

  EXPECT_EQ(handler.logLevel(), LogLevel::warning);
  EXPECT_EQ(lastLineAfterTimestamp(), "[app.plexa.Test] [debug] from clone (k=v)");
}

// Sets the time zone for one test and restores the one before.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone) {
    if (const char* current = std::getenv("TZ")) previous_ = current;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneScope() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST(LogTimestampTests, LocalTimeWithZeroPaddedTruncatedMilliseconds) {
  TimeZoneScope zone("PLX-2");  // two hours ahead of universal time
  using namespace std::chrono;
  const system_clock::time_point epoch{};
  EXPECT_EQ(logging::formatLogTimestamp(epoch + seconds(5) + microseconds(7'999)), "02:00:05.007");
  EXPECT_EQ(logging::formatLogTimestamp(epoch + hours(22) + minutes(59) + milliseconds(123)), "00:59:00.123");
}

}  // namespace
