#include "toolwerk/DictionaryHelpers.h"

#include <gtest/gtest.h>
#include <tsl/ordered_map.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Item {
  std::string key;
  int number;
};

TEST(DictionaryFromValues, LaterValueWinsOnASharedKey) {
  std::vector<Item> items{{"x", 1}, {"y", 2}, {"x", 3}};
  auto byMember = toolwerk::dictionaryFromValues(items, &Item::key);
  static_assert(std::is_same_v<decltype(byMember), std::unordered_map<std::string, Item>>);
  EXPECT_EQ(byMember.size(), 2u);
  EXPECT_EQ(byMember.at("x").number, 3);

  auto ordered = toolwerk::dictionaryFromValues<tsl::ordered_map>(items, [](const Item& i) { return i.number % 2; });
  ASSERT_EQ(ordered.size(), 2u);
  EXPECT_EQ(ordered.begin()->first, 1);
  EXPECT_EQ(ordered.at(1).key, "x");
  EXPECT_EQ(ordered.at(1).number, 3);
}

TEST(DictionaryMapping, ValuesWithKeysAndCompactly) {
  tsl::ordered_map<std::string, int> map{{"b", 2}, {"a", 1}, {"c", 3}};
  auto joined = toolwerk::mapValuesWithKeys(map, [](const std::string& k, int v) { return k + std::to_string(v); });
  EXPECT_EQ(joined, (tsl::ordered_map<std::string, std::string>{{"b", "b2"}, {"a", "a1"}, {"c", "c3"}}));
  EXPECT_EQ(joined.begin()->first, "b");

  auto odd = toolwerk::compactMapValuesWithKeys(
      map, [](const std::string&, int v) { return v % 2 ? std::optional<double>(v * 0.5) : std::nullopt; });
  EXPECT_EQ(odd, (tsl::ordered_map<std::string, double>{{"a", 0.5}, {"c", 1.5}}));

  std::unordered_map<int, std::string> numbers{{1, "one"}, {2, "two"}};
  auto shifted = toolwerk::mapKeysUniquely(numbers, [](int k) { return k * 10; });
  EXPECT_EQ(shifted, (std::unordered_map<int, std::string>{{10, "one"}, {20, "two"}}));
}

TEST(DictionaryMapping, ErrorsOfTheTransformPropagate) {
  std::unordered_map<int, int> map{{1, 1}};
  EXPECT_THROW(toolwerk::mapValuesWithKeys(map, [](int, int) -> int { throw std::runtime_error("no"); }),
               std::runtime_error);
}

TEST(DictionaryMappingDeathTest, CollidingKeysStop) {
  std::unordered_map<int, int> map{{1, 1}, {2, 2}};
  EXPECT_DEATH(toolwerk::mapKeysUniquely(map, [](int) { return 0; }), "Fatal error: Mapped keys are not unique");
}

}  // namespace
