#include "toolwerk/Version.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolwerk/DebugDescription.h"

namespace {

using toolwerk::Version;

TEST(Version, ParsesAndPrints) {
  struct Case {
    std::string text;
    std::optional<std::string> printed;
  };
  const Case cases[] = {
      {"1.2.3", "1.2.3"},
      {"10.0.1", "10.0.1"},
      {"01.002.3", "1.2.3"},
      {"1..2.3", "1.2.3"},
      {".1.2.3.", "1.2.3"},
      {"1.2.x.3", "1.2.3"},
      {"+1.2.3", "1.2.3"},
      {"-1.2.3", "-1.2.3"},
      {"1.12.0", "1.12.0"},
      {"1.2.99999999999999999999.3", "1.2.3"},  // out of range: skipped
      {"9223372036854775807.-9223372036854775808.0", "9223372036854775807.-9223372036854775808.0"},
      {"1.2", std::nullopt},
      {"1.2.3.4", std::nullopt},
      {"1.2.beta", std::nullopt},
      {" 1.2.3", std::nullopt},  // " 1" is no number, leaving two
      {"", std::nullopt},
      {"...", std::nullopt},
      {"1.+.2.3", "1.2.3"},
      {"1.2.3-", std::nullopt},
      {"1.2.+-3", std::nullopt},
      {"1.2.3a", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<Version> version = Version::fromString(c.text);
    ASSERT_EQ(version.has_value(), c.printed.has_value()) << '"' << c.text << '"';
    if (version) {
      EXPECT_EQ(version->description(), *c.printed) << '"' << c.text << '"';
    }
  }
  EXPECT_EQ(Version::fromString("-1.2.3")->major, -1);
  EXPECT_EQ(toolwerk::debugText(Version{4, 5, 6}), "4.5.6");
}

TEST(Version, OrdersNumericallyFieldByField) {
  EXPECT_GT((Version{1, 2, 10}), (Version{1, 2, 9}));
  EXPECT_GT((Version{2, 0, 0}), (Version{1, 99, 99}));
  EXPECT_LT((Version{1, 3, 0}), (Version{1, 10, 0}));
  EXPECT_LT((Version{-1, 5, 5}), (Version{0, 0, 0}));
  Version a{1, 2, 3}, b{1, 2, 3};
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_LE(a, b);
  EXPECT_GE(a, b);
  EXPECT_NE(a, (Version{1, 2, 4}));
}

}  // namespace
