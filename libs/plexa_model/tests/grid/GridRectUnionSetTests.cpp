#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridRectUnionSet.h"

namespace plexa_model {
namespace {

using Key = GridRectUnionSetKey;

TEST(GridRectUnionSet, FollowsInsertionsReplacementsAndRemovals) {
  GridRectUnionSet set;
  EXPECT_EQ(set.unionRect(), std::nullopt);

  set.updateRects({{std::string("a"), GridRect(0, 0, 2, 2)}});
  EXPECT_EQ(set.unionRect(), GridRect(0, 0, 2, 2));
  set.updateRects({{std::string("b"), GridRect(5, 5, 1, 1)}});
  EXPECT_EQ(set.unionRect(), GridRect(0, 0, 6, 6));

  // a gave the union its top and left sides; its replacement no longer reaches them.
  set.updateRects({{std::string("a"), GridRect(1, 1, 1, 1)}});
  EXPECT_EQ(set.unionRect(), GridRect(1, 1, 5, 5));

  // b's right side is the union's.
  set.removeRects({std::string("b")});
  EXPECT_EQ(set.unionRect(), GridRect(1, 1, 1, 1));

  set.removeRects({std::string("missing")});
  EXPECT_EQ(set.unionRect(), GridRect(1, 1, 1, 1));
  set.removeRects({std::string("a")});
  EXPECT_EQ(set.unionRect(), std::nullopt);
}

class GridRectUnionSetWithBorderFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    set.updateRects({{std::string("left-top"), GridRect(0, 0, 1, 1)},
                     {std::string("right-bottom"), GridRect(5, 5, 1, 1)},
                     {std::string("inner"), GridRect(2, 2, 1, 1)}});
  }
  GridRectUnionSet set;
};

TEST_F(GridRectUnionSetWithBorderFrames, FramesInsideTheBorderChangeNothing) {
  ASSERT_EQ(set.unionRect(), GridRect(0, 0, 6, 6));
  set.updateRects({{std::string("inner"), GridRect(3, 1, 2, 2)}});
  EXPECT_EQ(set.unionRect(), GridRect(0, 0, 6, 6));
  set.removeRects({std::string("inner")});
  EXPECT_EQ(set.unionRect(), GridRect(0, 0, 6, 6));
}

TEST_F(GridRectUnionSetWithBorderFrames, ReplacementsWidenOrShrinkTheUnion) {
  // Moved outwards: the union grows with it.
  set.updateRects({{std::string("inner"), GridRect(-3, 2, 1, 9)}});
  EXPECT_EQ(set.unionRect(), GridRect(-3, 0, 9, 11));
  // Moved back inside: the sides it held are given up.
  set.updateRects({{std::string("inner"), GridRect(2, 2, 1, 1)}});
  EXPECT_EQ(set.unionRect(), GridRect(0, 0, 6, 6));
  // A border frame that keeps its side while growing elsewhere needs no rescan to stay right.
  set.updateRects({{std::string("left-top"), GridRect(0, -1, 1, 2)}});
  EXPECT_EQ(set.unionRect(), GridRect(0, -1, 6, 7));
  // Both border frames replaced in one update.
  set.updateRects({{std::string("left-top"), GridRect(1, 1, 1, 1)}, {std::string("right-bottom"), GridRect(3, 3, 0, 0)}});
  EXPECT_EQ(set.unionRect(), GridRect(1, 1, 2, 2));
}

TEST_F(GridRectUnionSetWithBorderFrames, RemovingSeveralKeysAtOnce) {
  set.removeRects(std::vector<std::string>{"left-top", "missing", "inner"});
  EXPECT_EQ(set.unionRect(), GridRect(5, 5, 1, 1));
  set.removeRects(std::vector<std::string>{});
  EXPECT_EQ(set.unionRect(), GridRect(5, 5, 1, 1));
}

TEST_F(GridRectUnionSetWithBorderFrames, CopiesChangeIndependently) {
  GridRectUnionSet copy;
  {
    GridRectUnionSet original = set;
    copy = original;
    original.removeRects({std::string("left-top")});
    EXPECT_EQ(original.unionRect(), GridRect(2, 2, 4, 4));
  }
  // Removing a frame moves another one into its place: the copy's own bookkeeping must follow.
  copy.removeRects({std::string("left-top")});
  copy.updateRects({{std::string("right-bottom"), GridRect(2, 2, 0, 0)}});
  EXPECT_EQ(copy.unionRect(), GridRect(2, 2, 1, 1));
  copy.removeRects({std::string("inner"), std::string("right-bottom")});
  EXPECT_EQ(copy.unionRect(), std::nullopt);

  GridRectUnionSet moved = std::move(copy);
  moved.updateRects({{std::string("again"), GridRect(1, 1, 1, 1)}});
  EXPECT_EQ(moved.unionRect(), GridRect(1, 1, 1, 1));
  EXPECT_EQ(set.unionRect(), GridRect(0, 0, 6, 6));
}

TEST(GridRectUnionSet, FrameOfSizeZeroWidensTheUnionToItsOrigin) {
  GridRectUnionSet set;
  set.updateRects({{1, GridRect(0, 0, 1, 1)}, {2, GridRect(5, 5, 0, 0)}});
  EXPECT_EQ(set.unionRect(), GridRect(0, 0, 5, 5));
}

TEST(GridRectUnionSet, KeysOfDifferentTypesAreDifferentKeys) {
  EXPECT_EQ(Key(7), Key(7));
  EXPECT_NE(Key(7), Key(std::int64_t{7}));
  EXPECT_NE(Key(std::string("7")), Key(7));

  GridRectUnionSet set;
  set.updateRects({{7, GridRect(0, 0, 1, 1)}, {std::int64_t{7}, GridRect(4, 4, 1, 1)}});
  EXPECT_EQ(set.unionRect(), GridRect(0, 0, 5, 5));
  set.removeRects({Key(7)});
  EXPECT_EQ(set.unionRect(), GridRect(4, 4, 1, 1));
}

TEST(GridRectUnionSet, AcceptsAnyDictionaryOfFrames) {
  GridRectUnionSet set;
  std::unordered_map<std::string, GridRect> frames = {{"a", GridRect(0, 0, 1, 1)}, {"b", GridRect(-2, 3, 1, 1)}};
  set.updateRects(frames);
  EXPECT_EQ(set.unionRect(), GridRect(-2, 0, 3, 4));
}

// Random edits checked against the union of all frames computed from scratch.
TEST(GridRectUnionSet, StaysEqualToTheUnionOfAllFramesUnderRandomEdits) {
  std::mt19937 random(20261213);
  auto coordinate = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  GridRectUnionSet set;
  std::map<int, GridRect> model;
  for (int step = 0; step < 3000; ++step) {
    int operation = coordinate(0, 9);
    if (operation < 7) {
      std::vector<std::pair<int, GridRect>> update;
      for (int count = coordinate(1, 3); count > 0; --count) {
        GridRect rect(coordinate(-20, 20), coordinate(-20, 20), coordinate(0, 6), coordinate(0, 6));
        int key = coordinate(0, 40);
        update.emplace_back(key, rect);
        model[key] = rect;
      }
      set.updateRects(update);
    } else {
      std::vector<int> keys;
      for (int count = coordinate(1, 4); count > 0; --count) keys.push_back(coordinate(0, 40));
      for (int key : keys) model.erase(key);
      set.removeRects(keys);
    }
    std::optional<GridRect> expected = GridRect::formingUnionOf(model | std::views::values);
    ASSERT_EQ(set.unionRect(), expected) << "step " << step;
  }
}

}  // namespace
}  // namespace plexa_model
