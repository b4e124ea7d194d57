#include "toolwerk/BidirectionalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Map = toolwerk::BidirectionalMap<int, std::string>;
using Previous = Map::PreviousValues;

// Both directions agree with the expected links.
void expectLinks(const Map& map, const std::vector<std::pair<int, std::string>>& links) {
  EXPECT_EQ(map.size(), links.size());
  for (const auto& [left, right] : links) {
    EXPECT_EQ(map.right(left), right) << left;
    EXPECT_EQ(map.left(right), left) << right;
  }
  EXPECT_EQ(static_cast<std::size_t>(std::ranges::distance(map.rightValues())), links.size());
}

TEST(BidirectionalMap, AssociatingBreaksConflictingLinksOnBothSides) {
  Map map;
  EXPECT_EQ(map.associate(1, "a"), (Previous{std::nullopt, std::nullopt}));
  EXPECT_EQ(map.associate(2, "b"), (Previous{std::nullopt, std::nullopt}));
  EXPECT_EQ(map.associate(1, "b"), (Previous{"a", 2}));
  expectLinks(map, {{1, "b"}});
  EXPECT_EQ(map.left("a"), std::nullopt);
  EXPECT_EQ(map.right(2), std::nullopt);

  EXPECT_EQ(map.associate(1, "c"), (Previous{"b", std::nullopt}));
  expectLinks(map, {{1, "c"}});
  EXPECT_EQ(map.associate(1, "c"), (Previous{"c", std::nullopt}));
  expectLinks(map, {{1, "c"}});
}

TEST(BidirectionalMap, SettingAbsentRemovesBothDirections) {
  Map map{{1, "a"}, {2, "b"}};
  map.setRight(1, std::nullopt);
  expectLinks(map, {{2, "b"}});
  EXPECT_FALSE(map.containsRight("a"));
  map.setRight(7, std::nullopt);
  map.setLeft("zz", std::nullopt);
  expectLinks(map, {{2, "b"}});
  map.setLeft("b", 3);
  expectLinks(map, {{3, "b"}});
  map.setRight(4, "d");
  expectLinks(map, {{3, "b"}, {4, "d"}});
  EXPECT_EQ(map.disassociateRight("b"), 3);
  EXPECT_EQ(map.disassociateLeft(4), "d");
  EXPECT_EQ(map.disassociateLeft(4), std::nullopt);
  EXPECT_TRUE(map.empty());
}

TEST(BidirectionalMap, EqualityIgnoresBuildOrderAndInverseRoundTrips) {
  Map a{{1, "a"}, {2, "b"}, {3, "c"}};
  Map b;
  b.associate(3, "c");
  b.associate(2, "x");
  b.associate(1, "a");
  b.associate(2, "b");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.inverse().inverse(), a);
  auto inverse = a.inverse();
  EXPECT_EQ(inverse.right("b"), 2);
  EXPECT_EQ(inverse.left(3), "c");
  EXPECT_NE(a, (Map{{1, "a"}}));
}

TEST(BidirectionalMap, PositionsAndIterationFollowTheLeftToRightMap) {
  Map map = Map::fromUniqueValuePairs(std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}});
  auto byLeft = map.indexForLeft(2);
  auto byRight = map.indexForRight("b");
  ASSERT_TRUE(byLeft && byRight);
  EXPECT_EQ(*byLeft, *byRight);
  EXPECT_EQ((*byLeft)->second, "b");
  EXPECT_EQ(map.indexForLeft(9), std::nullopt);
  EXPECT_EQ(map.indexForRight("z"), std::nullopt);

  std::vector<std::pair<int, std::string>> elements(map.begin(), map.end());
  std::ranges::sort(elements);
  EXPECT_EQ(elements, (std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}}));
  std::vector<int> lefts(map.leftValues().begin(), map.leftValues().end());
  std::ranges::sort(lefts);
  EXPECT_EQ(lefts, (std::vector<int>{1, 2}));

  EXPECT_EQ(toolwerk::debugText(Map{{1, "a"}}), "[1: a]");
  EXPECT_EQ(toolwerk::debugText(Map{}), "[:]");
  map.disassociateAll(true);
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.containsLeft(1));
  EXPECT_FALSE(map.containsRight("a"));
}

TEST(BidirectionalMapDeathTest, DuplicateUniquePairsStop) {
  EXPECT_DEATH((Map{{1, "a"}, {1, "b"}}), "Fatal error: Duplicate left value in unique value pairs");
  EXPECT_DEATH((Map{{1, "a"}, {2, "a"}}), "Fatal error: Duplicate right value in unique value pairs");
}

}  // namespace
