#include "toolwerk/Hasher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Hasher, DependsOnValuesAndTheirOrder) {
  auto hash = [](auto a, auto b) { return toolwerk::Hasher().combine(a).combine(b).finalize(); };
  EXPECT_EQ(hash(1, std::string("x")), hash(1, std::string("x")));
  EXPECT_NE(hash(1, 2), hash(2, 1));
  EXPECT_NE(hash(0, 0), toolwerk::Hasher().combine(0).finalize());
}

}  // namespace
