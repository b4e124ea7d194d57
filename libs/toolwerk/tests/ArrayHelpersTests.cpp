#include "toolwerk/ArrayHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using V = std::vector<std::string>;

// Views into a temporary would dangle, so temporaries are refused.
template <class R>
concept AcceptedByPairs = requires(R&& r) { toolwerk::pairs(std::forward<R>(r)); };
template <class R>
concept AcceptedByDecomposed = requires(R&& r) { toolwerk::decomposed(std::forward<R>(r)); };
static_assert(AcceptedByPairs<std::vector<int>&> && !AcceptedByPairs<std::vector<int>>);
static_assert(AcceptedByDecomposed<const std::vector<int>&> && !AcceptedByDecomposed<std::vector<int>>);

TEST(ArrayPairs, ConsecutivePairsLazilyAndTheirMaps) {
  std::vector<int> one{1};
  EXPECT_TRUE(toolwerk::pairs(one).empty());

  std::vector<int> numbers{1, 2, 4, 7};
  std::vector<std::pair<int, int>> seen;
  for (auto [a, b] : toolwerk::pairs(numbers)) seen.emplace_back(a, b);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 2}, {2, 4}, {4, 7}}));

  EXPECT_EQ(toolwerk::mapPairs(std::vector<int>{1, 2, 3}, [](int a, int b) { return a - b; }),
            (std::vector<int>{-1, -1}));
  EXPECT_TRUE(toolwerk::mapPairs(one, [](int a, int b) { return a + b; }).empty());
  EXPECT_EQ(toolwerk::flatMapPairs(numbers, [](int a, int b) { return std::vector<int>(b - a, a); }),
            (std::vector<int>{1, 2, 2, 4, 4, 4}));
}

TEST(ArrayOptionalElements, MakeAndAppend) {
  EXPECT_TRUE(toolwerk::vectorFromOptionalElement(std::optional<int>()).empty());
  EXPECT_EQ(toolwerk::vectorFromOptionalElement(std::optional(5)), std::vector<int>{5});
  std::vector<int> list{1};
  toolwerk::appendIfNotNil(list, std::optional<int>());
  toolwerk::appendIfNotNil(list, std::optional(2));
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(ArrayReplacingSubrange, ReturnsACopyWithTheRangeReplaced) {
  const V list{"a", "b", "c", "d"};
  EXPECT_EQ(toolwerk::replacingSubrange(list, toolwerk::HalfOpenRange<std::size_t>(1, 3), V{"x"}), (V{"a", "x", "d"}));
  EXPECT_EQ(toolwerk::replacingSubrange(list, toolwerk::HalfOpenRange<std::size_t>(4, 4), V{"x", "y"}),
            (V{"a", "b", "c", "d", "x", "y"}));
  EXPECT_EQ(toolwerk::replacingSubrange(list, toolwerk::HalfOpenRange<std::size_t>(0, 4), V{}), V{});
  EXPECT_EQ(list, (V{"a", "b", "c", "d"}));
}

TEST(ArrayRotation, ByPositiveNegativeAndFullAmounts) {
  const V list{"a", "b", "c", "d"};
  struct Case {
    std::int64_t amount;
    V right;
  };
  for (const auto& c : {Case{1, {"b", "c", "d", "a"}}, Case{-1, {"d", "a", "b", "c"}}, Case{0, list},
                        Case{4, list}, Case{-4, list}, Case{3, {"d", "a", "b", "c"}}}) {
    EXPECT_EQ(toolwerk::rotatingRight(list, c.amount), c.right) << c.amount;
    EXPECT_EQ(toolwerk::rotatingLeft(list, -c.amount), c.right) << c.amount;
    V inPlace = list;
    toolwerk::rotateRight(inPlace, c.amount);
    EXPECT_EQ(inPlace, c.right) << c.amount;
    inPlace = list;
    toolwerk::rotateLeft(inPlace, -c.amount);
    EXPECT_EQ(inPlace, c.right) << c.amount;
  }
  EXPECT_EQ(toolwerk::rotatingLeft(list, 1), (V{"d", "a", "b", "c"}));
  EXPECT_TRUE(toolwerk::rotatingRight(V{}, 0).empty());
}

TEST(ArrayChunked, PiecesOfTheGivenSize) {
  using C = std::vector<std::vector<int>>;
  EXPECT_EQ(toolwerk::chunked(std::vector<int>{1, 2, 3, 4}, 2), (C{{1, 2}, {3, 4}}));
  EXPECT_EQ(toolwerk::chunked(std::vector<int>{1, 2, 3, 4, 5, 6, 7}, 3), (C{{1, 2, 3}, {4, 5, 6}, {7}}));
  EXPECT_EQ(toolwerk::chunked(std::vector<int>{1, 2}, 5), (C{{1, 2}}));
  EXPECT_EQ(toolwerk::chunked(std::vector<int>{}, 2), C{});
  EXPECT_EQ(toolwerk::chunked(std::vector<int>{1, 2}, -1), C{});
}

TEST(ArrayDecomposed, HeadAndTailView) {
  std::vector<int> empty;
  EXPECT_FALSE(toolwerk::decomposed(empty).has_value());
  std::vector<int> list{7, 8, 9};
  auto parts = toolwerk::decomposed(list);
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(&parts->head, &list[0]);
  EXPECT_EQ(std::vector<int>(parts->tail.begin(), parts->tail.end()), (std::vector<int>{8, 9}));
}

TEST(ArrayInsertionIndex, BisectionOnSortedLists) {
  struct Case {
    std::vector<int> sorted;
    int value;
    std::size_t expected;
  };
  for (const auto& c : {Case{{1, 2, 4, 5}, 3, 2}, Case{{1, 2, 4, 5}, 0, 0}, Case{{1, 2, 4, 5}, 6, 4},
                        Case{{}, 3, 0}, Case{{1, 2, 4, 5}, 4, 2}, Case{{1, 3}, 2, 1}}) {
    EXPECT_EQ(toolwerk::insertionIndex(c.sorted, c.value), c.expected) << c.value;
  }
  // With equal elements, the one the search meets first: mid of [0, 5) is 2.
  std::vector<int> repeated{5, 5, 5, 5, 5};
  EXPECT_EQ(toolwerk::insertionIndex(repeated, 5), 2u);
}

TEST(ArrayHelpersDeathTest, ProgrammingErrors) {
  std::vector<int> four{1, 2, 3, 4};
  EXPECT_DEATH(toolwerk::rotatingRight(four, 5), "Fatal error: Rotation amount out of range");
  EXPECT_DEATH(toolwerk::rotateLeft(four, -5), "Fatal error: Rotation amount out of range");
  EXPECT_DEATH(toolwerk::chunked(four, 0), "Fatal error: Chunk size must not be zero");
  EXPECT_DEATH(toolwerk::replacingSubrange(four, toolwerk::HalfOpenRange<std::size_t>(2, 5), four),
               "Fatal error: Subrange out of bounds");
}

}  // namespace
