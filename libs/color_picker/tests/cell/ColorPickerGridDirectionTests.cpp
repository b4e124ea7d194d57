#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "color_picker/cell/ColorPickerGridDirection.h"

namespace {

using color_picker::ColorPickerGridDirection;
using color_picker::targetIndex;

TEST(ColorPickerGridDirectionTests, StepsOverTheItemOrderWithoutWrapping) {
  struct Case {
    std::int64_t count;
    std::int64_t columns;
    ColorPickerGridDirection direction;
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> expected;
  };
  using enum ColorPickerGridDirection;
  const std::vector<Case> cases = {
      // Nine swatches in three columns.
      {9, 3, down, 7, std::nullopt},
      {9, 3, right, 2, 3},
      {9, 3, up, 3, 0},
      {9, 3, left, std::nullopt, 8},
      {9, 3, up, std::nullopt, 8},
      {9, 3, right, std::nullopt, 0},
      {9, 3, down, std::nullopt, 0},
      {9, 3, right, 8, std::nullopt},
      // Seven in three: a short last row.
      {7, 3, down, 3, 6},
      {7, 3, down, 5, std::nullopt},
      {7, 3, right, 6, std::nullopt},
      {7, 3, up, 0, std::nullopt},
      {7, 3, left, 3, 2},
      // Ten in four.
      {10, 4, right, 3, 4},
      {10, 4, down, 5, 9},
      {10, 4, down, 6, std::nullopt},
      {10, 4, left, 0, std::nullopt},
      // One item, one column.
      {1, 1, right, 0, std::nullopt},
      {1, 1, left, std::nullopt, 0},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(targetIndex(testCase.direction, testCase.from, testCase.columns, testCase.count), testCase.expected)
        << testCase.count << " items in " << testCase.columns << " columns, direction "
        << static_cast<int>(testCase.direction) << " from " << (testCase.from ? *testCase.from : -1);
  }
}

TEST(ColorPickerGridDirectionDeathTests, NoColumnsOrNoItemsStopTheProgram) {
  EXPECT_DEATH(targetIndex(ColorPickerGridDirection::right, 0, 0, 4), "at least one column");
  EXPECT_DEATH(targetIndex(ColorPickerGridDirection::right, 0, 3, 0), "at least one item");
}

}  // namespace
