#include "toolwerk/SequenceHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using V = std::vector<std::string>;
using Range = toolwerk::HalfOpenRange<std::size_t>;

TEST(AnySatisfy, StopsAtTheFirstSuccess) {
  int calls = 0;
  auto isTwo = [&](int v) {
    ++calls;
    return v == 2;
  };
  EXPECT_TRUE(toolwerk::anySatisfy(std::vector<int>{1, 2, 3, 2}, isTwo));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(toolwerk::anySatisfy(std::vector<int>{}, isTwo));
  EXPECT_FALSE(toolwerk::anySatisfy(std::vector<int>{1, 3}, isTwo));
}

TEST(IsSorted, MeansStrictlyIncreasing) {
  struct Case {
    std::vector<int> values;
    bool sorted;
  };
  for (const auto& c : {Case{{1, 1, 2}, false}, Case{{1, 2, 3}, true}, Case{{}, true}, Case{{4}, true},
                        Case{{2, 1}, false}}) {
    EXPECT_EQ(toolwerk::isSorted(c.values), c.sorted) << testing::PrintToString(c.values);
  }
}

TEST(HasUniqueElements, ComparesByHash) {
  EXPECT_TRUE(toolwerk::hasUniqueElements(V{"a", "b", "c"}));
  EXPECT_FALSE(toolwerk::hasUniqueElements(V{"a", "b", "a"}));
  EXPECT_TRUE(toolwerk::hasUniqueElements(V{}));
}

TEST(Joining, YieldsBothSequencesOnceFromIteratorsTakenAtCreation) {
  std::vector<int> first{1, 2};
  std::set<int> second{3, 4};
  auto joined = toolwerk::joining(first, second);

  EXPECT_EQ(joined.next(), 1);
  std::vector<int> rest;
  for (int v : joined) rest.push_back(v);
  EXPECT_EQ(rest, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(joined.next(), std::nullopt);
  EXPECT_TRUE(joined.begin() == joined.end());

  auto owned = toolwerk::joining(std::vector<std::string>{"x"}, std::vector<std::string>{});
  EXPECT_EQ(owned.next(), "x");
  EXPECT_EQ(owned.next(), std::nullopt);
}

class MoveElements : public testing::Test {
 protected:
  V list{"a", "b", "c", "d", "e"};
};

TEST_F(MoveElements, GathersAtTheTargetKeepingBothOrders) {
  struct Case {
    V before;
    std::set<std::size_t> from;
    std::size_t to;
    V after;
    Range moved;
  };
  const std::vector<Case> cases = {
      {{"a", "b", "c", "d", "e"}, {0, 2}, 4, {"b", "d", "a", "c", "e"}, Range(2, 4)},
      {{"a", "b", "c", "d"}, {3}, 0, {"d", "a", "b", "c"}, Range(0, 1)},
      {{"a", "b", "c", "d", "e"}, {0}, 5, {"b", "c", "d", "e", "a"}, Range(4, 5)},
      {{"a", "b", "c", "d", "e"}, {1, 3}, 2, {"a", "b", "d", "c", "e"}, Range(1, 3)},
      {{"a", "b", "c", "d", "e"}, {}, 3, {"a", "b", "c", "d", "e"}, Range(3, 3)},
      {{"a", "b", "c", "d", "e"}, {0, 1, 2, 3, 4}, 2, {"a", "b", "c", "d", "e"}, Range(0, 5)},
      {{"a", "b"}, {1, 7}, 0, {"b", "a"}, Range(0, 1)},
      {{}, {}, 0, {}, Range(0, 0)},
  };
  for (const auto& c : cases) {
    V values = c.before;
    EXPECT_EQ(toolwerk::move(values, c.from, c.to), c.moved) << testing::PrintToString(c.before) << " to " << c.to;
    EXPECT_EQ(values, c.after) << testing::PrintToString(c.before) << " to " << c.to;
  }
}

TEST_F(MoveElements, AcceptsSignedAndHashedIndexSets) {
  std::unordered_set<long> from{4};
  EXPECT_EQ(toolwerk::move(list, from, 0), Range(0, 1));
  EXPECT_EQ(list, (V{"e", "a", "b", "c", "d"}));
}

TEST_F(MoveElements, TargetBeyondTheEndStops) {
  EXPECT_DEATH(toolwerk::move(list, std::set<std::size_t>{0}, 6), "Fatal error: Target index out of range");
}

}  // namespace
