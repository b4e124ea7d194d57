#include "toolwerk/LazyProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(LazyProperty, ComputesOnceWithTheFirstInput) {
  int computations = 0;
  auto property = std::make_shared<toolwerk::LazyProperty<std::string, std::string>>([&](const std::string& input) {
    ++computations;
    return input + "!";
  });
  EXPECT_EQ(computations, 0);
  auto shared = property;  // holders share the one value
  EXPECT_EQ(property->value("a"), "a!");
  EXPECT_EQ(shared->value("b"), "a!");
  EXPECT_EQ(property->value("c"), "a!");
  EXPECT_EQ(computations, 1);
}

TEST(LazyProperty, DropsTheComputationOnceComputed) {
  auto captured = std::make_shared<int>(5);
  std::weak_ptr<int> watch = captured;
  toolwerk::LazyProperty<int, int> property([captured = std::move(captured)](const int& x) { return x * *captured; });
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(property.value(2), 10);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(property.value(3), 10);
}

}  // namespace
