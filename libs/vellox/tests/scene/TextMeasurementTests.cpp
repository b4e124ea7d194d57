#include "vellox/scene/TextMeasurement.h"

#include <gtest/gtest.h>

namespace vellox {
namespace {

TEST(TextMeasurement, DebugText) {
  EXPECT_EQ((TextMeasurement{Size(40.5f, 18), 2}).debugDescription(),
            "TextMeasurement(size=(40.5, 18.0), numberOfLines=2)");
}

TEST(TextWidthConstraint, CasesCarryTheirWidth) {
  auto max = TextWidthConstraint::max(120);
  ASSERT_TRUE(max.is<TextWidthConstraint::Max>());
  EXPECT_EQ(max.as<TextWidthConstraint::Max>().width, 120.0f);
  auto exact = TextWidthConstraint::exact(80);
  ASSERT_TRUE(exact.is<TextWidthConstraint::Exact>());
  EXPECT_EQ(exact.as<TextWidthConstraint::Exact>().width, 80.0f);
  EXPECT_TRUE(TextWidthConstraint::none().is<TextWidthConstraint::None>());
}

}  // namespace
}  // namespace vellox
