#include <gtest/gtest.h>

#include <ctime>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "logging/CustomLogHandler.h"
#include "logging/Logger.h"

namespace {

using logging::CustomLogHandler;
using logging::LogLevel;
using logging::Metadata;
using logging::MetadataValue;

struct CollectingLogSink final : logging::LogSink {
  std::vector<std::string> lines;
  void write(std::string_view line) override { lines.emplace_back(line); }
};

// Sets the time zone for one test and restores the one before.
class LogTimeZoneScope {
 public:
  explicit LogTimeZoneScope(const char* zone) {
    if (const char* current = std::getenv("TZ")) previous_ = current;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~LogTimeZoneScope() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

logging::LogClock fixedLogClock(std::time_t seconds, long nanoseconds) {
  return [=] { return std::timespec{seconds, nanoseconds}; };
}

class CustomLogHandlerTests : public ::testing::Test {
 protected:
  CustomLogHandler makeHandler() { return CustomLogHandler("app.plexa.Test", sink); }
  // The line without its timestamp, after checking the timestamp's shape and the line feed.
  std::string lastLineAfterTimestamp() const {
    EXPECT_FALSE(sink->lines.empty());
    if (sink->lines.empty()) return {};
    const std::string& line = sink->lines.back();
    EXPECT_TRUE(std::regex_search(line, std::regex(R"(^\[\d\d:\d\d:\d\d\.\d\d\d\] )"))) << line;
    EXPECT_EQ(line.back(), '\n');
    return line.substr(15, line.size() - 16);
  }

  std::shared_ptr<CollectingLogSink> sink = std::make_shared<CollectingLogSink>();
};

TEST_F(CustomLogHandlerTests, WritesTheWholeLineWithLocalTimeLabelLevelMessageAndMetadata) {
  LogTimeZoneScope zone("PLX-2");  // two hours ahead of universal time
  // 07:05:03.0074 universal time, 09:05:03.0074 here.
  CustomLogHandler handler("test", sink, fixedLogClock(7 * 3600 + 5 * 60 + 3, 7'400'000));
  handler.setMetadataValue("k", MetadataValue("v"));
  handler.log(LogLevel::error, "boom", nullptr, std::source_location::current());
  ASSERT_EQ(sink->lines.size(), 1u);
  EXPECT_EQ(sink->lines[0], "[09:05:03.007] [test] [error] boom (k=v)\n");
}

TEST_F(CustomLogHandlerTests, MetadataPartFollowsMergedAndCachedMetadata) {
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
      {"call metadata only", {}, Metadata{{"c", "3"}}, "[app.plexa.Test] [critical] m (c=3)"},
  };
  for (const Case& testCase : cases) {
    auto handler = makeHandler();
    handler.setMetadata(testCase.own);
    handler.log(LogLevel::critical, "m", testCase.call ? &*testCase.call : nullptr, std::source_location::current());
    EXPECT_EQ(lastLineAfterTimestamp(), testCase.expected) << testCase.name;
  }
}

TEST_F(CustomLogHandlerTests, RemovingTheLastEntryDropsTheCachedTextAndTheMetadataPart) {
  auto handler = makeHandler();
  handler.setMetadataValue("k", MetadataValue("v"));
  EXPECT_EQ(handler.metadataValue("k"), MetadataValue("v"));
  EXPECT_EQ(handler.cachedMetadataText(), "k=v");
  handler.log(LogLevel::error, "with", nullptr, std::source_location::current());
  EXPECT_EQ(lastLineAfterTimestamp(), "[app.plexa.Test] [error] with (k=v)");

  handler.setMetadataValue("k", std::nullopt);
  EXPECT_EQ(handler.cachedMetadataText(), std::nullopt);
  handler.log(LogLevel::error, "without", nullptr, std::source_location::current());
  EXPECT_EQ(lastLineAfterTimestamp(), "[app.plexa.Test] [error] without");
  EXPECT_FALSE(handler.metadataValue("k").has_value());
}

TEST_F(CustomLogHandlerTests, StartsAtErrorSoOnlyErrorAndCriticalReachTheSink) {
  logging::Logger logger("app.plexa.Test", std::make_unique<CustomLogHandler>("app.plexa.Test", sink));
  int built = 0;
  logger.warning([&] {
    ++built;
    return std::string("not shown");
  });
  logger.error("shown");
  logger.critical("also shown");
  EXPECT_EQ(built, 0);
  ASSERT_EQ(sink->lines.size(), 2u);
  EXPECT_NE(sink->lines[0].find("[error] shown\n"), std::string::npos);
  EXPECT_NE(sink->lines[1].find("[critical] also shown\n"), std::string::npos);
}

TEST_F(CustomLogHandlerTests, CloneKeepsLevelAndMetadataThenChangesApart) {
  auto handler = makeHandler();
  handler.setLogLevel(LogLevel::warning);
  handler.setMetadataValue("k", MetadataValue("v"));
  auto clone = handler.clone();
  clone->setLogLevel(LogLevel::debug);
  clone->setMetadataValue("extra", MetadataValue("1"));
  clone->log(LogLevel::debug, "from clone", nullptr, std::source_location::current());

  EXPECT_EQ(handler.logLevel(), LogLevel::warning);
  EXPECT_EQ(handler.cachedMetadataText(), "k=v");
  EXPECT_EQ(lastLineAfterTimestamp(), "[app.plexa.Test] [debug] from clone (extra=1, k=v)");
}

TEST(LogTimestampTests, LocalTimeWithZeroPaddedTruncatedMilliseconds) {
  LogTimeZoneScope zone("PLX-2");
  EXPECT_EQ(logging::formatLogTimestamp({5, 7'999'999}), "02:00:05.007");
  EXPECT_EQ(logging::formatLogTimestamp({22 * 3600 + 59 * 60, 123'000'000}), "00:59:00.123");
  EXPECT_EQ(logging::formatLogTimestamp({0, 999'999'999}), "02:00:00.999");
}

}  // namespace
