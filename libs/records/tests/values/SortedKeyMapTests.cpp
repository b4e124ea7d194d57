#include "records/values/SortedKeyMap.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using records::RecordKey;
using Map = records::SortedKeyMap<int>;

std::vector<std::string> keys(const Map& map) {
  std::vector<std::string> result;
  for (const auto& [key, value] : map) result.push_back(key.string());
  return result;
}

// Whatever order entries come in, the map holds each key once, in key order, and finds each.
TEST(SortedKeyMapTests, HoldsEachKeyOnceInKeyOrder) {
  Map map;
  for (const char* key : {"origin", "caption", "size", "type", "attachments", "identifier"}) map.emplace(key, 1);
  EXPECT_EQ(keys(map), (std::vector<std::string>{"attachments", "caption", "identifier", "origin", "size", "type"}));
  for (const char* key : {"origin", "caption", "size", "type", "attachments", "identifier"}) EXPECT_TRUE(map.contains(key)) << key;
  EXPECT_FALSE(map.contains("shape"));
  EXPECT_EQ(map.find("zzz"), map.end());
  EXPECT_EQ(map.find("a"), map.end());
}

TEST(SortedKeyMapTests, InsertionKeepsAndAssignmentReplacesAnExistingValue) {
  Map map{{"b", 1}, {"a", 2}, {"b", 3}};  // a repeated key keeps its first value
  EXPECT_EQ(keys(map), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(map.at("b"), 1);
  EXPECT_FALSE(map.emplace("b", 4).second);
  EXPECT_EQ(map.at("b"), 1);
  EXPECT_FALSE(map.insert_or_assign(RecordKey("b"), 5).second);
  EXPECT_EQ(map.at("b"), 5);
  EXPECT_TRUE(map.insert_or_assign(RecordKey("c"), 6).second);
  map["d"] = 7;
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(map.erase("a"), 1u);
  EXPECT_EQ(map.erase("a"), 0u);
  EXPECT_EQ(keys(map), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_THROW(map.at("a"), std::out_of_range);
  EXPECT_EQ(map, (Map{{"d", 7}, {"c", 6}, {"b", 5}}));
  EXPECT_NE(map, (Map{{"d", 7}, {"c", 6}, {"b", 4}}));
}

}  // namespace
