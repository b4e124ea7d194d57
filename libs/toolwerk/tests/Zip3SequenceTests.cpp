#include "toolwerk/Zip3Sequence.h"

#include <gtest/gtest.h>

#include <list>
#include <ranges>
#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(Zip3, WalksInStepAsLongAsTheShortest) {
  std::vector<int> numbers{1, 2, 3};
  std::list<std::string> words{"one", "two"};
  std::vector<std::tuple<int, std::string, char>> seen;
  for (const auto& triple : toolwerk::zip(numbers, words, std::string("abcd"))) seen.push_back(triple);
  EXPECT_EQ(seen, (std::vector<std::tuple<int, std::string, char>>{{1, "one", 'a'}, {2, "two", 'b'}}));
  EXPECT_TRUE(toolwerk::zip(numbers, std::vector<int>{}, words).begin() == std::default_sentinel);
}

TEST(Zip3, StopsDrawingOnceEnded) {
  // Counts how many elements each base sequence handed out.
  int drawnA = 0, drawnB = 0, drawnC = 0;
  auto counting = [](int length, int& drawn) {
    return std::views::iota(0, length) | std::views::transform([&drawn](int x) {
             ++drawn;
             return x;
           });
  };
  auto zipped = toolwerk::zip(counting(3, drawnA), counting(1, drawnB), counting(2, drawnC));
  auto it = zipped.begin();
  ASSERT_FALSE(it == std::default_sentinel);
  EXPECT_EQ(*it, std::make_tuple(0, 0, 0));
  ++it;
  EXPECT_TRUE(it == std::default_sentinel);
  // The second round drew A's element and dropped it when B was empty; C was not touched.
  EXPECT_EQ(drawnA, 2);
  EXPECT_EQ(drawnB, 1);
  EXPECT_EQ(drawnC, 1);
  EXPECT_EQ(it.next(), std::nullopt);
  ++it;
  EXPECT_EQ(drawnA, 2);
  EXPECT_EQ(drawnB, 1);
  EXPECT_EQ(drawnC, 1);
}

}  // namespace
