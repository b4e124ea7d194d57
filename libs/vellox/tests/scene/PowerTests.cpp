#include "vellox/scene/Power.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vellox {
namespace {

TEST(Power, FloatAndIntegerExponents) {
  EXPECT_EQ(power(2.0f, 3.0f), 8.0f);
  EXPECT_EQ(power(2.0f, 3), 8.0f);
  EXPECT_EQ(power(2.0f, 0.5f), std::sqrt(2.0f));
  EXPECT_EQ(power(2.0f, -1), 0.5f);
  EXPECT_TRUE(std::isnan(power(-2.0f, 0.5f)));
}

}  // namespace
}  // namespace vellox
