#include "toolwerk/BoundedRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using toolwerk::ClosedRange;
using toolwerk::HalfOpenRange;

// A bound that steps like the grid's scalars do.
struct Step {
  std::int64_t value;
  Step advancedBy(std::int64_t n) const { return {value + n}; }
  auto operator<=>(const Step&) const = default;
};

static_assert(toolwerk::BoundedRange<ClosedRange<int>>);
static_assert(toolwerk::BoundedRange<HalfOpenRange<double>>);

TEST(Clamped, ClosedAndHalfOpenRanges) {
  struct Case {
    int value, expectedClosed, expectedHalfOpen;
  };
  // Closed 0...3 and half-open 0..<3.
  for (auto c : {Case{5, 3, 2}, Case{-1, 0, 0}, Case{2, 2, 2}, Case{3, 3, 2}, Case{0, 0, 0}}) {
    EXPECT_EQ(toolwerk::clamped(c.value, ClosedRange(0, 3)), c.expectedClosed) << c.value;
    EXPECT_EQ(toolwerk::clamped(c.value, HalfOpenRange(0, 3)), c.expectedHalfOpen) << c.value;
  }
  EXPECT_EQ(toolwerk::clamped(Step{9}, HalfOpenRange(Step{1}, Step{4})), Step{3});
  EXPECT_EQ(toolwerk::clamped(2.5, ClosedRange(0.0, 1.5)), 1.5);
  EXPECT_TRUE(std::isnan(toolwerk::clamped(std::numeric_limits<double>::quiet_NaN(), ClosedRange(0.0, 1.0))));
}

TEST(BoundedRangeUnion, SpansBothWithoutRequiringThemToTouch) {
  EXPECT_EQ(toolwerk::union_(HalfOpenRange(0, 2), HalfOpenRange(5, 7)), HalfOpenRange(0, 7));
  EXPECT_EQ(toolwerk::union_(ClosedRange(3, 9), ClosedRange(4, 5)), ClosedRange(3, 9));
  auto range = HalfOpenRange(4, 6);
  toolwerk::formUnion(range, HalfOpenRange(1, 2));
  EXPECT_EQ(range, HalfOpenRange(1, 6));
}

TEST(BoundedRange, MembershipAndText) {
  EXPECT_TRUE(ClosedRange(0, 3).contains(3));
  EXPECT_FALSE(HalfOpenRange(0, 3).contains(3));
  EXPECT_TRUE(HalfOpenRange(2, 2).isEmpty());
  EXPECT_EQ(toolwerk::debugText(HalfOpenRange(2, 4)), "2..<4");
  EXPECT_EQ(toolwerk::debugText(ClosedRange(0, 3)), "0...3");
}

TEST(BoundedRangeDeathTest, ProgrammingErrors) {
  EXPECT_DEATH(toolwerk::clamped(1, HalfOpenRange(3, 3)), "Fatal error: Range cannot be empty");
  EXPECT_DEATH(ClosedRange(3, 2), "Fatal error: Range requires lowerBound <= upperBound");
  EXPECT_DEATH(HalfOpenRange(3, 2), "Fatal error: Range requires lowerBound <= upperBound");
}

}  // namespace
