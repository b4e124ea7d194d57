#include "plexa_model/operations/InsertionMode.h"

#include <gtest/gtest.h>

namespace plexa_model {
namespace {

TEST(InsertionModeTests, ModesCompareByCaseAndPosition) {
  EXPECT_EQ(InsertionMode::insertAt(3), InsertionMode::insertAt(3));
  EXPECT_NE(InsertionMode::insertAt(3), InsertionMode::insertAt(2));
  // Equal places in an empty collection, different modes all the same.
  EXPECT_NE(InsertionMode::insertAt(0), InsertionMode::append());
  EXPECT_EQ(InsertionMode::append(), InsertionMode::append());
}

TEST(InsertionModeTests, PositionInACollection) {
  struct Case {
    InsertionMode mode;
    std::int64_t count;
    std::optional<std::int64_t> position;
  };
  const Case cases[] = {
      {InsertionMode::append(), 0, 0},           {InsertionMode::append(), 4, 4},
      {InsertionMode::insertAt(0), 0, 0},        {InsertionMode::insertAt(4), 4, 4},
      {InsertionMode::insertAt(2), 4, 2},        {InsertionMode::insertAt(5), 4, std::nullopt},
      {InsertionMode::insertAt(-1), 4, std::nullopt},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.mode.debugDescription() + " in " + std::to_string(testCase.count));
    EXPECT_EQ(testCase.mode.position(testCase.count), testCase.position);
  }
}

TEST(InsertionModeTests, DebugDescriptionNamesTheCase) {
  EXPECT_EQ(InsertionMode::insertAt(3).debugDescription(), "InsertionMode.insertAt(3)");
  EXPECT_EQ(InsertionMode::append().debugDescription(), "InsertionMode.append");
}

}  // namespace
}  // namespace plexa_model
