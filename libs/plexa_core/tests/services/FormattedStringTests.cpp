#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa_core/services/FormattedString.h"

namespace plexa_core {
namespace {

TEST(FormattedStringTests, FillsTextAndIntegerPlaceholdersInOnePass) {
  struct Case {
    const char* name;
    std::string actual;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"text", formattedString("Lock Source End (%@)", {std::string_view("Start")}), "Lock Source End (Start)"},
      {"three integers", formattedString("%d of %d selected (%d in use)", {std::int64_t{3}, std::int64_t{10}, std::int64_t{2}}),
       "3 of 10 selected (2 in use)"},
      {"an argument's format characters stay as they are",
       formattedString("Lock Source End (%@)", {std::string_view("50% %@ %d %%")}), "Lock Source End (50% %@ %d %%)"},
      {"positions reorder", formattedString("%2$@ before %1$@", {std::string_view("a"), std::string_view("b")}),
       "b before a"},
      {"escaped percent", formattedString("100%% of %d", {std::int64_t{7}}), "100% of 7"},
      {"missing argument stays", formattedString("%@ and %@", {std::string_view("x")}), "x and %@"},
      {"unknown sequence and trailing percent", formattedString("%s %", {std::string_view("x")}), "%s %"},
      {"negative integer", formattedString("%d", {std::int64_t{-4}}), "-4"},
      {"multi-byte text kept byte-exact", formattedString("\u201c%@\u201d", {std::string_view("a\u00a0b")}),
       "\u201ca\u00a0b\u201d"},
  };
  for (const Case& testCase : cases) EXPECT_EQ(testCase.actual, testCase.expected) << testCase.name;
}

TEST(FormattedStringTests, FillerSeesKindAndPositionAndMayDecline) {
  std::vector<std::pair<FormatPlaceholder::Kind, std::size_t>> seen;
  std::string result = fillPlaceholders("%@ %d %3$@", [&](const FormatPlaceholder& placeholder) -> std::optional<std::string> {
    seen.emplace_back(placeholder.kind, placeholder.argumentIndex);
    if (placeholder.kind == FormatPlaceholder::Kind::integer) return std::nullopt;
    return "T";
  });
  EXPECT_EQ(result, "T %d T");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(FormatPlaceholder::Kind::text, std::size_t{0}));
  EXPECT_EQ(seen[1], std::make_pair(FormatPlaceholder::Kind::integer, std::size_t{1}));
  EXPECT_EQ(seen[2], std::make_pair(FormatPlaceholder::Kind::text, std::size_t{2}));
}

}  // namespace
}  // namespace plexa_core
