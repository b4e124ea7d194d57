#include "toolwerk/OptionalHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

static_assert(toolwerk::OptionalType<std::optional<int>>);
static_assert(toolwerk::OptionalType<const std::optional<int>&>);
static_assert(!toolwerk::OptionalType<int>);

TEST(OptionalIf, EvaluatesTheValueOnlyWhenTheConditionHolds) {
  int evaluations = 0;
  auto make = [&] {
    ++evaluations;
    return std::string("v");
  };
  EXPECT_EQ(toolwerk::optionalIf(false, make), std::nullopt);
  EXPECT_EQ(evaluations, 0);
  EXPECT_EQ(toolwerk::optionalIf(true, make), "v");
  EXPECT_EQ(evaluations, 1);
  EXPECT_THROW(toolwerk::optionalIf(true, []() -> int { throw std::runtime_error("x"); }), std::runtime_error);
}

TEST(OptionalFilter, KeepsOnlyPresentValuesThatPass) {
  int calls = 0;
  auto isEven = [&](const int& v) {
    ++calls;
    return v % 2 == 0;
  };
  EXPECT_EQ(toolwerk::filter(std::optional(4), isEven), 4);
  EXPECT_EQ(toolwerk::filter(std::optional(3), isEven), std::nullopt);
  EXPECT_EQ(toolwerk::filter(std::optional<int>(), isEven), std::nullopt);
  EXPECT_EQ(calls, 2);
}

TEST(OptionalIfEqual, ComparesWithTheArgument) {
  EXPECT_EQ(toolwerk::ifEqual(3, 3), 3);
  EXPECT_EQ(toolwerk::ifEqual(4, 3), std::nullopt);
  EXPECT_EQ(toolwerk::ifNotEqual(4, 3), 4);
  EXPECT_EQ(toolwerk::ifNotEqual(3, 3), std::nullopt);
}

}  // namespace
