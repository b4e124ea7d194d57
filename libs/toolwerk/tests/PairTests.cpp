#include "toolwerk/Pair.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <unordered_set>

namespace {

using toolwerk::Pair;

TEST(Pair, EqualityAndHashFollowBothFields) {
  std::hash<Pair<int, int>> hash;
  EXPECT_EQ(Pair(1, 2), Pair(1, 2));
  EXPECT_EQ(hash(Pair(1, 2)), hash(Pair(1, 2)));
  EXPECT_NE(Pair(1, 2), Pair(2, 1));
  EXPECT_NE(hash(Pair(1, 2)), hash(Pair(2, 1)));
  std::unordered_set<Pair<std::string, int>> set{{"a", 1}, {"a", 1}, {"b", 1}};
  EXPECT_EQ(set.size(), 2u);
}

TEST(Pair, TupleForms) {
  Pair<std::string, int> pair(std::tuple<std::string, int>("x", 3));
  EXPECT_EQ(pair.first, "x");
  EXPECT_EQ(pair.second, 3);
  EXPECT_EQ(pair.tuple(), std::make_tuple(std::string("x"), 3));
  auto [first, second] = pair;
  EXPECT_EQ(first, "x");
  EXPECT_EQ(second, 3);
}

}  // namespace
